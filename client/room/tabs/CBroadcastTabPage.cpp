/*
 * Switches one page between a broadcast and its idle contents, both shown through the same picture
 * and text windows. Texts pass through SetContent, which keeps the strings and the text window in
 * step, and then the page is placed and laid out again. A timed broadcast starts a timer, and its
 * tick tells the site that the display is over. The flag for the bullet list decides how pointer
 * positions are read: as rows of the list, or as the picture and text areas with an address each.
 */
#include "client/room/tabs/CBroadcastTabPage.h"

#include "client/core/commands/AddressPolicy.h"
#include "client/core/services/IChatLines.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabs/CChatTabHost.h"
#include "picture/CDib.h"
#include "platform/base/Clock.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

namespace {

constexpr unsigned kIdleLinkString = 4;
constexpr unsigned kIdleGraphicString = 5;
constexpr unsigned kIdleTextString = 16;
// The degree sign in UTF-8 and a blank: the bullet in front of every marked favourite.
constexpr const char* kBullet = "\xC2\xB0 ";
constexpr const char* kStampFormat = "%I:%M %p";
constexpr const char* kNoUrl = "BlankURL";

} // namespace

CBroadcastTabPage::CBroadcastTabPage(IBroadcastPageSite& pageSite, IRoomApp& roomApp, IChatLines& lines)
    : CChatTabPage(kBroadcastPage, kTemplate, "What's Hot", roomApp), site(pageSite), m_lines(lines)
{
}

CBroadcastTabPage::~CBroadcastTabPage()
{
    if (GetSafeHwnd())
        KillTimer(kDisplayTimer);
}

win::BOOL CBroadcastTabPage::OnInitDialog()
{
    CChatTabPage::OnInitDialog();
    // Arial 9 point in the page's own units: the height is 9 x pixels per inch / 68.
    win::CDC* dc = GetDC();
    const int pixelsPerInch = dc ? win::GetDeviceCaps(dc->GetSafeHdc(), win::LOGPIXELSY) : 96;
    if (dc)
        ReleaseDC(dc);
    // At 96 pixels per inch this is 9 * 96 / 68 = 12, so -12; a negative height asks for the
    // character height without the internal leading.
    const int height = -(9 * pixelsPerInch / 68);
    for (int underline = 0; underline < 2; ++underline) {
        win::CFont& font = underline ? linkFont : normalFont;
        font.CreateFont(height, 0, 0, 0, 400, 0, win::BYTE(underline), 0, win::ANSI_CHARSET,
                        win::OUT_DEFAULT_PRECIS, win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                        win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
    }
    arrowCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    handCursor = win::LoadCursor(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kHandCursor));
    // CursorAt uses null for "leave the cursor alone", so a missing hand falls back to the arrow.
    if (!handCursor)
        handCursor = arrowCursor;
    imageWnd.CreateOver(*this, kImagePlaceholder);
    textWnd.CreateOver(*this, kTextPlaceholder);
    // Comes last because it fills both child windows and uses the fonts created above.
    ShowDefault();
    return TRUE;
}

// Without a message there is no link either: an empty text clears both strings. The stamp changes
// only when withStamp is set and there is a text; otherwise the previous one is shown again.
void CBroadcastTabPage::SetContent(const std::string& newLinkUrl, const std::string& newText, bool withStamp)
{
    linkUrl = newLinkUrl;
    textWnd.SetMessageFont(linkUrl.empty() ? &normalFont : &linkFont);
    if (!newText.empty()) {
        if (withStamp)
            stamp = win::FormatLocalTime(kStampFormat);
        text = newText;
    } else {
        text.clear();
        linkUrl.clear();
    }
    textWnd.SetTexts(stamp, text, !linkUrl.empty());
}

bool CBroadcastTabPage::ShowFromData(const std::string& newGraphicUrl,
                                     std::span<const win::BYTE> pictureBytes, const std::string& newLinkUrl,
                                     const std::string& newText, uint32_t newIdentifier,
                                     uint16_t displaySeconds, bool withStamp)
{
    // Decoded first: a picture that does not decode leaves the page as it was.
    CDib picture;
    if (!pictureBytes.empty() && !picture.LoadFromMemory(pictureBytes))
        return false;
    text.clear();
    linkUrl.clear();
    graphicUrl.clear();
    identifier = 0;
    // Without picture bytes the picture already on the page stays.
    if (!pictureBytes.empty())
        imageWnd.SetPicture(picture);
    listingFavourites = false;
    graphicUrl = newGraphicUrl;
    identifier = newIdentifier;
    SetContent(newLinkUrl, newText, withStamp);
    Display(displaySeconds);
    return true;
}

void CBroadcastTabPage::ShowPicture(const std::string& newGraphicUrl, const CDib* picture,
                                    const std::string& newLinkUrl, const std::string& newText,
                                    uint32_t newIdentifier, uint16_t displaySeconds, bool withStamp)
{
    // A null or empty picture keeps the one already shown; it does not clear the window.
    if (picture && !picture->IsEmpty())
        imageWnd.SetPicture(*picture);
    listingFavourites = false;
    graphicUrl = newGraphicUrl;
    identifier = newIdentifier;
    SetContent(newLinkUrl, newText, withStamp);
    Display(displaySeconds);
}

void CBroadcastTabPage::Display(uint16_t displaySeconds)
{
    if (displaySeconds != 0 && GetSafeHwnd()) {
        site.SetBroadcastOnDisplay(true);
        // Setting a timer with the same id replaces the running one, so a second timed broadcast
        // gets its full time. A window timer takes milliseconds: 30 seconds become 30000.
        SetTimer(kDisplayTimer, win::UINT(displaySeconds) * 1000u);
    }
    PlaceInHost();
}

void CBroadcastTabPage::OnTimer(win::UINT_PTR id)
{
    if (id != kDisplayTimer) {
        CChatTabPage::OnTimer(id);
        return;
    }
    site.SetBroadcastOnDisplay(false);
    // Window timers repeat until killed; one tick per broadcast is wanted.
    KillTimer(kDisplayTimer);
    site.HideBroadcast();
}

void CBroadcastTabPage::ShowDefault()
{
    // Kept as a member because BulletAt turns a row number into an index of this list; the text
    // built below must hold the entries in the same order, one line each.
    bullets = site.GetBulletEntries();
    if (!bullets.empty()) {
        std::string list;
        for (const BulletEntry& entry : bullets) {
            if (!list.empty())
                list += "\n";
            list += kBullet + entry.text;
        }
        listingFavourites = true;
        // The placeholder address is not empty, so the list gets the link font and colour. It is
        // never opened, since clicks on a list go to the entry's own address.
        SetContent(kNoUrl, list, false);
    } else {
        listingFavourites = false;
        IEditionSource& edition = app.Edition();
        SetContent(edition.GetEditionString(kIdleLinkString), edition.GetEditionString(kIdleTextString),
                   true);
        graphicUrl = edition.GetEditionString(kIdleGraphicString);
        imageWnd.ShowIdlePicture();
        // Zero marks contents that are no broadcast, so clicks on them are not reported.
        identifier = 0;
    }
    PlaceInHost();
}

// A call that repeats the current state does nothing; otherwise a second switch-on would overwrite
// the saved contents with those of the preview.
void CBroadcastTabPage::SetPreviewMode(bool flag)
{
    if (flag == preview)
        return;
    preview = flag;
    if (flag) {
        saved.stamp = stamp;
        saved.text = text;
        saved.linkUrl = linkUrl;
        saved.graphicUrl = graphicUrl;
        saved.identifier = identifier;
        // A copy of its own, since the preview replaces the picture held by the image window.
        saved.picture = imageWnd.GetPicture().Clone();
        return;
    }
    // The stamp is put back first because SetContent passes it on to the text window; with
    // withStamp false it keeps the saved time and does not take the current one.
    stamp = saved.stamp;
    SetContent(saved.linkUrl, saved.text, false);
    imageWnd.SetPicture(saved.picture ? *saved.picture : CDib());
    graphicUrl = saved.graphicUrl;
    identifier = saved.identifier;
    // Frees the picture copy and the saved strings.
    saved = Saved();
}

int CBroadcastTabPage::BulletAt(win::CPoint point) const
{
    // Points above the first row need their own test: y = 0 would give (0 - 7) / 16, which
    // truncates to 0 and would hit the first entry.
    if (!listingFavourites || point.y < kBulletTop)
        return -1;
    // Only y counts. Rows 7 to 22 are entry 0, and y = 40 gives (40 - 7) / 16 = 2, the third
    // entry.
    const int line = (point.y - kBulletTop) / kBulletLineHeight;
    if (line > kMaxBulletLine || line >= int(bullets.size()))
        return -1;
    return line;
}

// The child's rectangle is brought from screen to page coordinates, the ones the point is in. A
// hidden or not yet created child contains no point.
bool CBroadcastTabPage::Within(const win::CWnd& child, win::CPoint point) const
{
    if (!child.GetSafeHwnd() || !child.IsWindowVisible())
        return false;
    win::CRect r;
    child.GetWindowRect(&r);
    ScreenToClient(&r);
    return r.PtInRect(point) != FALSE;
}

// Has a side effect while favourites are listed: the entry under the pointer is written to the
// status bar. The tests match those of OnLButtonUp, so the hand shows where a click would open
// something; change the two together.
win::HCURSOR CBroadcastTabPage::CursorAt(win::CPoint point)
{
    if (!site.IsConnected())
        return nullptr;
    if (listingFavourites) {
        const int line = BulletAt(point);
        if (line < 0)
            return arrowCursor;
        m_lines.SetStatusText(bullets[size_t(line)].text, false);
        return handCursor;
    }
    if ((!graphicUrl.empty() && Within(imageWnd, point)) || (!linkUrl.empty() && Within(textWnd, point)))
        return handCursor;
    return arrowCursor;
}

win::BOOL CBroadcastTabPage::OnSetCursor(win::CWnd* wnd, win::UINT hitTest, win::UINT message)
{
    win::CPoint point;
    win::GetCursorPos(&point);
    ScreenToClient(&point);
    // A null cursor hands the message on to the base class; TRUE ends its handling, so the cursor
    // set here stays.
    if (win::HCURSOR cursor = CursorAt(point)) {
        win::SetCursor(cursor);
        return TRUE;
    }
    return CChatTabPage::OnSetCursor(wnd, hitTest, message);
}

void CBroadcastTabPage::OnLButtonUp(win::UINT flags, win::CPoint point)
{
    CChatTabPage::OnLButtonUp(flags, point);
    if (!site.IsConnected())
        return;
    if (listingFavourites) {
        const int line = BulletAt(point);
        if (line >= 0)
            site.OpenUrlExternal(bullets[size_t(line)].address);
        return;
    }
    std::string url;
    if (Within(imageWnd, point))
        url = graphicUrl;
    else if (Within(textWnd, point))
        url = linkUrl;
    // Addresses come from the server: only web pages open, the suite's own links are parsed.
    if (!url.empty())
        FollowAddress(
            url, [&](const std::string& address) { site.OpenUrlInView(address); }, site.LinkParsers());
    // Depends on the identifier alone: a click on a broadcast counts even where no address was
    // followed.
    if (identifier != 0)
        site.ReportClick(identifier);
}

void CBroadcastTabPage::PlaceInHost()
{
    if (host)
        host->SetPageAreaRect(this);
    else
        Layout();
}

void CBroadcastTabPage::MoveToRect(const win::RECT& rect)
{
    CChatTabPage::MoveToRect(rect);
    Layout();
}

void CBroadcastTabPage::OnSize(win::UINT type, int cx, int cy)
{
    CChatTabPage::OnSize(type, cx, cy);
    Layout();
}

void CBroadcastTabPage::Layout()
{
    // Size messages can arrive while the dialog is still being created, before its child windows
    // exist.
    if (!GetSafeHwnd() || !imageWnd.GetSafeHwnd() || !textWnd.GetSafeHwnd())
        return;
    win::CRect client;
    GetClientRect(&client);
    const win::SIZE image = imageWnd.HomeSize();
    // The Make Tab button only while torn off and where it fits below the picture.
    win::CWnd* makeTab = GetDlgItem(kMakeTabButton);
    int bottom = client.bottom;
    if (makeTab) {
        win::CRect button;
        makeTab->GetWindowRect(&button);
        const int buttonHeight = button.Height();
        // With a picture 200 high and a button 23 high the page must be more than 231 high.
        const bool room = client.Height() > image.cy + buttonHeight + 8;
        if (exploded && room) {
            makeTab->SetWindowPos(nullptr, client.right - button.Width() - 4,
                                  client.bottom - buttonHeight - 4, 0, 0,
                                  win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
            makeTab->ShowWindow(win::SW_SHOW);
            // The button stands 4 pixels above the page's edge, and another 4 separate it from the
            // text.
            bottom = client.bottom - buttonHeight - 8;
        } else {
            makeTab->ShowWindow(win::SW_HIDE);
        }
    }
    // The picture at the top left; the text beside it while the page is wide enough, else below.
    const int pictureWidth = std::min(int(image.cx), client.Width());
    // The bottom is negative when the page is very low; a window height must not be.
    const int pictureHeight = std::min(int(image.cy), std::max(bottom, 0));
    imageWnd.SetWindowPos(nullptr, 0, 0, pictureWidth, pictureHeight,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::CRect textRect(pictureWidth, 0, client.right, bottom);
    // With a picture 200 wide, a page of 500 leaves 300 beside it and the text goes there; a page
    // of 350 leaves only 150, less than the picture's width, so the text goes below.
    if (textRect.Width() < pictureWidth)
        textRect = win::CRect(0, pictureHeight, client.right, bottom);
    if (textRect.bottom < textRect.top)
        textRect.bottom = textRect.top;
    textWnd.SetWindowPos(nullptr, textRect.left, textRect.top, textRect.Width(), textRect.Height(),
                         win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // Bullet lists carry no time. A change makes the text window lay out its lines again, within
    // the size just given.
    textWnd.ShowStamp(!listingFavourites);
}
