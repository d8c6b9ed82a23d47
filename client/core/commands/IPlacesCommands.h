#pragma once
// What the application's commands ask of the favourite places and the places manager.

#include <string>

class IPlacesCommands
{
public:
    virtual ~IPlacesCommands() = default;

    // The favourites of the places history.
    virtual void AddFavourite(const std::string& title, const std::string& address) = 0;
    virtual void ShowFavouritesPopup() = 0;
    // The places manager: shows the page, restores the window and brings it to the top.
    virtual void ShowPlacesManagerPage(int page) = 0;
    // A manager of that kind while the place is signed on; nothing when one exists.
    virtual void CreatePlacesManager(int page) = 0;
    // Hides the manager and posts it WM_CLOSE.
    virtual void ClosePlacesManager() = 0;
};
