/*
 * Carries out start-up's and shutdown's requests by handing each one to the program object that
 * owns the window or service concerned. The chat window goes through m_chat from making to placing
 * to destroying, while the other objects are chosen by a StartupObject value in Make and End.
 * Those parts come from StartupParts and may be null: Make then answers false and End passes over
 * them. Some values are known to only one of the two, such as the dialogs, which are only ended.
 */
#include "client/app/startup/ProgramStartupWindows.h"

#include "client/app/browsersites/ProgramBrowserFrames.h"
#include "client/app/calls/ProgramInPlaceTransfer.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/app/dialogs/ProgramAvAppSite.h"
#include "client/app/events/ProgramEvents.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/app/seating/ProgramStatusPicture.h"
#include "client/community/dialogs/CPrivateRoomDlg.h"
#include "client/community/locate/CLocateDlg.h"
#include "client/community/tips/SplashWindow.h"
#include "client/media/sessions/PeerSessions.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/tabs/CChatTabHost.h"

win::CWnd* ProgramStartupWindows::CreateChatWindow()
{
    // The occupants and avatars go in as pointers that may be null, unlike the two applications,
    // which are references.
    return m_chat.Make(m_roomApp, m_app, m_occupants, m_avatars);
}

void ProgramStartupWindows::TakeWindowLayout(const std::string& layout, int x, int y, int width, int height)
{
    // The layout record belongs to the chat window's site, so without a site the saved layout and
    // rectangle are both dropped.
    IChatWndSite* site = m_chat.Site();
    if (!site)
        return;
    // This has to stay a reference: a copy would take the layout and lose it on return.
    CWindowLayout& record = site->WindowLayout();
    // A saved layout that does not parse leaves the defaults.
    record.Parse(layout);
    // Parse's outcome is not looked at, so the rectangle is set even when the layout text could
    // not be read.
    record.SetRect(x, y, width, height);
}

void ProgramStartupWindows::CloseSplash()
{
    // This is the gentler of the two ways to close: a splash may stay up after this call, and
    // DestroyChatWindow takes down one that is left.
    SplashWindow::CloseWhenShown();
}

void ProgramStartupWindows::PlaceChatWindow()
{
    m_chat.Place();
}

void ProgramStartupWindows::TakeBackTornOffPages()
{
    if (CChatTabHost* host = m_chat.TabHost())
        host->Redock();
}

void ProgramStartupWindows::DestroyChatWindow()
{
    // A splash still standing out its time goes with the program's windows.
    SplashWindow::CloseSplash();
    m_chat.Destroy();
}

win::CWnd* ProgramStartupWindows::CreateStatusPicture(win::HWND parent)
{
    // Null is also the answer when the program has no status picture, so the caller has to allow
    // for it.
    return m_statusPicture ? m_statusPicture->CreateWindowIn(parent) : nullptr;
}

void ProgramStartupWindows::DestroyStatusPicture()
{
    if (m_statusPicture)
        m_statusPicture->DestroyWindow();
}

win::CDocTemplate* ProgramStartupWindows::CreateDocumentTemplate(CRarozedApp::BrowserClass viewClass)
{
    return m_browserFrames ? m_browserFrames->CreateDocumentTemplate(viewClass) : nullptr;
}

// True means the object is in place or needs no making; false means its part is null or the value
// is not handled here. For example, AvAppClient with no m_avApp gives false, and with one it calls
// MakeClient and gives true.
bool ProgramStartupWindows::Make(StartupObject object)
{
    switch (object) {
    case StartupObject::AvatarMetrics:
        // The avatar windows work their metrics out from the screen and the BigFaces setting each
        // time they ask, so there is nothing to keep.
        return true;
    case StartupObject::RectAnimator:
        if (!m_commands)
            return false;
        m_commands->MakeZoomAnimator();
        return true;
    case StartupObject::InPlaceTransfer:
        if (!m_inPlace)
            return false;
        m_inPlace->Make();
        return true;
    // Start has its counterpart in End's CloseAll, under the same StartupObject value.
    case StartupObject::MemberWindows:
        if (!m_members)
            return false;
        m_members->Start();
        return true;
    case StartupObject::DirectoryCallback:
        if (!m_browserFrames)
            return false;
        m_browserFrames->MakeServiceEvents();
        return true;
    case StartupObject::PlacesHistory:
        if (!m_places)
            return false;
        m_places->MakeHistory();
        return true;
    case StartupObject::AvAppClient:
        if (!m_avApp)
            return false;
        m_avApp->MakeClient();
        return true;
    case StartupObject::PageBrowser:
        // Here the part's own result is passed back, so false can also mean that the page browser
        // did not start. The cases above answer true once their call returns.
        return m_browserFrames && m_browserFrames->StartPageBrowser();
    default:
        // The others are made elsewhere and only ended here.
        return false;
    }
}

// A value whose part is null is skipped silently, so shutdown can name objects that Make refused.
// The order between objects is the caller's; only the steps inside one case are fixed here.
void ProgramStartupWindows::End(StartupObject object)
{
    switch (object) {
    case StartupObject::RectAnimator:
        if (m_commands)
            m_commands->EndZoomAnimator();
        break;
    case StartupObject::InPlaceTransfer:
        if (m_inPlace)
            m_inPlace->End();
        break;
    case StartupObject::DirectoryCallback:
        if (m_browserFrames)
            m_browserFrames->EndServiceEvents();
        break;
    // This dialog and the locate dialog are ended through their classes, so they need no part and
    // no null test.
    case StartupObject::PrivateRoomDialog:
        CPrivateRoomDlg::End();
        break;
    case StartupObject::LocateDialog:
        CLocateDlg::End();
        break;
    case StartupObject::AvAppClient:
        if (m_avApp)
            m_avApp->EndClient();
        break;
    case StartupObject::MemberWindows:
        if (m_members)
            m_members->CloseAll();
        break;
    case StartupObject::PlacesHistory:
        if (m_places)
            m_places->EndHistory();
        break;
    // The manager shares m_places with the history but is closed on its own, and closing it does
    // not end the history.
    case StartupObject::PlacesManager:
        if (m_places)
            m_places->ClosePlacesManager();
        break;
    case StartupObject::InviteeSelection:
        if (m_events)
            m_events->EndInviteeSelection();
        break;
    // Either value ends calls and transfers together, so a caller that names both reaches EndAll
    // twice.
    case StartupObject::VoiceCall:
    case StartupObject::FileSession:
        // Both dialogs go first, then the wait for their threads, bounded.
        if (m_calls)
            m_calls->EndAll();
        break;
    case StartupObject::SharedPictures:
        // The group pictures and the default member picture first, then the rest the avatar
        // windows shared.
        AvatarPictures::Shared().FreeGroupPictures();
        // The pictures belong to the one shared AvatarPictures object and not to a part, so this
        // case runs whatever StartupParts held.
        AvatarPictures::Shared().FreeMemberPictures();
        AvatarPictures::Shared().FreeAll();
        break;
    default:
        // Nothing else was made, so nothing else has anything to end.
        break;
    }
}
