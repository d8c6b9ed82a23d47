#include "client/browser/spy/PageFollowing.h"

#include "client/browser/spy/IFollowingPlace.h"
#include "client/browser/spy/PageAddresses.h"
#include "client/core/commands/AddressPolicy.h"
#include "client/core/place/MemberRoles.h"

#include <algorithm>

void PageFollowing::OnPageChanged(const std::string& address, const std::string& title)
{
    if (address.empty())
        return;
    if (UrlsEqual(m_expectedEntry, address))
        m_expectedEntry.clear();
    if (title.empty())
        m_pageTitle = address;
    m_place.ShowLocation(address);
    Follow(address, title);
}

void PageFollowing::Follow(const std::string& address, const std::string& title)
{
    // The client's own local pages (welcome, blank) are no place: a place is a web page.
    if (!IsWebAddress(address))
        return;
    if (m_place.IsAwayFromPage() || !m_place.IsFreeToMove() || UrlsEqual(m_placePageAddress, address))
        return;
    m_placePageAddress = address;
    // Without a title from the browser the address stays the title, so the caption never blanks.
    m_pageTitle = title.empty() ? address : title;
    if (m_place.IsAuditorium()) {
        // A link inside the auditorium's page moves nobody; the member's own choice does.
        if (!m_place.PageMoveFlag())
            return;
        if (IsAuditoriumStaff(m_place.LocalMemberType()) && m_place.StageBackgroundOn()) {
            m_place.SetStageBackground(address);
            return;
        }
    }
    m_place.Navigate(m_placePageAddress);
}

void PageFollowing::OnPageNotLoaded(const std::string& address)
{
    if (!UrlsEqual(m_expectedEntry, address))
        return;
    OnPageChanged(address, {});
}

void PageFollowing::ExpectPlaceEntry(const std::string& address)
{
    // The location bar drops leading blanks before it opens an address.
    m_expectedEntry = address.substr(std::min(address.find_first_not_of(' '), address.size()));
}

void PageFollowing::OnPageTitle(const std::string& address, const std::string& title, bool complete)
{
    if (!address.empty())
        m_pageAddress = WithoutTrailingSeparator(address);
    if (title != m_pageTitle) {
        m_pageTitle = title.empty() ? m_pageAddress : title;
        m_place.UpdateTitle();
    }
    if (complete)
        m_place.SendUrl(m_pageAddress, m_pageTitle);
    m_place.SetPageLoaded();
}

void PageFollowing::OpenUrl(const std::string& address, bool store)
{
    if (store)
        m_placePageAddress = address;
    if (UrlsEqual(address, m_placePageAddress) && m_place.IsOtherReplica() && m_place.IsFreeToMove() &&
        m_place.IsSignedOn()) {
        // Back to the right replica of this page's place; the page itself is shown already.
        m_place.Navigate(address);
        return;
    }
    // The place asked into is entered beside its page's load instead of after it, so its room
    // shows while the page (and the browser under it) is still on its way; the page then finds
    // its place followed already. Before sign-on nobody moves: the page is followed when it comes.
    if (m_place.IsSignedOn() && UrlsEqual(m_expectedEntry, address))
        Follow(address, {});
    m_place.LoadPage(address);
}
