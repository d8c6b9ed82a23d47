#pragma once
// The standing "What's Hot" page of the chat tab host. It shows the latest broadcast (a picture
// with its own address, a time stamp and a message that may be a link) or, while none is on
// display, its idle contents: the edition's default text and picture, or a bullet list of the
// favourites marked as What's Hot entries. Clicks open the addresses in the place's view by the
// client's address rule and report clicks on a broadcast to the server.

#include "client/room/tabs/CBroadcastImageWnd.h"
#include "client/room/tabs/CBroadcastTextWnd.h"
#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/IBroadcastPageSite.h"
#include "platform/framework/CFont.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CDib;
class IBroadcastPageSite;
class IChatLines;
class IRoomApp;

class CBroadcastTabPage : public CChatTabPage
{
public:
    static constexpr win::UINT kTemplate = 117;
    static constexpr int kImagePlaceholder = 1085;
    static constexpr int kTextPlaceholder = 1086;
    static constexpr int kMakeTabButton = 1122;
    static constexpr win::UINT kHandCursor = 258;
    static constexpr win::UINT_PTR kDisplayTimer = 1;
    // Bullet lines: the first starts at this row, each is this high, at most this many count.
    static constexpr int kBulletTop = 7;
    static constexpr int kBulletLineHeight = 16;
    static constexpr int kMaxBulletLine = 24;

    // The site, the application and the chat lines outlive the page; a favourite under the pointer
    // shows its text in the status bar through the chat lines.
    CBroadcastTabPage(IBroadcastPageSite& site, IRoomApp& app, IChatLines& lines);
    ~CBroadcastTabPage() override;

    // A received broadcast or a preview: false (the page as it was) when the picture bytes do not
    // decode. With displaySeconds not 0 the page returns to its idle contents after that time.
    bool ShowFromData(const std::string& graphicUrl, std::span<const win::BYTE> pictureBytes,
                      const std::string& linkUrl, const std::string& text, uint32_t identifier,
                      uint16_t displaySeconds, bool withStamp);
    // The same with a picture already decoded (copied when it holds one).
    void ShowPicture(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                     const std::string& text, uint32_t identifier, uint16_t displaySeconds, bool withStamp);
    // The idle contents.
    void ShowDefault();
    // Switching on keeps the contents shown; switching off brings them back.
    void SetPreviewMode(bool flag);
    bool GetPreviewMode() const { return preview; }

    // What the page holds.
    const std::string& GetStamp() const { return stamp; }
    const std::string& GetText() const { return text; }
    const std::string& GetLinkUrl() const { return linkUrl; }
    const std::string& GetGraphicUrl() const { return graphicUrl; }
    uint32_t GetIdentifier() const { return identifier; }
    bool IsListingFavourites() const { return listingFavourites; }
    CBroadcastImageWnd& ImageWindow() { return imageWnd; }
    CBroadcastTextWnd& TextWindow() { return textWnd; }
    win::CFont& NormalFont() { return normalFont; }
    win::CFont& LinkFont() { return linkFont; }
    // The cursor the page shows at a point of its client area (null: the page leaves it alone,
    // while not connected).
    win::HCURSOR CursorAt(win::CPoint point);
    // The marked favourite a point of the page falls on in the bullet list, -1 for none.
    int BulletAt(win::CPoint point) const;

    void MoveToRect(const win::RECT& rect) override;

protected:
    win::BOOL OnInitDialog() override;
    void OnTimer(win::UINT_PTR id) override;
    win::BOOL OnSetCursor(win::CWnd* wnd, win::UINT hitTest, win::UINT message) override;
    void OnLButtonUp(win::UINT flags, win::CPoint point) override;
    void OnSize(win::UINT type, int cx, int cy) override;

private:
    struct Saved
    {
        std::string stamp, text, linkUrl, graphicUrl;
        std::unique_ptr<CDib> picture;
        uint32_t identifier = 0;
    };

    void SetContent(const std::string& newLinkUrl, const std::string& newText, bool withStamp);
    // The timer for a timed broadcast, then the page into the host's page area.
    void Display(uint16_t displaySeconds);
    void PlaceInHost();
    void Layout();
    // The point lies in that child window.
    bool Within(const win::CWnd& child, win::CPoint point) const;

    IBroadcastPageSite& site;
    IChatLines& m_lines;
    CBroadcastImageWnd imageWnd;
    CBroadcastTextWnd textWnd;
    win::CFont normalFont;
    win::CFont linkFont;
    win::HCURSOR arrowCursor = nullptr;
    win::HCURSOR handCursor = nullptr;
    std::string stamp;
    std::string text;
    // Placeholders until the first contents replace them.
    std::string linkUrl = "BlankURL";
    std::string graphicUrl = "BlankURL";
    uint32_t identifier = 0;
    bool listingFavourites = false;
    std::vector<BulletEntry> bullets;
    bool preview = false;
    Saved saved;
};
