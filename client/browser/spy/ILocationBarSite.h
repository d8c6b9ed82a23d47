#pragma once
// What the location bar asks of the place and the chat window.

#include <string>

class ILocationBarSite
{
public:
    virtual ~ILocationBarSite() = default;
    virtual bool IsAwayFromPage() = 0;
    virtual void ClearAwayFromPage() = 0;
    // The member, not a link in the page, chose the next page.
    virtual void SetPageMoveFlag() = 0;
    // CPlace::navigate: back to the page's place, loading nothing.
    virtual void NavigatePlace(const std::string& address) = 0;
    // CPlace::OpenUrl (address, not stored, recorded): the place moves or the page loads.
    virtual void OpenUrl(const std::string& address) = 0;
    // The chat window's banner animation, while a page loads.
    virtual void AnimateBanner(bool on) = 0;
};
