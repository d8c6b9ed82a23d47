#pragma once
// The favourite places and the places manager in the program: the one places history, made at
// start-up (it reads the Favorite setting's file) and ended at shutdown (it writes it back); the
// Favorite Places popup under the chat window's tool button and Add to Favorites with the page
// the place's view shows; and the one places manager ("Quick Directory"), which the commands open
// and close, the place's places answers reach, and which asks the place for its moves.
//
// Until start-up makes the history, and after shutdown ends it, the popup shows no favourites and
// nothing is added.

#include "client/community/places/CPlacesHistory.h"
#include "client/community/places/IPlacesSite.h"
#include "client/core/commands/IPlacesCommands.h"
#include "client/core/neighbours/IPlacesUi.h"
#include "client/room/chatwnd/IPlacesHistory.h"

#include <memory>
#include <string>

class CPlacesManager;
class CRarozedApp;
class IRoomApp;
class ProgramChatWindow;
class TmblList;

class ProgramPlaces : public IPlacesHistory, public IPlacesSite, public IPlacesUi, public IPlacesCommands
{
public:
    // Both outlive this object.
    ProgramPlaces(CRarozedApp& app, IRoomApp& roomApp, ProgramChatWindow& chat)
        : m_app(app), m_roomApp(roomApp), m_chat(chat)
    {
    }
    ~ProgramPlaces() override;
    ProgramPlaces(const ProgramPlaces&) = delete;
    ProgramPlaces& operator=(const ProgramPlaces&) = delete;

    // ---- the favourites ----
    void MakeHistory();
    // The manager's lists show the favourites: it goes first.
    void EndHistory()
    {
        ClosePlacesManager();
        m_history.reset();
    }
    CPlacesHistory* History() { return m_history.get(); }
    void FillMenu(win::HMENU menu) override;
    void AddFavourite(const std::string& title, const std::string& address) override;
    // Menu 430's popup with the favourites below its own items, under the tool button.
    void ShowFavouritesPopup() override;

    // ---- the places manager ----
    bool PlacesManagerExists() override { return m_manager != nullptr; }
    CPlacesManager* Manager() { return m_manager; }
    // A manager of that kind while the place is signed on; nothing when one exists.
    void CreatePlacesManager(int kind) override;
    // The open manager shows the kind's tab, restored and on top.
    void ShowPlacesManagerPage(int kind) override;
    void ClosePlacesManager() override;
    void ShowPlacesList(uint32_t start, uint32_t unused, bool paged, const TmblList& places, uint32_t total,
                        uint32_t people1, uint32_t people2) override;

    // ---- IPlacesSite ----
    bool IsSignedOn() override;
    bool RequestPlaces(uint32_t start, uint32_t count, bool paged) override;
    void HandOverAddress(const std::string& address) override;
    bool IsAtHome() override;
    void Navigate(const std::string& address) override;
    void SetReplicaNumber(uint8_t replica) override;
    void OpenAddress(const std::string& address) override;
    int GetLastTab() override;
    void SetLastTab(int kind) override;
    bool HasAllPlacesTab() override;
    bool FirstContainerIsGroup() override;
    win::CWnd* OwnerWindow() override;
    void OnManagerDestroyed() override;

private:
    CRarozedApp& m_app;
    IRoomApp& m_roomApp;
    ProgramChatWindow& m_chat;
    std::unique_ptr<CPlacesHistory> m_history;
    // The manager's frame deletes itself with its window, which clears this first.
    CPlacesManager* m_manager = nullptr;
};
