#pragma once
// What the places lists and the places manager ask of the application and its place: the
// places requests, the move Go starts, the Places settings and the resource
// library's tab flag.

#include "platform/framework/CWnd.h"

#include <cstdint>
#include <string>

class IPlacesSite
{
public:
    virtual ~IPlacesSite() = default;

    virtual bool IsSignedOn() = 0;
    // ZxClnPlc::requestType25 (start, count, paged); false when the library refuses it.
    virtual bool RequestPlaces(uint32_t start, uint32_t count, bool paged) = 0;

    // ---- Go ----
    // The address becomes the place's target address, and the move the member's own request.
    virtual void HandOverAddress(const std::string& address) = 0;
    // True unless the member is the guest of a tour or game.
    virtual bool IsAtHome() = 0;
    // Moves the place to the auditorium's address.
    virtual void Navigate(const std::string& address) = 0;
    virtual void SetReplicaNumber(uint8_t replica) = 0;
    // Opens the address in the place's view, as the address rule allows; a refused one beeps.
    virtual void OpenAddress(const std::string& address) = 0;

    // ---- settings and the edition ----
    // The setting LastTab of section Places.
    virtual int GetLastTab() = 0;
    virtual void SetLastTab(int kind) = 0;
    // The resource library's GetUseOldPTG flag: the All Places tab is shown.
    virtual bool HasAllPlacesTab() = 0;
    // The kind of the place's first container is not 0 (the welcome text of kind 2).
    virtual bool FirstContainerIsGroup() = 0;

    // ---- the manager's frame ----
    // The owner of the manager's frame (the chat window); null without one.
    virtual win::CWnd* OwnerWindow() = 0;
    // The manager's window is gone: the pointer to it is dropped, the chat window takes the focus.
    virtual void OnManagerDestroyed() = 0;
};
