#pragma once
// What the application object and the place session use of the browser integration: the
// place's browser frame (CSpyWnd, under the names subsystem 7 gives it), the in-client directory
// window and its view. The browser integration implements it; until it does, tests use a
// recording stand-in. Whoever asks, the frame is given only what the address policy lets through
// (AddressPolicy.h): an http or https address reaches the implementation, a place link the
// implementation's parsers, anything else is refused and traced.

#include <cstdint>
#include <string>

class IPlaceLinkParsers;
class TmblList;

class IBrowserUi
{
public:
    virtual ~IBrowserUi() = default;

    // ---- the place's browser frame (CSpyWnd) ----
    // Builds the frame's location bar, callback adapter and view.
    virtual void FinishCreate(int first, int second) = 0;
    virtual bool FrameExists() = 0;
    // Opens an address for the place (moves the place or shows a web page).
    void OpenUrl(const std::string& address, int store);
    virtual void SetHistoryRecording(int record) = 0;
    // The member is asked into the place of this address (the start place, a place link, the
    // place where Locate found a member): the place is entered even when its page cannot be
    // loaded. Any other page that cannot be loaded leaves the member where they are.
    virtual void ExpectPlaceEntry(const std::string& address) = 0;
    // Opens one of the client's local pages.
    virtual void OpenPage(const std::string& path) = 0;
    void SetLocation(const std::string& address, int flag);
    virtual void UpdateParticipateButton() = 0;
    virtual void UpdateTitle() = 0;
    virtual std::string GetCurrentUrl() = 0;
    virtual void OnPageChanged(const std::string& url, const std::string& second) = 0;
    // The stored page address and the second stored location text.
    virtual std::string GetPageUrl() = 0;
    virtual std::string GetPageText() = 0;
    // The page text the frame is to open next.
    virtual void SetPageToOpen(const std::string& text) = 0;
    // The frame's origin and size, avatar windows are placed relative to them.
    virtual void GetOrigin(int& x, int& y) = 0;
    virtual void GetSize(int& cx, int& cy) = 0;
    // SetLastUrl: the application's last visited service page.
    virtual void SetLastUrl(const std::string& text) = 0;

    // ---- the in-client directory window (CBrowserWnd) and its view (CBrowser) ----
    // Closes the directory window when one is open.
    virtual void CloseDirectoryWindow() = 0;
    // CRarozedApp::OpenDirectoryFrame's window work: an open directory window takes the mode
    // and, with show, has its ready view refreshed, is shown and lays itself out again;
    // otherwise a new one is made for the mode (CRarozedApp::CreateDirectoryFrame), hidden
    // without show. False when a new one could not be made.
    virtual bool OpenDirectoryWindow(int mode, int show) = 0;
    // Has the directory window's view open the address; nothing when no window is open.
    virtual void NavigateDirectoryWindow(const std::string& address) = 0;
    // CBrowser::OnUrlReply of the directory window's view, when that window is open.
    virtual bool OfferUrlReply(uint32_t number, const std::string& text, const TmblList& list) = 0;

protected:
    // OpenUrl and SetLocation of an address the policy lets through.
    virtual void OpenCheckedUrl(const std::string& address, int store) = 0;
    virtual void SetCheckedLocation(const std::string& address, int flag) = 0;
    // Where the place links given to OpenUrl and SetLocation go; null: they are refused.
    virtual IPlaceLinkParsers* PlaceLinks() = 0;
};
