// The static control: text (left, centred, right, without word wrap, simple), filled
// rectangles, frames, etched lines and frames, pictures (icon, bitmap) and owner-drawn ones.

#include "platform/controls/ControlImage.h"
#include "platform/controls/ControlSupport.h"

namespace win::controls {
namespace {

// The system colour of the black, grey and white rectangles and frames.
int ShadeColour(DWORD type)
{
    switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return COLOR_3DDKSHADOW;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
        return COLOR_3DSHADOW;
    default:
        return COLOR_3DHIGHLIGHT;
    }
}

// The kind of picture the style shows; -1 for statics without one.
int PictureKind(DWORD style)
{
    DWORD type = style & SS_TYPEMASK;
    return type == SS_ICON ? int(IMAGE_ICON) : type == SS_BITMAP ? int(IMAGE_BITMAP) : -1;
}

// The picture lives in the state word; the static takes the picture's size.
LRESULT SetStaticPicture(HWND hwnd, WPARAM kind, HANDLE image)
{
    // The kind must match the style: STM_SETICON sent to an SS_BITMAP static answers 0 and leaves
    // the stored picture and the size alone. PictureKind gives -1 for a static without pictures
    // because 0 is IMAGE_BITMAP and would count as a match.
    if (PictureKind(StyleOf(hwnd)) != int(kind))
        return 0;
    // The old handle is read before the new one overwrites it, and it goes back to the sender.
    // Nothing here frees either picture.
    auto old = State(hwnd);
    SetState(hwnd, reinterpret_cast<LONG_PTR>(image));
    // Without a positive width and height the window keeps its present size. SWP_NOMOVE makes the
    // 0, 0 position ignored, so the top-left corner stays put.
    SIZE size = ImageSize(kind, image);
    if (size.cx > 0 && size.cy > 0)
        SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

void PaintText(HWND hwnd, HDC hdc, DWORD style, const RECT& rc)
{
    DWORD type = style & SS_TYPEMASK;
    // SS_LEFT keeps this default. SS_LEFTNOWORDWRAP drops DT_WORDBREAK, so long lines are clipped
    // while line breaks in the text still count; SS_SIMPLE puts everything on one line and leaves
    // tabs unexpanded.
    UINT format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
    if (type == SS_CENTER)
        format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    else if (type == SS_RIGHT)
        format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    else if (type == SS_LEFTNOWORDWRAP)
        format = DT_LEFT | DT_EXPANDTABS;
    else if (type == SS_SIMPLE)
        format = DT_LEFT | DT_SINGLELINE;
    // Without this flag DrawText takes "&" as a mnemonic mark: "&Name" appears as Name with its N
    // underlined.
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    std::string text = TextOf(hwnd);
    RECT textRect = rc;
    SetBkMode(hdc, TRANSPARENT);
    // Paint has already called ParentColours, so for a disabled static this grey is the last text
    // colour set before the drawing.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(hdc, text.c_str(), int(text.size()), &textRect, format);
}

// Draws by the style's type, then lays the optional sunken edge on top. The control's font is
// selected for the whole of it and the old one put back at the end, since the context belongs to
// PaintWith.
void Paint(HWND hwnd, HDC hdc)
{
    DWORD style = StyleOf(hwnd);
    DWORD type = style & SS_TYPEMASK;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    HBRUSH background = ParentColours(hwnd, hdc, WM_CTLCOLORSTATIC);
    switch (type) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        FillRect(hdc, &rc, background);
        PaintText(hwnd, hdc, style, rc);
        break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(hdc, &rc, GetSysColorBrush(ShadeColour(type)));
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(hdc, &rc, GetSysColorBrush(ShadeColour(type)));
        break;
    case SS_ETCHEDHORZ: {
        RECT line = rc;
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
        break;
    }
    case SS_ETCHEDVERT: {
        RECT line = rc;
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
        break;
    }
    case SS_ETCHEDFRAME: {
        RECT frame = rc;
        DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
        break;
    }
    // Nothing is filled here and WM_ERASEBKGND erases nothing, so the parent has to paint the
    // whole of rcItem, background included.
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_STATIC;
        dis.CtlID = UINT(GetDlgCtrlID(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        if (!IsWindowEnabled(hwnd))
            dis.itemState = ODS_DISABLED;
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        if (HWND parent = GetParent(hwnd))
            SendMessage(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
        break;
    }
    case SS_ICON:
    case SS_BITMAP:
        FillRect(hdc, &rc, background);
        // The picture is drawn from the client corner, not centred; SetStaticPicture has normally
        // sized the window to fit it.
        DrawImage(hdc, WPARAM(PictureKind(style)), reinterpret_cast<HANDLE>(State(hwnd)), 0, 0);
        break;
    default:
        FillRect(hdc, &rc, background);
        break;
    }
    // SS_SUNKEN is a separate style bit that combines with each type, so the edge is drawn last,
    // over the contents.
    if (style & SS_SUNKEN) {
        RECT edge = rc;
        DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
    SelectObject(hdc, oldFont);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // Clicks pass through unless the parent asked to hear of them.
        if (!(StyleOf(hwnd) & SS_NOTIFY))
            return HTTRANSPARENT;
        // With SS_NOTIFY the default hit test runs, and the button message then reaches this
        // window.
        break;
    case WM_LBUTTONDOWN:
        if (StyleOf(hwnd) & SS_NOTIFY)
            Notify(hwnd, STN_CLICKED);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Paint(hwnd, hdc); });
    case WM_SETTEXT: {
        // DefWindowProc stores the new text first; the repaint then reads it back through TextOf.
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case STM_SETIMAGE:
        return SetStaticPicture(hwnd, wParam, reinterpret_cast<HANDLE>(lParam));
    case STM_SETICON:
        // STM_SETICON carries the handle in wParam and implies the kind, where STM_SETIMAGE has
        // the kind in wParam and the handle in lParam.
        return SetStaticPicture(hwnd, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETIMAGE:
        return PictureKind(StyleOf(hwnd)) == int(wParam) ? State(hwnd) : 0;
    case STM_GETICON:
        return PictureKind(StyleOf(hwnd)) == int(IMAGE_ICON) ? State(hwnd) : 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace win::controls
