/*
 * Carries the avatar windows' menu commands to whoever performs them: the application object, the
 * member windows, the voice calls or a modal dialog opened here. The member windows and the calls
 * are optional pointers, so each use tests them first; methods with a result then answer false and
 * the others do nothing. The dialog methods return true only when the user closes the dialog with
 * OK.
 */
#include "client/app/avatarsites/ProgramAvatarCommandSite.h"

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/community/dialogs/CDurationDlg.h"
#include "client/community/dialogs/CWarningDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/IMemberWindowCommands.h"
#include "client/core/games/CGameDetails.h"
#include "client/core/games/CGameDetailsDlg.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/settings/CAppSettings.h"
#include "client/media/sessions/PeerSessions.h"
#include "platform/framework/CWinApp.h"

#include <string>

void ProgramAvatarCommandSite::OnEnterChatRoom()
{
    m_app.OnEnterChatRoom();
}

void ProgramAvatarCommandSite::JoinGroup()
{
    m_app.JoinGroup();
}

void ProgramAvatarCommandSite::StartGame()
{
    m_app.StartGame();
}

// The lambda captures this, so the site has to live until RunModal has run it.
void ProgramAvatarCommandSite::OnIdentity()
{
    // The own avatar's "Identity..." is the Edit Identity command.
    m_app.RunModal([this] { m_app.MemberWindowCommands().RunIdentitySheet(); });
}

void ProgramAvatarCommandSite::AddToBuddyList(const std::string& name)
{
    m_app.AddToBuddyList(name);
}

void ProgramAvatarCommandSite::UploadIgnoreList(const std::string& name)
{
    m_app.UploadIgnoreList(name);
}

bool ProgramAvatarCommandSite::CallWarningEnabled()
{
    return m_app.GetSettings().CallIPWarning != 0;
}

bool ProgramAvatarCommandSite::IsEventQuestionOpen()
{
    // Goes by whether the event question has entries, not by a window's visibility.
    return m_app.Auditorium().EventQuestionHasEntries();
}

void ProgramAvatarCommandSite::IgnoreMember(uint32_t memberId, bool ignore, const std::string& name)
{
    if (m_members)
        m_members->IgnoreMember(memberId, ignore, name);
}

bool ProgramAvatarCommandSite::RaiseIdentityWindow(uint32_t memberId)
{
    // False covers both missing member windows and a RaiseIdentityWindow that finds nothing to
    // raise, so a caller can go on to OpenIdentityWindow on false; without member windows that
    // call does nothing either.
    return m_members && m_members->RaiseIdentityWindow(memberId);
}

void ProgramAvatarCommandSite::OpenIdentityWindow(ZxMember& member, bool ignored)
{
    if (m_members)
        m_members->OpenIdentityWindow(member, ignored);
}

void ProgramAvatarCommandSite::SetIdentityIgnored(uint32_t memberId, bool ignored)
{
    if (m_members)
        m_members->SetIdentityIgnored(memberId, ignored);
}

void ProgramAvatarCommandSite::ShowImWindow(uint32_t memberId, const std::string& name)
{
    if (m_members)
        m_members->OpenImWindow(memberId, name);
}

bool ProgramAvatarCommandSite::RunWarningDialog(std::string& text)
{
    // The main window is the owner, so it is disabled while the dialog runs. The caller's text
    // goes in as the dialog's starting value.
    CWarningDlg dialog(text, false, 0, win::AfxGetMainWnd());
    if (dialog.DoModal() != win::IDOK)
        return false;
    // This method assigns text only after OK, so a cancelled dialog brings no edited text back
    // through here.
    text = dialog.GetDialogText();
    return true;
}

bool ProgramAvatarCommandSite::RunDurationDialog(int kind, bool foreverOnly, uint32_t& duration,
                                                 std::string& comment)
{
    CDurationDlg dialog(kind, foreverOnly, win::AfxGetMainWnd());
    // Both outputs are written together after OK. On cancel they keep the caller's values, so they
    // must not be taken for an answer unless the result is true.
    if (dialog.DoModal() != win::IDOK)
        return false;
    // The dialog takes only positive numbers.
    duration = uint32_t(dialog.Duration());
    comment = dialog.Comment();
    return true;
}

bool ProgramAvatarCommandSite::RunGameDetails(CGameDetails& details, bool editable)
{
    CGameDetailsDlg dialog(details, editable, win::AfxGetMainWnd());
    // Nothing is copied out here, unlike in the two dialogs above: the dialog is given the
    // caller's details object itself, and the result tells only how it was closed.
    return dialog.DoModal() == win::IDOK;
}

bool ProgramAvatarCommandSite::FocusVoiceCall()
{
    // Without call sessions the answer is false, the same as when FocusCall itself returns false,
    // so the caller cannot tell the two apart. RunMakeCall behaves alike.
    return m_calls && m_calls->FocusCall();
}

bool ProgramAvatarCommandSite::RunMakeCall(const std::string& name)
{
    return m_calls && m_calls->AskMakeCall(name);
}

void ProgramAvatarCommandSite::StartVoiceCall(uint32_t memberId, const std::string& name)
{
    // Starts the call without asking the user; the question is the separate step RunMakeCall,
    // which a caller runs first when it wants one.
    if (m_calls)
        m_calls->StartCall(memberId, name);
}
