/*
 * Gives the call and transfer dialogs what they need from the place, the settings and the windows
 * without their knowing the application. The place and the local member are fetched for each call,
 * and a missing one gives an empty address or sends no whisper. PeerKind chooses between the
 * paired settings, slots and messages, with everything other than Call taking the transfer's side.
 * A dialog's slot is emptied through DialogClosed, normally by way of the chat window.
 */
#include "client/app/calls/ProgramPeerDialogSite.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/signals/SignalAddress.h"
#include "lib/tmbl/TmblDebug.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/media/Media.h"
#include "platform/user/core/WinUser.h"

namespace {

// Goes with every whisper sent from here; the caller chooses only the type beside it.
constexpr uint8_t kSignalSubtype = 1;

} // namespace

std::string ProgramPeerDialogSite::LocalAddress()
{
    // The member record's address, which the place takes from the server's first frame.
    ZxMember* me = m_app.GetMyself();
    // The member can exist before its info record does, so both are tested, and a lack of either
    // gives an empty address.
    return me && me->memberInfo() ? signals::AddressText(me->memberInfo()->address()) : std::string();
}

std::string ProgramPeerDialogSite::ListenAddress()
{
    return tmblListenAddress();
}

std::string ProgramPeerDialogSite::ConnectAddress()
{
    return tmblLocalAddress();
}

std::string ProgramPeerDialogSite::KnownAddress(uint32_t memberId)
{
    CPlace* place = m_app.GetPlace();
    return place ? place->PeerAddress(memberId) : std::string();
}

void ProgramPeerDialogSite::Whisper(uint32_t memberId, const std::string& text, uint8_t type)
{
    if (CPlace* place = m_app.GetPlace())
        place->whisper(memberId, text, CMsgBlock(type, kSignalSubtype, 0, nullptr));
}

void ProgramPeerDialogSite::Play(calls::PeerSound sound)
{
    const CAppSettings& settings = m_app.GetSettings();
    // Any sound other than Ring uses the hang-up switch and the hang-up file.
    const bool ring = sound == calls::PeerSound::Ring;
    const bool on = ring ? settings.PlayCallRing != 0 : settings.PlayCallHangup != 0;
    const std::string& file = ring ? settings.CallRingSound : settings.CallHangupSound;
    // The asynchronous flag keeps the dialog from waiting for the sound to finish. The no-default
    // flag keeps a missing file silent where Windows would play its default sound, and the file
    // name flag makes the text a path and not a system sound's alias.
    if (on && !file.empty())
        win::PlaySound(file.c_str(), nullptr, win::SND_ASYNC | win::SND_NODEFAULT | win::SND_FILENAME);
}

void ProgramPeerDialogSite::ShowBox(const std::string& text)
{
    m_app.ShowMessageText(1, text);
}

void ProgramPeerDialogSite::OpenHelp(const std::string& page)
{
    // Host and page are joined without a separator, so the page has to bring its own leading
    // slash.
    m_app.OpenUrlExternal("http://" + m_app.GetServerHost() + page);
}

void ProgramPeerDialogSite::SetModal(bool modal)
{
    m_app.SetModalState(modal ? 1 : 0);
}

bool ProgramPeerDialogSite::WarningEnabled(calls::PeerKind kind)
{
    const CAppSettings& settings = m_app.GetSettings();
    return (kind == calls::PeerKind::Call ? settings.CallIPWarning : settings.FileIPWarning) != 0;
}

void ProgramPeerDialogSite::DisableWarning(calls::PeerKind kind)
{
    // The reference reaches the application's own settings, so WarningEnabled answers false for
    // this kind from now on, while the other kind keeps its warning.
    CAppSettings& settings = m_app.GetSettings();
    (kind == calls::PeerKind::Call ? settings.CallIPWarning : settings.FileIPWarning) = 0;
}

win::CDialog* ProgramPeerDialogSite::Slot(calls::PeerKind kind)
{
    return kind == calls::PeerKind::Call ? m_app.m_callDialog : m_app.m_transferDialog;
}

// Only the pointer changes: a dialog already in the slot is neither closed nor deleted here.
void ProgramPeerDialogSite::SetSlot(calls::PeerKind kind, win::CDialog* dialog)
{
    (kind == calls::PeerKind::Call ? m_app.m_callDialog : m_app.m_transferDialog) = dialog;
}

void ProgramPeerDialogSite::DialogClosed(calls::PeerKind kind)
{
    const win::UINT message = kind == calls::PeerKind::Call ? kWmVoiceDlgClosed : kWmFileDlgClosed;
    const win::HWND chat = m_app.ChatView().GetChatWindow();
    // The handle may outlast its window, so it is checked as well. The message is sent, not
    // posted, so the chat window has handled the closing before this method returns.
    if (chat && win::IsWindow(chat))
        win::SendMessage(chat, message, 0, 0);
    else
        SetSlot(kind, nullptr); // no chat window (at exit): nobody else clears it
}
