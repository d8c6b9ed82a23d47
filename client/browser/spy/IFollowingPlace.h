#pragma once
// What page following asks of the place, the application and the page frame's other parts.

#include <cstdint>
#include <string>

class IFollowingPlace
{
public:
    virtual ~IFollowingPlace() = default;

    // The place.
    virtual bool IsAwayFromPage() = 0;  // in a place not entered through its page
    virtual bool IsFreeToMove() = 0;    // no guest of a tour or game led by another member
    virtual bool IsOtherReplica() = 0;  // stands in another replica than the one last reached
    virtual bool IsSignedOn() = 0;
    virtual bool IsAuditorium() = 0;
    virtual bool PageMoveFlag() = 0;    // the member, not a link in the page, chose the address
    // The local member's type word without the own-member mark.
    virtual uint32_t LocalMemberType() = 0;
    // The place's attribute 21: the stage's background page, for everyone in the place.
    virtual void SetStageBackground(const std::string& address) = 0;
    // CPlace::navigate: the member moves to the place of the address.
    virtual void Navigate(const std::string& address) = 0;
    // ZxClnPlc::sendUrl: the server learns the member's page.
    virtual void SendUrl(const std::string& address, const std::string& title) = 0;

    // The application.
    virtual bool StageBackgroundOn() = 0; // command 32843
    virtual void SetPageLoaded() = 0;     // enables "Add To Favorites"

    // The page frame.
    virtual void ShowLocation(const std::string& address) = 0; // in the location bar
    virtual void UpdateTitle() = 0;                            // the chat window's caption
    // The view loads the address afresh (not from the cache); nothing without a view.
    virtual void LoadPage(const std::string& address) = 0;
};
