#pragma once
// The favourite places in the program: the one places history, made at start-up (it reads the
// Favorite setting's file) and ended at shutdown (it writes it back), the Favorite Places popup
// under the chat window's tool button, and Add to Favorites with the page the place's view shows.
// Until start-up makes the history, and after shutdown ends it, the popup shows no favourites and
// nothing is added.

#include "client/community/places/CPlacesHistory.h"
#include "client/room/chatwnd/IPlacesHistory.h"

#include <memory>
#include <string>

class CRarozedApp;
class ProgramChatWindow;

class ProgramPlaces : public IPlacesHistory
{
public:
    // Both outlive this object.
    ProgramPlaces(CRarozedApp& app, ProgramChatWindow& chat) : m_app(app), m_chat(chat) {}
    ProgramPlaces(const ProgramPlaces&) = delete;
    ProgramPlaces& operator=(const ProgramPlaces&) = delete;

    void MakeHistory();
    void EndHistory() { m_history.reset(); }
    CPlacesHistory* History() { return m_history.get(); }

    void FillMenu(win::HMENU menu) override;

    // The page the place's view shows and the place's title.
    void GetPageTexts(std::string& address, std::string& title);
    void AddFavourite(const std::string& title, const std::string& address);
    // Menu 430's popup with the favourites below its own items, under the tool button.
    void ShowFavouritesPopup();

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    std::unique_ptr<CPlacesHistory> m_history;
};
