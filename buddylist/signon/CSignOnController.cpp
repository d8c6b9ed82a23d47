/*
 * Decides how a sign-on starts and what follows when it fails. Saved details are used without
 * asking when the settings allow it; otherwise the sign-in dialog opens. A failure code is looked
 * up and leads to a message, a dialog or a retry. Retrying uses two timers: a short-lived one for
 * the next attempt and one that limits the whole period, whose expiry makes the next failure
 * visible to the member.
 */
#include "buddylist/signon/CSignOnController.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/signon/ISignOnDialogs.h"
#include "buddylist/signon/ISignOnFrame.h"
#include "buddylist/signon/SignOnFailures.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/Format.h"
#include "platform/base/StrCase.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/core/WinUser.h"

namespace {

constexpr size_t kLongestFormatted = 255;

} // namespace

CSignOnController::CSignOnController(CSettings& settings, ISignOnFrame& frame, ISignOnDialogs& dialogs)
    : m_settings(settings), m_frame(frame), m_dialogs(dialogs)
{
}

CSignOnController::~CSignOnController()
{
    // StopTimer asks the frame for its window, so the frame must outlive the controller while a
    // timer is set.
    StopTimer(m_retryTimer);
    StopTimer(m_giveUpTimer);
}

// Returns 0 when the dialog was opened, otherwise the result of the frame's SignOn.
int CSignOnController::Start(bool showDialog)
{
    if (showDialog || !CanSignOnAutomatically()) {
        ShowSignInDialog();
        return 0;
    }
    m_member = m_settings.GetLastName();
    m_password = m_settings.GetPassword();
    return SignOnWithSaved();
}

bool CSignOnController::CanSignOnAutomatically() const
{
    if (m_settings.GetShowSignOn())
        return false;
    return !m_settings.GetLastName().empty() && !m_settings.GetPassword().empty();
}

int CSignOnController::SignOnWithSaved()
{
    return m_frame.SignOn(m_member, m_password, 0, 0, std::string());
}

void CSignOnController::ShowSignInDialog()
{
    if (m_busy)
        return;
    SignInFields fields;
    fields.member = m_settings.GetLastName();
    // The password is left blank when the settings ask for the dialog at each sign-on, even if one
    // is stored.
    fields.password = m_settings.GetShowSignOn() ? std::string() : m_settings.GetPassword();
    fields.savePassword = m_settings.GetCheckSavePass();
    fields.community = m_settings.GetCommunity();
    m_dialogs.ShowSignIn(fields);
}

void CSignOnController::ShowRegistrationDialog()
{
    // Falls back to the sign-in dialog when the first dialog returns false.
    if (!m_dialogs.ShowServerInaccessible(0))
        ShowSignInDialog();
}

void CSignOnController::ShowServerInaccessible()
{
    m_dialogs.ShowServerInaccessible(1);
}

void CSignOnController::RememberSignOn(const std::string& member, const std::string& password,
                                       int32_t saveChoice, uint32_t switchFlag)
{
    // The list and settings are saved while the previous name is still set; after SetLastName they
    // would belong to the new member. With "Anna" stored, "anna" counts as the same member and
    // "Bob" as a different one; with no stored name, nobody counts as different.
    m_frame.SaveBuddyList();
    const std::string last = m_settings.GetLastName();
    // The same member written in another letter case keeps its person file and list.
    const bool different = !last.empty() && !win::EqualsNoCase(last, member);
    if (!last.empty())
        m_settings.Save();
    m_settings.SetLastName(member);
    m_settings.SetPassword(password);
    m_settings.SetShowSignOn(saveChoice);
    m_settings.ResetListFile();
    if (switchFlag)
        OnUserSignedOn(different);
    // An address, which the away answers carry to others: in the lower-case form the server
    // knows the member by, however the member writes the name.
    if (m_settings.GetAwayEmail().empty())
        m_settings.SetAwayEmail(ZxMemberKey::normalised(member));
    if (m_settings.GetInviteNickName().empty())
        m_settings.SetInviteNickName(CSettings::NickNameFor(member));
    if (different) {
        m_settings.SaveSignOn();
        m_settings.Load();
    }
}

void CSignOnController::OnUserSignedOn(bool differentUser)
{
    // A different member needs another list loaded. For the same member the list in memory stays,
    // and the stored one is requested only if the list has changed.
    if (differentUser) {
        m_frame.LoadBuddyList();
        return;
    }
    m_frame.SendBuddyListState();
    if (m_settings.GetListChanged())
        m_frame.RequestStoredList();
}

std::string CSignOnController::Formatted(uint32_t id, const std::string& community, uint32_t code)
{
    const std::string format = ResString(id);
    // This text takes the community name as its argument; the others take the code as a number. A
    // new text with a string argument needs its own case here.
    if (id == kesto::IDS_UNABLE_TO_CONNECT) {
        const win::FormatArg args[] = {win::FormatArg(community.c_str())};
        return win::FormatText(kLongestFormatted, format.c_str(), args);
    }
    const win::FormatArg args[] = {win::FormatArg(static_cast<int>(code))};
    return win::FormatText(kLongestFormatted, format.c_str(), args);
}

void CSignOnController::ShowMessage(const std::string& text)
{
    win::MessageBox(m_frame.Window(), text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

void CSignOnController::OnSignOnResult(uint32_t code, std::string member, std::string password,
                                       int32_t saveChoice)
{
    if (member.empty())
        member = m_settings.GetLastName();
    if (password.empty())
        password = m_settings.GetPassword();
    if (code == 0)
        return;
    // Registration is handled before all else, so it neither remembers the details nor touches the
    // timers.
    const SignOnFailure failure = SignOnFailureFor(code);
    if (failure.shown == FailureShown::Registration) {
        ShowRegistrationDialog();
        return;
    }
    const std::string heading = Formatted(kesto::IDS_UNABLE_TO_CONNECT, m_settings.GetCommunity(), code);
    const std::string detail =
        failure.detail ? Formatted(failure.detail, std::string(), code) : std::string();
    // Remembered before the retry branch returns. The switch flag is 0, so OnUserSignedOn is not
    // run for a failed sign-on.
    if (failure.remember)
        RememberSignOn(member, password, saveChoice, 0);
    if (failure.retry) {
        OnConnectionProblem(heading + detail);
        return;
    }
    // The timers stop before the message box opens, because its own message loop would still
    // deliver them.
    StopRetrying();
    if (failure.shown == FailureShown::Message)
        ShowMessage(failure.heading ? heading + detail : detail);
    else if (failure.shown == FailureShown::TextAlone)
        ShowMessage(detail);
    if (failure.signInAfter && !m_busy)
        ShowSignInDialog();
}

void CSignOnController::OnConnectionProblem(const std::string& text)
{
    if (m_givenUp) {
        // Signing in is allowed again: the member is told and takes over.
        m_givenUp = false;
        m_frame.SetSignInAllowed(true);
        m_frame.RefreshStatusText();
        ShowMessage(text);
        ShowServerInaccessible();
        return;
    }
    // Started by the first failure only. Later failures restart the retry timer but not this one,
    // so the limit counts from the first.
    if (!m_giveUpTimerRunning) {
        m_giveUpTimer = win::SetTimer(m_frame.Window(), kGiveUpTimer, kGiveUpMs, nullptr);
        m_giveUpTimerRunning = true;
    }
    StopTimer(m_retryTimer);
    m_retryTimer = win::SetTimer(m_frame.Window(), kRetryTimer, kRetryMs, nullptr);
    m_frame.SetStatusText(ResString(kesto::IDS_CONNECTING));
    m_frame.SetSignInAllowed(false);
}

bool CSignOnController::OnTimer(win::UINT_PTR id)
{
    if (id == kRetryTimer)
        OnRetryTimer();
    else if (id == kGiveUpTimer)
        OnGiveUpTimer();
    else
        return false;
    return true;
}

void CSignOnController::OnRetryTimer()
{
    // Makes the timer fire once per failure; the next OnConnectionProblem sets it again. If
    // Reconnect returns false, the limit goes on running.
    StopTimer(m_retryTimer);
    if (m_frame.Reconnect(1))
        EndRetrying();
}

void CSignOnController::OnGiveUpTimer()
{
    StopTimer(m_giveUpTimer);
    m_giveUpTimerRunning = false;
    // Only a flag is set, so an attempt under way can still succeed. If it fails,
    // OnConnectionProblem finds the flag and tells the member.
    m_givenUp = true;
}

void CSignOnController::StopRetrying()
{
    StopTimer(m_retryTimer);
    EndRetrying();
}

// Leaves the retry timer alone: both callers have stopped it already.
void CSignOnController::EndRetrying()
{
    StopTimer(m_giveUpTimer);
    m_giveUpTimerRunning = false;
    m_givenUp = false;
    m_frame.SetSignInAllowed(true);
    m_frame.RefreshStatusText();
}

void CSignOnController::StopTimer(win::UINT_PTR& timer)
{
    if (timer)
        win::KillTimer(m_frame.Window(), timer);
    // Zero stands for no timer, so stopping twice does nothing.
    timer = 0;
}
