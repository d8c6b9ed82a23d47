#include "client/app/dialogs/ProgramTourSetupSite.h"

#include "client/app/chatwindow/IProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/toursetup/CTourSetupDlg.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWnd.h"

namespace {

// Brings the command's item in the menu (or one of its popups) up to date through the window's
// command route, as opening its popup would; false when no item has the command.
bool UpdateItem(win::CWnd& window, win::CMenu& menu, win::UINT command)
{
    const win::UINT count = menu.GetMenuItemCount();
    for (win::UINT index = 0; index < count; ++index) {
        if (win::CMenu* popup = menu.GetSubMenu(int(index))) {
            if (UpdateItem(window, *popup, command))
                return true;
            continue;
        }
        if (menu.GetMenuItemID(int(index)) != command)
            continue;
        win::CCmdUI state;
        state.m_pMenu = &menu;
        state.m_nID = command;
        state.m_nIndex = index;
        state.m_nIndexMax = count;
        state.DoUpdate(&window, TRUE);
        return true;
    }
    return false;
}

} // namespace

ProgramTourSetupSite::ProgramTourSetupSite(CRarozedApp& app, IProgramChatWindow& chat,
                                           IOccupantSite& occupants, IRoomApp& roomApp)
    : m_app(app), m_chat(chat), m_occupants(occupants), m_roomApp(roomApp), m_galleryDialog(app)
{
}

void ProgramTourSetupSite::RunTourSetup()
{
    CTourSetupDlg dialog(*this, m_app, m_roomApp, m_chat.ChatWindow());
    dialog.DoModal();
}

CAppSettings& ProgramTourSetupSite::Settings()
{
    return m_app.GetSettings();
}

void ProgramTourSetupSite::SaveAllSettings()
{
    m_app.GetSettings().SaveAllSettings(1, 1);
}

bool ProgramTourSetupSite::CanGuideTour()
{
    win::CWnd* window = m_chat.ChatWindow();
    win::CMenu* bar = window ? window->GetMenu() : nullptr;
    if (!bar)
        return false;
    // The item holds the state of its popup's last opening; the command may have been reached
    // without it (a tab button, an accelerator), so its rule is asked again first.
    if (!UpdateItem(*window, *bar, kCmdGuideTour))
        return false;
    return bar->GetMenuState(kCmdGuideTour, win::MF_BYCOMMAND) == 0;
}

void ProgramTourSetupSite::GuideTour()
{
    m_app.JoinGroup();
}

bool ProgramTourSetupSite::PlaceHasId()
{
    const CPlace* place = m_app.GetPlace();
    return place && place->id() != 0;
}

win::CWnd* ProgramTourSetupSite::PlaceView()
{
    return m_app.GetPlace() ? m_chat.PlaceView() : nullptr;
}

win::RECT ProgramTourSetupSite::RoomRect()
{
    int x = 0, y = 0, cx = 0, cy = 0;
    if (const CPlace* place = m_app.GetPlace()) {
        place->GetViewOrigin(x, y);
        place->GetViewSize(cx, cy);
    }
    return {x, y, x + cx, y + cy};
}

CZxWnd* ProgramTourSetupSite::MyselfWnd()
{
    return CMemberWnd::WindowOf(m_app.GetMyself());
}

bool ProgramTourSetupSite::OwnsTourOrGame()
{
    return IsTourOrGameOwner(m_app.GetMyself());
}

IAvatarGallery& ProgramTourSetupSite::Gallery()
{
    return m_gallery ? *m_gallery : m_galleryDialog;
}
