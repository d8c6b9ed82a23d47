/*
 * Arranges row windows from left to right along the bar and paints the separators between them. A
 * layout starts in OnSizeParent, OnRowLayout or ShowNextInPlace and ends in LayOut, which sends
 * each current row a RowLayoutRecord and reads back the width and height it took. LayOut also
 * stores the separator positions that OnPaint draws later. places owns the rings of slots, and
 * lookup leads from a row window to the index of its place.
 */
#include "client/room/tabrows/CTabRowBar.h"

#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabrows/CTabRowBase.h"
#include "client/room/tabrows/RowLayoutRecord.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/FrameworkMessages.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/StripLines.h"

#include <algorithm>

namespace {

// Between two places: the separator's two pixels.
constexpr int kSeparatorWidth = 2;

} // namespace

const win::MessageMap* CTabRowBar::GetMessageMap() const
{
    static const win::MessageMap map(win::CWnd::GetMessageMap(),
                                     {
                                         win::MapMessage(win::WM_SIZEPARENT, &CTabRowBar::OnSizeParent),
                                         win::MapMessage(WM_ROWLAYOUT, &CTabRowBar::OnRowLayout),
                                     });
    return &map;
}

CTabRowBar::~CTabRowBar()
{
    for (CRowSlot* first : places) {
        // The walk ends on returning to the first slot, which must therefore be deleted last; next
        // is read before its slot goes. Slots hold window handles, so no row is destroyed here.
        for (CRowSlot* slot = first->next; slot != first;) {
            CRowSlot* next = slot->next;
            delete slot;
            slot = next;
        }
        delete first;
    }
    places.clear();
    lookup.clear();
    m_app.RemoveWindow(this);
}

win::BOOL CTabRowBar::Create(win::CWnd* parent)
{
    if (!CreateEx(0, CTabRowBase::RowWindowClass(), nullptr,
                  win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN, win::CRect(), parent, 0))
        return FALSE;
    m_app.AddWindow(this);
    return TRUE;
}

int CTabRowBar::AddRow(win::CWnd* row)
{
    row->SetParent(this);
    win::CRect window;
    row->GetWindowRect(&window);
    barHeight = window.Height();
    auto* slot = new CRowSlot;
    slot->window = row->m_hWnd;
    places.push_back(slot);
    lookup.emplace_back(row->m_hWnd, int(places.size()) - 1);
    return 1;
}

CRowSlot* CTabRowBar::FindPlace(win::HWND row) const
{
    // The lookup gives a place, not a slot: after ShowNextInPlace the answer is the slot now shown
    // there, whose window may be another one.
    for (const auto& [window, place] : lookup)
        if (window == row)
            return places[size_t(place)];
    return nullptr;
}

void CTabRowBar::SetRightAligned(win::CWnd* row)
{
    if (CRowSlot* slot = FindPlace(row->m_hWnd))
        slot->rightAligned = true;
}

void CTabRowBar::ShowNextInPlace(int place)
{
    if (place < 0 || size_t(place) >= places.size() || places[size_t(place)]->next == places[size_t(place)])
        return;
    CRowSlot* current = places[size_t(place)];
    // A row hides itself through its own operation, which also drops its tooltip and capture.
    auto show = [](win::HWND window, int command) {
        if (auto* row = dynamic_cast<CTabRowBase*>(win::CWnd::FromHandlePermanent(window)))
            row->ShowWindow(command);
        else
            win::ShowWindow(window, command);
    };
    show(current->window, win::SW_HIDE);
    places[size_t(place)] = current->next;
    // Shown before the layout: a hidden row takes no place, and would come up where it was.
    show(current->next->window, win::SW_SHOW);
    // Only the rows are laid out again, within the bar's present client area; the bar keeps its
    // size.
    win::CRect client;
    GetClientRect(&client);
    LayOut(client);
}

int CTabRowBar::PlaceRow(win::HWND row, RowLayoutRecord& record)
{
    win::SendMessage(row, WM_ROWLAYOUT, 0, reinterpret_cast<win::LPARAM>(&record));
    return record.height;
}

int CTabRowBar::LayOut(const win::RECT& area)
{
    int left = area.left, right = area.right, height = 0;
    size_t count = places.size();
    // Right alignment counts for the last place alone. In an area from 0 to 800, a right-aligned
    // row 200 wide takes 600-800 and leaves 598 as the right limit for the others, with the
    // separator's two pixels between.
    if (count > 0 && places.back()->rightAligned) {
        RowLayoutRecord record{area.left, area.top, right, area.bottom};
        record.rightAligned = 1;
        height = std::max(height, PlaceRow(places.back()->window, record));
        right -= record.width + kSeparatorWidth;
        --count;
    }
    for (size_t i = 0; i < count; ++i) {
        RowLayoutRecord record{left, area.top, right, area.bottom};
        // The last of the remaining rows may fill what is left. After a first row 100 wide, its
        // separator stands at 100 and the next row starts at 102.
        record.isLast = i + 1 == count;
        height = std::max(height, PlaceRow(places[i]->window, record));
        left += record.width;
        places[i]->separatorX = left;
        left += kSeparatorWidth;
    }
    return height;
}

void CTabRowBar::LayOutAndSize(const win::RECT& area, win::AFX_SIZEPARENTPARAMS* layout)
{
    // The height only grows: a layout with lower rows keeps the earlier barHeight.
    barHeight = std::max(LayOut(area), barHeight);
    const win::CRect bar(0, 0, area.right - area.left, barHeight);
    // Within a frame layout the move joins the frame's own repositioning; otherwise the bar is
    // sized directly.
    if (layout)
        win::AfxRepositionWindow(layout, m_hWnd, &bar);
    else
        SetWindowPos(nullptr, bar.left, bar.top, bar.Width(), bar.Height(),
                     win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

win::LRESULT CTabRowBar::OnSizeParent(win::WPARAM, win::LPARAM lParam)
{
    auto* layout = reinterpret_cast<win::AFX_SIZEPARENTPARAMS*>(lParam);
    // The bar lies over the top of the frame; the rectangle left to the others stays as it is.
    if (layout && (GetStyle() & win::WS_VISIBLE))
        LayOutAndSize(layout->rect, layout);
    return 0;
}

win::LRESULT CTabRowBar::OnRowLayout(win::WPARAM, win::LPARAM lParam)
{
    auto* record = reinterpret_cast<RowLayoutRecord*>(lParam);
    if (!record)
        return 0;
    LayOutAndSize(win::RECT{record->left, record->top, record->right, record->bottom}, nullptr);
    // The bar reports the full width offered, whatever its rows took.
    record->width = record->right - record->left;
    record->height = barHeight;
    return 0;
}

void CTabRowBar::OnPaint()
{
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc);
    win::CRect client;
    GetClientRect(&client);
    const int top = client.top, bottom = client.bottom;
    // No separator follows the last place. A hidden first row in an area starting at 0 reports
    // width 0, which leaves separatorX at 0 and draws nothing.
    for (size_t i = 0; i + 1 < places.size(); ++i) {
        const int x = places[i]->separatorX;
        if (x == 0)
            continue;
        StrokePolyline(dc, CTabRowBase::MenuLineColor(), {{x, top}, {x, bottom - 1}});
        StrokePolyline(dc, win::RGB(255, 255, 255), {{x + 1, top}, {x + 1, bottom - 2}, {x + 2, bottom - 2}});
        StrokePolyline(dc, win::RGB(0, 0, 0), {{x, bottom - 1}, {x + 2, bottom - 1}});
    }
}
