#include "client/app/places/ProgramPlaces.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/places/PlacesStrings.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/AppFilePath.h"
#include "client/room/chatwnd/CChatWnd.h"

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

void ProgramPlaces::AddFavourite(const std::string& title, const std::string& address)
{
    if (m_history)
        m_history->Add(title, address);
}

void ProgramPlaces::ShowFavouritesPopup()
{
    // The favourites' items are measured and drawn through the chat window.
    m_chat.TrackToolButtonMenu(kFavouritesMenu, kCmdFavoritePlaces, [this](win::HMENU popup) { FillMenu(popup); });
}
