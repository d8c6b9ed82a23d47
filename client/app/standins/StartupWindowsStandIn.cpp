#include "client/app/standins/StartupWindowsStandIn.h"

#include "client/app/sites/ProgramChatWindow.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/community/dialogs/SplashWindow.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/tabs/CChatTabHost.h"

win::CWnd* StartupWindowsStandIn::CreateChatWindow()
{
    return m_chat.Make();
}

void StartupWindowsStandIn::TakeWindowLayout(const std::string& layout, int x, int y, int width, int height)
{
    IChatWndSite* site = m_chat.Site();
    if (!site)
        return;
    CWindowLayout& record = site->WindowLayout();
    // A saved layout that does not parse leaves the defaults.
    record.Parse(layout);
    record.SetRect(x, y, width, height);
}

void StartupWindowsStandIn::CloseSplash()
{
    SplashWindow::CloseSplash();
}

void StartupWindowsStandIn::PlaceChatWindow()
{
    m_chat.Place();
}

void StartupWindowsStandIn::TakeBackTornOffPages()
{
    if (CChatTabHost* host = m_chat.TabHost())
        host->Redock();
}

void StartupWindowsStandIn::DestroyChatWindow()
{
    m_chat.Destroy();
}

win::CWnd* StartupWindowsStandIn::CreateStatusPicture(win::HWND /*parent*/)
{
    NotBuiltYet(Neighbour::Seating, "CreateStatusPicture");
    return nullptr;
}

win::CDocTemplate* StartupWindowsStandIn::CreateDocumentTemplate(CRarozedApp::BrowserClass /*viewClass*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "CreateDocumentTemplate");
    return nullptr;
}

bool StartupWindowsStandIn::Make(StartupObject /*object*/)
{
    NotBuiltYet("start-up companion objects", "Make");
    return false;
}

void StartupWindowsStandIn::End(StartupObject object)
{
    switch (object) {
    case StartupObject::SharedPictures:
        // The group pictures and the default member picture first, then the rest the avatar
        // windows shared.
        AvatarPictures::Shared().FreeGroupPictures();
        AvatarPictures::Shared().FreeMemberPictures();
        AvatarPictures::Shared().FreeAll();
        break;
    default:
        // Nothing else is made here, so nothing else has anything to end.
        break;
    }
}
