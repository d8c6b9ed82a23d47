// Measuring and drawing menus: pop-up menus with check marks, accelerator texts, sub-menu
// arrows, separators and owner-drawn items, and the menu bar of a window.

#include "platform/user/wm/Menu.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win {

using namespace wm;

namespace wm {

namespace {

// Turns menu items into rectangles and paints from them. A layout pass first asks the owner for
// the sizes of owner-drawn items with the state lock released, then takes the lock, measures the
// texts and stores a rectangle in each item. Drawing and hit testing read those stored rectangles,
// so a menu has to be laid out before it is painted or searched. The painters copy the items under
// the lock and draw from the copy, because owner-drawn items send messages to the owner on the
// way.
constexpr int kFrame = 3;        // raised edge and a pixel of menu colour around a pop-up
constexpr int kCheckColumn = 18; // room for the check mark left of the text
constexpr int kArrowColumn = 18; // room for the sub-menu arrow right of the text
constexpr int kAccelGap = 16;
constexpr int kSeparatorHeight = 8;
constexpr int kBarPadding = 7;   // each side of a menu bar item's text

HFONT BoldMenuFont()
{
    static HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                   "MS Sans Serif");
    return font;
}

// DT_CALCRECT fills the rectangle without drawing. A mnemonic's '&' is not counted, so "&File" is
// as wide as "File".
SIZE TextSize(HDC dc, const std::string& text)
{
    if (text.empty())
        return SIZE{0, 0};
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Only the first tab splits: "Copy\tCtrl+C" gives "Copy" and "Ctrl+C". Without a tab, find answers
// npos, so the label is the whole text and the accelerator is empty.
void SplitAccel(const std::string& text, std::string& label, std::string& accel)
{
    size_t tab = text.find('\t');
    label = text.substr(0, tab);
    accel = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// A memory DC that lives for one layout pass. The fonts selected into it are the shared static
// ones and outlive it.
struct Measure
{
    HDC dc;
    Measure()
    {
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, MenuFont());
    }
    ~Measure() { DeleteDC(dc); }
};

// Asks the owner for the sizes of owner-drawn items not measured yet (no lock held).
void MeasureOwnerDrawn(HMENU menu, HWND owner)
{
    // The questions are collected under the lock and sent after it is released, since the owner's
    // handler may call menu functions. Each keeps the item's index rather than a pointer, which a
    // change to the item list could leave dangling.
    std::vector<std::pair<size_t, MEASUREITEMSTRUCT>> asks;
    {
        Lock lock = LockState();
        MenuObject* m = FindMenu(menu);
        if (!m)
            return;
        for (size_t i = 0; i < m->items.size(); ++i) {
            const MenuItem& it = m->items[i];
            if (it.ownerDraw() && !it.measured) {
                MEASUREITEMSTRUCT mis;
                mis.CtlType = ODT_MENU;
                mis.itemID = it.id;
                // Preset, so an owner that leaves the height alone gets a normal menu row.
                mis.itemHeight = UINT(GetSystemMetrics(SM_CYMENU));
                mis.itemData = it.data;
                asks.emplace_back(i, mis);
            }
        }
    }
    for (auto& [i, mis] : asks)
        if (owner)
            SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m)
        return;
    // The owner may have changed or destroyed the menu while it answered, so the menu is looked up
    // again and answers for positions that are gone or no longer owner-drawn are dropped.
    for (auto& [i, mis] : asks) {
        if (i >= m->items.size() || !m->items[i].ownerDraw())
            continue;
        m->items[i].size = SIZE{LONG(mis.itemWidth), LONG(mis.itemHeight)};
        m->items[i].measured = true;
    }
}

// Embossed text is drawn twice, a highlight copy one pixel down and right and then the shadow copy
// over it; the other order would let the highlight cover the text. The colour argument is not used
// in that case.
void DrawItemText(HDC dc, const std::string& text, RECT r, UINT format, COLORREF colour, bool embossed)
{
    if (embossed) {
        RECT shifted = r;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawText(dc, text.c_str(), int(text.size()), &shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    } else {
        SetTextColor(dc, colour);
    }
    DrawText(dc, text.c_str(), int(text.size()), &r, format);
}

// Grayed and disabled stay separate bits for the owner, unlike MenuItem::disabled(), which is true
// for either.
UINT OwnerDrawState(const MenuItem& it, bool selected)
{
    UINT s = 0;
    if (selected)
        s |= ODS_SELECTED;
    if (it.state & MF_GRAYED)
        s |= ODS_GRAYED;
    if (it.state & MF_DISABLED)
        s |= ODS_DISABLED;
    if (it.state & MF_CHECKED)
        s |= ODS_CHECKED;
    if (it.state & MF_DEFAULT)
        s |= ODS_DEFAULT;
    return s;
}

// For a menu, hwndItem carries the menu handle instead of a window. The structure can live on the
// stack because SendMessage returns only after the owner has handled it. Call it without the state
// lock.
void SendDrawItem(HWND owner, HMENU menu, const MenuItem& it, HDC dc, const RECT& r, bool selected)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = it.id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = OwnerDrawState(it, selected);
    dis.hwndItem = reinterpret_cast<HWND>(menu);
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = it.data;
    SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

} // namespace

HFONT MenuFont()
{
    static HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                   VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    return font;
}

// Works in two passes: the first finds each item's size and the width of its column, the second
// places the items once the widths are known. An unknown menu gives a zero size.
SIZE LayoutPopup(HMENU menu, HWND owner)
{
    MeasureOwnerDrawn(menu, owner);
    Measure measure;
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m)
        return SIZE{};
    int itemHeight = GetSystemMetrics(SM_CYMENU);
    // The items from first up to but not including last, with the widest item's width and the sum
    // of the heights.
    struct Column
    {
        size_t first;
        size_t last; // one past
        int width;
        int height;
    };
    std::vector<Column> columns;
    Column col{0, 0, 0, 0};
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        // A break starts a new column at this item; on the first item it is ignored, which avoids
        // an empty column. With five items and a break on item 3, the columns are 0 to 2 and 3 to
        // 4.
        if (i > 0 && (it.type & (MF_MENUBREAK | MF_MENUBARBREAK))) {
            col.last = i;
            columns.push_back(col);
            col = Column{i, i, 0, 0};
        }
        SIZE s;
        if (it.separator()) {
            s = SIZE{0, kSeparatorHeight};
        } else if (it.ownerDraw()) {
            s = SIZE{it.size.cx + GetSystemMetrics(SM_CXMENUCHECK) - 1, it.size.cy};
        } else {
            std::string label, accel;
            SplitAccel(it.text, label, accel);
            // The default item is drawn bold, so it has to be measured bold or its text could
            // outgrow the column.
            SelectObject(measure.dc, (it.state & MF_DEFAULT) ? BoldMenuFont() : MenuFont());
            SIZE l = TextSize(measure.dc, label), a = TextSize(measure.dc, accel);
            // A label of 40 and an accelerator of 30 need 18 + 40 + 16 + 30 + 18 = 122; without
            // the accelerator it is 76.
            s.cx = kCheckColumn + l.cx + (accel.empty() ? 0 : kAccelGap + a.cx) + kArrowColumn;
            s.cy = std::max<LONG>(itemHeight, std::max(l.cy, a.cy) + 4);
        }
        it.size = s;
        col.width = std::max<int>(col.width, s.cx);
        col.height += s.cy;
    }
    col.last = m->items.size();
    columns.push_back(col);
    int x = kFrame, height = 0;
    for (const Column& c : columns) {
        int y = kFrame;
        for (size_t i = c.first; i < c.last; ++i) {
            MenuItem& it = m->items[i];
            // Each item takes the full width of its column, so the pointer hits it anywhere along
            // the row and the highlight spans the column.
            it.rect = RECT{x, y, x + c.width, y + it.size.cy};
            y += it.size.cy;
        }
        x += c.width;
        height = std::max(height, c.height);
    }
    // x already holds the left frame, so one more is added, while the height needs both. Columns
    // of 76 and 60 end at x = 139, which makes the window 142 wide.
    m->popupSize = SIZE{x + kFrame, height + 2 * kFrame};
    // An empty menu still gets a small window, 42 by 8.
    if (m->items.empty())
        m->popupSize = SIZE{2 * kFrame + kCheckColumn + kArrowColumn, 2 * kFrame + 2};
    return m->popupSize;
}

// Fills rows from left to right and answers the height of all rows; a bar without items still
// takes one row. Every row has the standard height, whatever height an owner-drawn item asked for.
int LayoutBar(HMENU menu, HWND owner, int width)
{
    MeasureOwnerDrawn(menu, owner);
    Measure measure;
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m)
        return 0;
    int rowHeight = GetSystemMetrics(SM_CYMENU);
    int x = 0, y = 0;
    size_t rowStart = 0;
    bool rightJustify = false;
    size_t rightFrom = m->items.size();
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (it.type & MF_RIGHTJUSTIFY) {
            rightJustify = true;
            rightFrom = std::min(rightFrom, i);
        }
        int w;
        if (it.ownerDraw())
            w = it.size.cx;
        else if (it.separator())
            w = 0;
        else
            w = TextSize(measure.dc, it.text).cx + 2 * kBarPadding;
        bool breakHere = (it.type & (MF_MENUBREAK | MF_MENUBARBREAK)) && i > rowStart;
        // The i > rowStart test keeps the first item of a row in place, so an item wider than the
        // bar does not leave an empty row above it. In a bar 200 wide, items of 90, 80 and 60 put
        // the third on a new row, as 170 + 60 exceeds 200.
        if ((x + w > width && i > rowStart) || breakHere) {
            x = 0;
            y += rowHeight;
            rowStart = i;
        }
        it.rect = RECT{x, y, x + w, y + rowHeight};
        x += w;
    }
    if (rightJustify) {
        // Items from the first right-justified one on move to the right end of their row.
        int shift = width - x;
        for (size_t i = rightFrom; i < m->items.size() && shift > 0; ++i)
            if (m->items[i].rect.top == y)
                OffsetRect(&m->items[i].rect, shift, 0);
    }
    return y + rowHeight;
}

int MenuBarHeight(HWND hwnd, HMENU menu, int width)
{
    {
        Lock lock = LockState();
        MenuObject* m = FindMenu(menu);
        if (!m)
            return 0;
        m->barOwner = hwnd;
    }
    // Called after the lock is released, because LayoutBar may send WM_MEASUREITEM to the window.
    return LayoutBar(menu, hwnd, std::max(width, 1));
}

int PopupItemAt(HMENU menu, POINT p)
{
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m)
        return -1;
    // PtInRect leaves out the right and bottom edges, so neighbouring items never both match.
    // Separators and disabled items are found too; callers have to sort them out.
    for (size_t i = 0; i < m->items.size(); ++i)
        if (PtInRect(&m->items[i].rect, p))
            return int(i);
    return -1;
}

int BarItemAt(HMENU menu, POINT p)
{
    // Both kinds of menu keep their rectangles in the same field; only the origin of the point
    // differs.
    return PopupItemAt(menu, p);
}

void DrawPopupItems(HMENU menu, HWND owner, HDC dc, const RECT& client, int selected)
{
    std::vector<MenuItem> items;
    {
        Lock lock = LockState();
        MenuObject* m = FindMenu(menu);
        if (!m)
            return;
        items = m->items;
    }
    RECT frame = client;
    // BF_ADJUST shrinks frame to the area inside the edge, which the next call fills.
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& it = items[i];
        RECT r = it.rect;
        bool sel = int(i) == selected && !it.separator();
        if (it.ownerDraw()) {
            SendDrawItem(owner, menu, it, dc, r, sel);
            continue;
        }
        if (it.separator()) {
            // For a separator from 100 to 108, mid is 103: the dark line covers row 103 and the
            // light one row 104, which reads as a groove.
            int mid = r.top + (r.bottom - r.top) / 2 - 1;
            RECT dark{r.left + 1, mid, r.right - 1, mid + 1}, light{r.left + 1, mid + 1, r.right - 1, mid + 2};
            FillRect(dc, &dark, GetSysColorBrush(COLOR_3DSHADOW));
            FillRect(dc, &light, GetSysColorBrush(COLOR_3DHILIGHT));
            continue;
        }
        FillRect(dc, &r, GetSysColorBrush(sel ? COLOR_HIGHLIGHT : COLOR_MENU));
        // A grayed item under the highlight is drawn flat in gray text; elsewhere it is embossed.
        COLORREF colour = GetSysColor(sel ? (it.grayed() ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : COLOR_MENUTEXT);
        bool embossed = it.grayed() && !sel;
        if (it.state & MF_CHECKED) {
            RECT c{r.left, r.top, r.left + kCheckColumn, r.bottom};
            Glyph g = (it.type & MFT_RADIOCHECK) ? Glyph::Bullet : Glyph::Check;
            DrawGlyphIn(dc, c, g, colour, embossed);
        }
        std::string label, accel;
        SplitAccel(it.text, label, accel);
        HGDIOBJ oldFont = SelectObject(dc, (it.state & MF_DEFAULT) ? BoldMenuFont() : MenuFont());
        // Leaves out the same two columns the layout added. An item 122 wide keeps 86 for text,
        // exactly 40 + 16 + 30, so label and accelerator can share the rectangle from opposite
        // ends.
        RECT tr{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
        DrawItemText(dc, label, tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE, colour, embossed);
        if (!accel.empty())
            DrawItemText(dc, accel, tr, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, colour, embossed);
        SelectObject(dc, oldFont);
        if (it.sub) {
            RECT a{r.right - kArrowColumn, r.top, r.right, r.bottom};
            DrawGlyphIn(dc, a, Glyph::SubMenu, colour, embossed);
        }
    }
}

void DrawMenuBarInto(HWND hwnd, HDC dc, const RECT& bar)
{
    HMENU menu;
    std::vector<MenuItem> items;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        menu = w->menu;
        MenuObject* m = FindMenu(menu);
        if (!m)
            return;
        items = m->items;
    }
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    int selected = BarSelection(hwnd);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& it = items[i];
        RECT r = it.rect;
        OffsetRect(&r, bar.left, bar.top);
        // An item wider than the bar is cut at its right end, and its text is centred in what
        // remains.
        if (r.right > bar.right)
            r.right = bar.right;
        // An item looks pressed when the menu loop selects it or when its own state carries the
        // hilite flag.
        bool sel = int(i) == selected || (it.state & MF_HILITE);
        if (it.ownerDraw()) {
            SendDrawItem(hwnd, menu, it, dc, r, sel);
            continue;
        }
        if (it.separator())
            continue;
        RECT tr = r;
        if (sel) {
            RECT e = r;
            DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
            OffsetRect(&tr, 1, 1);
        }
        DrawItemText(dc, it.text, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_MENUTEXT),
                     it.grayed());
    }
    SelectObject(dc, oldFont);
}

} // namespace wm

// The item is given by position. The stored rectangle becomes a screen one by adding the bar's
// corner when the menu is this window's bar, or else the window's client origin. With a null
// window it is returned as stored.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect)
{
    if (!rect)
        return FALSE;
    RECT r;
    {
        Lock lock = LockState();
        MenuObject* m = FindMenu(menu);
        if (!m || item >= m->items.size())
            return FALSE;
        r = m->items[item].rect;
    }
    if (hwnd && GetMenu(hwnd) == menu) {
        NonClientLayout l = ComputeLayout(hwnd);
        RECT w;
        GetWindowRect(hwnd, &w);
        OffsetRect(&r, w.left + l.menuRect.left, w.top + l.menuRect.top);
    } else if (hwnd) {
        POINT o{0, 0};
        ClientToScreen(hwnd, &o);
        OffsetRect(&r, o.x, o.y);
    }
    *rect = r;
    return TRUE;
}

} // namespace win
