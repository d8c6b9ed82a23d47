/*
 * Runs the broadcast dialog and carries out what it asks for: sending a record through the current
 * place, showing it in the chat window, and keeping the link mode and folder. The dialog gets this
 * object as its site. The place and the chat window are fetched and tested on each call, since
 * either may be absent.
 */
#include "client/app/dialogs/ProgramBroadcastDlgSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/dialogs/ProgramTourSetupSite.h"
#include "client/community/broadcast/CBroadcastDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/zx/ZxRequestResults.h"

void ProgramBroadcastDlgSite::RunBroadcast()
{
    // The dialog lives only for this call, so anything that must last until the next run has to be
    // held outside it. How it was closed makes no difference here.
    CBroadcastDlg dialog(*this, m_app, m_tourSetup.Gallery(), m_kept, m_chat.Window());
    dialog.DoModal();
}

uint32_t ProgramBroadcastDlgSite::SendBroadcast(const ZxBroadcastData& record, bool sendUponConnection)
{
    CPlace* place = m_app.GetPlace();
    // Without a place nothing goes out; any answer but 0 says so.
    return place ? place->SetMyPosition(record, sendUponConnection ? 1 : 0) : kZxNotEntered;
}

void ProgramBroadcastDlgSite::ShowPromoPreview(const ZxBroadcastData& record, const std::string& picturePath)
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowPromoPreview(record, picturePath);
}

void ProgramBroadcastDlgSite::ShowBroadcast(const std::string& graphicUrl, std::span<const uint8_t> pictureBytes,
                                            const std::string& linkUrl, const std::string& text,
                                            uint32_t identifier, uint16_t displaySeconds)
{
    // Without a chat window the broadcast is dropped, not held for later.
    if (CChatWnd* window = m_chat.Window())
        window->ShowBroadcast(graphicUrl, pictureBytes, linkUrl, text, identifier, displaySeconds, true);
}

bool ProgramBroadcastDlgSite::GetBroadcastLinkMode()
{
    CChatWnd* window = m_chat.Window();
    return window && window->GetBroadcastLinkMode() != 0;
}

void ProgramBroadcastDlgSite::SetBroadcastLinkMode(bool on)
{
    // Without a window the mode is lost: after setting true, GetBroadcastLinkMode still answers
    // false.
    if (CChatWnd* window = m_chat.Window())
        window->SetBroadcastLinkMode(on ? 1 : 0);
}

std::string ProgramBroadcastDlgSite::BroadcastFolder()
{
    return m_app.GetSettings().BroadcastDirectory;
}

void ProgramBroadcastDlgSite::SetBroadcastFolder(const std::string& folder)
{
    // Stored as given, with no check that the folder exists; BroadcastFolder returns this same
    // setting.
    m_app.GetSettings().BroadcastDirectory = folder;
}
