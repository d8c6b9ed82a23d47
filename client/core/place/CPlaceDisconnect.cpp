// The end of a session: the room's user interface is reset, then the reason becomes a box, a
// reconnect, the one-time server-inaccessible offer, or the forgetting of the nickname stored for
// the server. Every box and dialog is posted to the chat window: none opens inside the library's
// event.

#include "client/core/place/CPlace.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/ICommunityDialogs.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/place/DisconnectReasons.h"
#include "client/core/place/LibraryCallback.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/place/SessionNumbers.h"
#include "client/core/services/IChatLines.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxReasonCodes.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Trace.h"
#include "resources/ZxStringIds.h"

namespace {

constexpr unsigned kReconnectingText = 472;
constexpr unsigned kInaccessiblePrefix = 157;
constexpr unsigned kOfferBoxText = 135;
constexpr unsigned kHomeServerMenu = 479;
constexpr unsigned kRemovalText = 142;
constexpr unsigned kEjectedText = 160;

} // namespace

void CPlace::disconnecting(uint32_t reason, uint32_t detail)
{
    LibraryCallbackScope callback;
    win::OutputDebugString("CPlace::disconnecting\n");
    CRarozedApp& app = App();
    if (!app.IsRunning())
        return;
    // The end of one connection reaches the place twice (the library's closed link, then the
    // connector's disconnected through FinishDisconnect): only the first reason is handled, so
    // that no box shows twice and no reconnect is counted twice. A normal end (0) does not count:
    // the client's own reason may follow it (DisconnectWithNotice).
    if (m_endHandled)
        return;
    m_endHandled = reason != 0;
    std::string disconnected = CRarozedApp::LoadString(kStrDisconnected);
    app.ChatView().OnDisconnecting();
    app.m_connecting = 0;
    if (app.m_serverHost == app.m_homeServer)
        app.ChatView().DeleteTopMenu(kHomeServerMenu);
    app.ChatLines().SetStatusText(disconnected, true);
    ResetAuditoriumUi();
    app.ChatView().StopIdleTimer();
    if (reason == 0)
        return;
    win::trace::Write("disconnected for reason " + std::to_string(reason));
    app.m_loginPassword.clear();
    HandleReason(reason, detail);
}

void CPlace::HandleReason(uint32_t reason, uint32_t detail)
{
    CRarozedApp& app = App();
    DisconnectReasonRow row = FindDisconnectReason(reason);
    switch (row.outcome) {
    case DisconnectOutcome::Box:
        BoxOutcome(row.text, row.number, true);
        return;
    case DisconnectOutcome::Retry:
        RetryOutcome(row.text, row.number);
        return;
    case DisconnectOutcome::Offer:
        OfferOutcome(row.text, row.number);
        return;
    case DisconnectOutcome::Nickname:
        NicknameOutcome(row.text, std::string());
        return;
    case DisconnectOutcome::Special:
        break;
    }
    switch (reason) {
    case kZxReasonClosedWhileConnecting:
        NicknameOutcome(row.text, std::string());
        app.ShowSignOnPage();
        return;
    case kZxReasonBindingEnded:
        if (detail != 0)
            BoxOutcome(kRemovalText, detail, true);
        else
            BoxOutcome(kEjectedText, 0, true);
        return;
    case kZxReasonSignOnError:
        BoxOutcome(row.text, kZxReasonSignOnError, !app.m_signOn.text1001.empty());
        return;
    case kZxReasonNicknameInUse:
    case kZxReasonNicknameSignedOn:
        NicknameOutcome(row.text, app.m_nicknameLastTried);
        return;
    case kZxReasonSignedOnElsewhere:
        app.PostMessageBox(kNoBoxPrefix, row.text);
        return;
    case kZxReasonNotAllowed:
        // The refused form is not sent again on this server (CRarozedApp::SendConnect).
        if (app.m_signOnNetwork == 3)
            return;
        if (app.m_signOnNetwork == 1)
            app.m_guestRefused = 1;
        else if (app.m_signOnNetwork == 2)
            app.m_memberRefused = 1;
        BoxOutcome(row.text, 0, true);
        return;
    default:
        BoxOutcome(row.text, row.number, true);
        return;
    }
}

void CPlace::BoxOutcome(unsigned text, uint32_t number, bool showBox)
{
    CRarozedApp& app = App();
    app.m_retryCount = -1;
    if (showBox)
        app.PostMessageBox(kInaccessiblePrefix, text, app.m_serverHost, number);
    app.Automation().NotifyDisconnecting(text);
}

void CPlace::RetryOutcome(unsigned text, uint32_t number)
{
    // The reconnect rule may ask the user: the whole outcome waits for the chat window.
    App().PostUiStep([this, text, number] {
        CRarozedApp& app = App();
        switch (app.TryReconnect()) {
        case CRarozedApp::ReconnectStart::NotStarted:
            BoxOutcome(text, number, true);
            return;
        case CRarozedApp::ReconnectStart::Declined:
            // The member chose to stop (or the program is ending): no box tells them the server is
            // inaccessible, which it may no longer be by the time they answered.
            BoxOutcome(text, number, false);
            return;
        case CRarozedApp::ReconnectStart::Started:
            break;
        }
        app.StatusPicture().SetState(0);
        app.ChatLines().SetStatusText(CRarozedApp::LoadString(kReconnectingText) + app.m_serverHost, true);
        app.Automation().NotifyDisconnecting(text);
    });
}

void CPlace::OfferOutcome(unsigned text, uint32_t number)
{
    if (!m_offerFlag) {
        RetryOutcome(text, number);
        return;
    }
    m_offerFlag = 0;
    App().PostUiStep([this] {
        RunServerInaccessibleDlg();
        BoxOutcome(kOfferBoxText, 0, false);
    });
}

void CPlace::NicknameOutcome(unsigned text, const std::string& argument)
{
    CRarozedApp& app = App();
    if (app.m_signOn.authenticationUrl.empty())
        app.GetSettings().SetServerNickName("", app.m_serverHost);
    else
        app.PostMessageBox(kNoBoxPrefix, text, argument);
}

void CPlace::ConnectionStarting()
{
    m_endHandled = false;
}

void CPlace::RunServerInaccessibleDlg()
{
    if (App().Dialogs().RunServerInaccessibleDialog())
        App().Connect();
}

void CPlace::ResetAuditoriumUi()
{
    CRarozedApp& app = App();
    m_auditoriumService = 0;
    m_transcriptService = 0;
    app.Auditorium().CloseAuditoriumDialogs();
    app.Auditorium().ClearEventQuestion();
    if (app.Browser().FrameExists())
        app.Browser().UpdateParticipateButton();
    ZxMember* me = myself();
    if (IsAuditoriumPlace(this) && me && me->parent()) {
        ZxElement* parent = me->parent();
        if (parent == list0())
            app.ChatView().CloseMemberPage(me);
        else if (parent->parent() == list0())
            app.ChatView().CloseMemberPage(parent);
    }
    app.m_inAuditorium = 0;
}
