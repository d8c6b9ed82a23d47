#pragma once
// Page following: the page the browser reaches moves the member to that page's chat place, and
// the page's address and title reach the caption and the server. The page frame (CSpyWnd) owns
// one and hands it its view's events. A page that cannot be loaded is no place to follow: the
// member stays where they are, unless it is the page of a place they were asked into (the start
// place, a place link), which is entered all the same: at once, without waiting for its page.

#include <string>

class IFollowingPlace;

class PageFollowing
{
public:
    explicit PageFollowing(IFollowingPlace& place) : m_place(place) {}

    // The browser reached a page (or the place re-follows the page shown).
    void OnPageChanged(const std::string& address, const std::string& title);
    // The browser could not load the address.
    void OnPageNotLoaded(const std::string& address);
    // The member is asked into the place of this address: its page, reached or not, is followed.
    void ExpectPlaceEntry(const std::string& address);
    // The page's address or title became known; complete: the load has ended.
    void OnPageTitle(const std::string& address, const std::string& title, bool complete);
    // The place shows an address; store: it becomes the page the place follows. The place asked
    // into is entered here when signed on, before its page is loaded.
    void OpenUrl(const std::string& address, bool store);

    const std::string& placePageAddress() const { return m_placePageAddress; }
    const std::string& pageAddress() const { return m_pageAddress; }
    const std::string& pageTitle() const { return m_pageTitle; }

private:
    // The rules that keep the member where they are, else the move to the address's place.
    void Follow(const std::string& address, const std::string& title);

    IFollowingPlace& m_place;
    std::string m_placePageAddress; // the page the chat place follows
    std::string m_pageAddress;      // the address last reported with a title
    std::string m_pageTitle;        // the title, or the address while none is known
    std::string m_expectedEntry;    // the place asked into, until its page is reached or fails
};
