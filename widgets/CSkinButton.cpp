/*
 * Paints an owner-drawn button with a flat fill, an optional picture and up to two pieces of text.
 * The setters only store values and ask for a repaint; DrawItem later passes DrawFace to
 * DrawSkinnedItem, which calls it with the button's state. The picture is loaded again for each
 * drawing, so the object holds only picture ids. The host knows the button from construction to
 * destruction.
 */
#include "widgets/CSkinButton.h"

#include "widgets/DrawButtonBorder.h"
#include "widgets/IWidgetHost.h"
#include "widgets/RoomPictures.h"

#include <algorithm>

namespace {

constexpr int kSkinPictureMargin = 4;
constexpr int kSkinTextInset = 3;
constexpr char kSkinSeparator = '@';

win::SIZE SkinTextExtent(win::HDC dc, const std::string& text)
{
    win::SIZE size{0, 0};
    if (!text.empty())
        win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    return size;
}

void SkinTextAt(win::HDC dc, const std::string& text, int x, int y, const win::RECT& area, win::COLORREF color)
{
    if (text.empty())
        return;
    // The position sets the left and top, the area the right and bottom, so a text that is too
    // long is cut at the right inset.
    win::RECT r{x, y, area.right, area.bottom};
    win::SetTextColor(dc, color);
    win::DrawText(dc, text.c_str(), int(text.size()), &r, win::DT_LEFT | win::DT_TOP | win::DT_SINGLELINE |
                                                               win::DT_NOPREFIX);
}

} // namespace

CSkinButton::CSkinButton(IWidgetHost& host) : m_host(host)
{
    m_host.AddWindow(this);
}

CSkinButton::CSkinButton() : CSkinButton(WidgetHost()) {}

CSkinButton::~CSkinButton()
{
    m_host.RemoveWindow(this);
}

void CSkinButton::SetBitmaps(int picture, int disabledPicture, win::COLORREF fill, win::COLORREF edge)
{
    pictureId = picture;
    // A disabled picture of 0 means that the normal picture serves both states.
    disabledPictureId = disabledPicture == 0 ? picture : disabledPicture;
    fillColor = fill;
    edgeColor = edge;
    RepaintErasing();
}

void CSkinButton::ShowPicture(win::BOOL show)
{
    // Turning the picture on needs a positive id, so SetBitmaps has to come before it. SetBitmaps
    // does not turn it on by itself.
    showPicture = (show && pictureId > 0) ? 1 : 0;
    RepaintErasing();
}

void CSkinButton::SetFillColor(win::COLORREF color)
{
    fillColor = color;
    RepaintErasing();
}

void CSkinButton::SetEdgeColor(win::COLORREF color)
{
    edgeColor = color;
    RepaintErasing();
}

void CSkinButton::RepaintErasing()
{
    // Before the window exists the values are only stored, and the first drawing uses them.
    if (m_hWnd)
        Invalidate(TRUE);
}

CSkinButton::SplitText CSkinButton::SplitAtSeparator(const std::string& text)
{
    // Only the first separator counts: "A@B@C" gives "A" and "B@C". Without one, the whole text is
    // the left part.
    const size_t at = text.find(kSkinSeparator);
    if (at == std::string::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

void CSkinButton::DrawItem(win::DRAWITEMSTRUCT* dis)
{
    DrawSkinnedItem(*dis, edgeColor, [this](win::HDC dc, const win::RECT& item, bool pressed, bool disabled) {
        DrawFace(dc, item, pressed, disabled);
    });
}

void CSkinButton::DrawFace(win::HDC dc, const win::RECT& R, bool pressed, bool disabled)
{
    std::unique_ptr<CDib> picture;
    win::SIZE pictureSize{0, 0};
    int m = 0;
    if (showPicture) {
        picture = CreateFromResourceId(win::WORD(disabled ? disabledPictureId : pictureId));
        picture->SetTransparentColor(true, m_host.GetButtonTransparentColor());
        pictureSize = GetPictureSize(picture.get());
        m = picture->IsEmpty() ? 0 : kSkinPictureMargin; // a picture that did not load takes no room
    }

    win::HBRUSH fill = win::CreateSolidBrush(fillColor);
    win::FillRect(dc, &R, fill);
    win::DeleteObject(fill);
    win::SetBkMode(dc, win::TRANSPARENT);
    win::RECT textArea = R;
    win::InflateRect(&textArea, -kSkinTextInset, -kSkinTextInset);

    const SplitText texts = SplitAtSeparator(GetWindowText());
    const win::SIZE e1 = SkinTextExtent(dc, texts.left), e2 = SkinTextExtent(dc, texts.right);
    // Picture, its two margins and both texts are centred as one group, with x1 left free on
    // either side. In a width of 100, with a 16 pixel picture, margins of 4 and texts of 20 and
    // 10, x1 is 42 / 2 = 21 + 2 = 23 from (100 - 8 - 16 - 10 - 20) / 2, and x2 is 100 - 23 - 10 =
    // 67.
    const int x1 = (R.right - 2 * m - pictureSize.cx - e2.cx - e1.cx - R.left) / 2;
    const int x2 = R.right - x1 - e2.cx - R.left;
    // Both texts share one top, taken from the taller, so they stay on one line.
    const int y = (R.bottom - R.top - std::max(e1.cy, e2.cy)) / 2;

    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    if (pressed) {
        // One pixel right and down makes the face look pushed in; the picture moves by the same
        // step below.
        SkinTextAt(dc, texts.left, x1 + 1, y + 1, textArea, text);
        SkinTextAt(dc, texts.right, x2 + 1, y + 1, textArea, text);
    } else if (disabled) {
        // Embossed: a white copy one pixel below right, the shadow colour over it.
        const win::COLORREF white = win::RGB(255, 255, 255), shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
        SkinTextAt(dc, texts.left, x1 + 1, y + 1, textArea, white);
        SkinTextAt(dc, texts.left, x1, y, textArea, shadow);
        SkinTextAt(dc, texts.right, x2 + 1, y + 1, textArea, white);
        SkinTextAt(dc, texts.right, x2, y, textArea, shadow);
    } else {
        SkinTextAt(dc, texts.left, x1, y, textArea, text);
        SkinTextAt(dc, texts.right, x2, y, textArea, text);
    }

    if (picture && !picture->IsEmpty()) {
        int left = (R.right - pictureSize.cx - R.left) / 2;
        // The picture follows the left text, stands before a lone right text, or is centred when
        // there is no text. In a layout with x1 = 23, a left text of 20 and a margin of 4, it
        // starts at 47; 16 pixels and a margin later comes the right text at 67.
        if (!texts.left.empty())
            left = x1 + m + e1.cx;
        else if (!texts.right.empty())
            left = x2 - m - pictureSize.cx;
        int top = (R.bottom - R.top - pictureSize.cy) / 2;
        if (pressed) {
            ++left;
            ++top;
        }
        picture->Draw(dc, win::RECT{left, top, left + pictureSize.cx, top + pictureSize.cy});
    }

    // Drawn last, so that neither the fill nor the picture covers it.
    DrawButtonBorder(dc, R.left + 1, R.top + 1, R.right - 1, R.bottom - 1, !pressed);
}
