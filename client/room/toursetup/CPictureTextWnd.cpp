/*
 * Shows a picture with two text lines below it in a window sized once, at creation. Create stores
 * the contents, measures the lines and derives the rectangles that painting later uses. OnPaint
 * draws the picture first and then calls the virtual DrawTexts, so a derived class can replace the
 * text alone. Changing the picture later does not lay the window out again.
 */
#include "client/room/toursetup/CPictureTextWnd.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"

#include <algorithm>

namespace {

// A COLORREF holds blue in its high byte and red in its low one.
constexpr win::COLORREF kSelectedBack = 0xFF0000; // blue
constexpr win::COLORREF kSelectedText = 0xFFFFFF;
constexpr win::COLORREF kLightBack = 0xFFFFFF;
constexpr win::COLORREF kText = 0x000000;

// The two window classes, registered on first use: white, or light grey drawing with the parent's
// context.
win::LPCSTR WindowClass(bool lightBackground)
{
    constexpr win::UINT styles = win::CS_HREDRAW | win::CS_VREDRAW | win::CS_DBLCLKS;
    static const win::LPCSTR white =
        win::AfxRegisterWndClass(styles, win::LoadCursor(nullptr, win::IDC_ARROW),
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    static const win::LPCSTR light =
        win::AfxRegisterWndClass(styles | win::CS_PARENTDC, win::LoadCursor(nullptr, win::IDC_ARROW),
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
    return lightBackground ? light : white;
}

} // namespace

CPictureTextWnd::CPictureTextWnd(int width, int height, IOccupantSite& occupants, IRoomApp& app)
    : CZxWnd(occupants, app), pictureWidth(width), pictureHeight(height)
{
}

win::BOOL CPictureTextWnd::Create(win::CWnd* parent, int x, int y, const CDib* source, bool light,
                                  const std::string& first, const std::string& second)
{
    firstLine = first;
    secondLine = second;
    if (source)
        picture = *source;
    else
        picture.Clear();
    // Must follow the assignment of the picture, whose size it reads. If just one of the two is 0,
    // both stay as given.
    if (pictureWidth == 0 && pictureHeight == 0) {
        pictureWidth = picture.GetWidth();
        pictureHeight = picture.GetHeight();
    }
    lightBackground = light;

    win::CDC measure;
    measure.CreateCompatibleDC(nullptr);
    // DrawTexts selects the same font; with another one the text would no longer fit the
    // rectangles measured here.
    measure.SelectStockObject(win::ANSI_VAR_FONT);
    const win::CSize firstSize = measure.GetTextExtent(firstLine);
    const win::CSize secondSize = measure.GetTextExtent(secondLine);
    const int width = std::max({firstSize.cx, secondSize.cx, win::LONG(pictureWidth)});
    lineHeight = firstSize.cy;
    const int height = pictureHeight + firstSize.cy + secondSize.cy;
    firstLineRect = win::CRect(0, pictureHeight, width, pictureHeight + lineHeight);
    secondLineRect = win::CRect(0, pictureHeight + lineHeight, width, pictureHeight + 2 * lineHeight);

    return CreateEx(0, WindowClass(lightBackground), "", win::WS_CHILD | win::WS_VISIBLE, x, y, width, height,
                    parent ? parent->m_hWnd : nullptr, nullptr);
}

void CPictureTextWnd::SetPictureFile(const std::string& fileName)
{
    CDib loaded;
    if (!loaded.LoadFile(fileName))
        return;
    // The window and the picture's rectangle keep their size, so the new picture is drawn into the
    // old area. Create replaces the picture, so a file set before it is lost.
    picture = loaded;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW);
}

void CPictureTextWnd::OnPaint()
{
    {
        // The block ends painting before DrawTexts opens a device context of its own. The palette
        // scope is declared after the context and so ends first, while the context still exists.
        win::CPaintDC dc(this);
        AppPaletteScope palette(dc);
        if (!picture.IsEmpty())
            picture.Draw(dc, win::RECT{0, 0, pictureWidth, pictureHeight});
    }
    DrawTexts();
}

void CPictureTextWnd::DrawTexts()
{
    if (firstLine.empty())
        return;
    win::CClientDC dc(this);
    dc.SelectStockObject(win::ANSI_VAR_FONT);
    if (selected) {
        dc.SetBkColor(kSelectedBack);
        dc.SetTextColor(kSelectedText);
    } else {
        dc.SetBkColor(lightBackground ? kLightBack : ::GetColor(0));
        dc.SetTextColor(kText);
    }
    // ETO_OPAQUE fills the whole rectangle, so the highlight spans the window's width and covers
    // what was drawn there before. An empty second line leaves its rectangle untouched.
    for (const auto& [line, rect] : {std::pair{&firstLine, &firstLineRect}, {&secondLine, &secondLineRect}})
        if (!line->empty())
            dc.ExtTextOut(rect->left, rect->top, win::ETO_OPAQUE | win::ETO_CLIPPED, rect, *line);
}
