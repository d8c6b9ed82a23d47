#include "client/app/places/ProgramPlaces.h"

#include "client/app/chatsites/ProgramChatWindow.h"
#include "client/community/places/PlacesStrings.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/AppFilePath.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CSpyWnd.h"
#include "client/room/tabrows/CTabRowBase.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CRect.h"

namespace {

constexpr win::UINT kFavouritesMenu = 430;

} // namespace

void ProgramPlaces::MakeHistory()
{
    PlacesHistorySinks sinks;
    // The favourite the member points at in the popup is the one kCmdSelectedFavourite opens, and
    // the status bar shows its address.
    sinks.onSelected = [this](const std::string& address) {
        m_app.m_selectedFavourite = address;
        if (CChatWnd* window = m_chat.Window())
            window->SetStatusText(address, FALSE);
    };
    sinks.onDuplicate = [this](const std::string& title, const std::string& address) {
        m_app.ShowMessageBox(kFavouritesBoxTitle, kFavouriteExistsText, title.c_str(), address.c_str());
    };
    m_history = std::make_unique<CPlacesHistory>(m_app.GetSettings().Favorite, GetPlacesHistoryPath(), std::move(sinks));
}

void ProgramPlaces::FillMenu(win::HMENU menu)
{
    if (m_history)
        m_history->FillMenu(menu);
}

void ProgramPlaces::GetPageTexts(std::string& address, std::string& title)
{
    address.clear();
    title.clear();
    if (CSpyWnd* spy = m_chat.Spy())
        address = spy->GetPageUrl();
    if (CPlace* place = m_app.GetPlace())
        title = place->title();
}

void ProgramPlaces::AddFavourite(const std::string& title, const std::string& address)
{
    if (m_history)
        m_history->Add(title, address);
}

void ProgramPlaces::ShowFavouritesPopup()
{
    CChatWnd* window = m_chat.Window();
    CTabRowBase* row = window ? window->GetToolBarRow() : nullptr;
    if (!row || !row->m_hWnd)
        return;
    win::CMenu menu;
    if (!menu.LoadMenu(kFavouritesMenu))
        return;
    if (win::CMenu* popup = menu.GetSubMenu(0)) {
        FillMenu(popup->m_hMenu);
        win::RECT button{};
        row->GetTabRect(button, 2, int(kCmdFavoritePlaces));
        win::CRect under(button);
        row->ClientToScreen(&under);
        // The chosen item comes back to the chat window as its command; the favourites' items
        // are measured and drawn through it.
        popup->TrackPopupMenu(win::TPM_LEFTALIGN | win::TPM_LEFTBUTTON, under.left, under.bottom, window);
    }
    menu.DestroyMenu();
}
