#pragma once
// What the broadcast page needs of the application, the place and the chat window: the marked
// favourites it lists while idle, the two ways an address is opened, the click report, the
// broadcast-on-display flag. The chat window serves it; tests record.

#include <cstdint>
#include <string>
#include <vector>

class IPlaceLinkParsers;

// A favourite marked as a What's Hot entry: the text its bullet line shows, the address it opens.
struct BulletEntry
{
    std::string text;
    std::string address;
};

class IBroadcastPageSite
{
public:
    virtual ~IBroadcastPageSite() = default;

    // The place is connected to its server: the page answers the pointer only then.
    virtual bool IsConnected() = 0;
    // The favourites whose address holds "EXBULLET", in table order.
    virtual std::vector<BulletEntry> GetBulletEntries() = 0;
    // The client core's external opener (it applies the address rule itself).
    virtual void OpenUrlExternal(const std::string& address) = 0;
    // Sets the place's link-navigation flags and opens the address in the place's view; called
    // only for addresses the address rule lets open.
    virtual void OpenUrlInView(const std::string& address) = 0;
    virtual IPlaceLinkParsers& LinkParsers() = 0;
    // Reports a click on the broadcast with that (non-zero) identifier to the server.
    virtual void ReportClick(uint32_t identifier) = 0;
    // The application's broadcast-on-display flag: a timed broadcast is shown.
    virtual void SetBroadcastOnDisplay(bool flag) = 0;
    // CChatWnd::HideBroadcast: the tab host puts the page back to its idle contents.
    virtual void HideBroadcast() = 0;
};
