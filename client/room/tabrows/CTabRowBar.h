#pragma once
// The strip across the top of a frame that places several rows side by side (the toolbar, the
// banner row), each in a place of its own with a thin separator after it; the last place may be
// right-aligned, taking its row's own width at the right end. A place holds a ring of rows that
// take turns (ShowNextInPlace). The bar lays its rows out with WM_ROWLAYOUT whenever the frame
// lays out its bars (WM_SIZEPARENT), without taking anything from the frame's layout rectangle.

#include "client/room/tabrows/CRowSlot.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <utility>
#include <vector>

struct RowLayoutRecord;

class IRoomApp;

class CTabRowBar : public win::CWnd
{
public:
    // The application, whose window list the bar joins, outlives it.
    explicit CTabRowBar(IRoomApp& app) : m_app(app) {}
    // Deletes every slot of every ring and leaves the application's window list.
    ~CTabRowBar() override;

    using win::CWnd::Create;
    // A visible child of the parent that clips its children, of the rows' window class; joins
    // the application's window list.
    win::BOOL Create(win::CWnd* parent);
    // Makes the row a child of the bar in a new place of its own at the right; 1.
    int AddRow(win::CWnd* row);
    // The current slot of the place the row was added to, or null.
    CRowSlot* FindPlace(win::HWND row) const;
    void SetRightAligned(win::CWnd* row);
    // With more than one row in the place's ring: hides the current row and shows the next one of
    // the ring in its place.
    void ShowNextInPlace(int place);

    std::vector<std::pair<win::HWND, int>> lookup; // (row window, place index) per added row
    std::vector<CRowSlot*> places;                 // the current slot of each place, left to right
    int barHeight = 0;

    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    win::LRESULT OnSizeParent(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnRowLayout(win::WPARAM wParam, win::LPARAM lParam);

private:
    IRoomApp& m_app;

    // Places the rows in the area; the strip's height (the tallest row).
    int LayOut(const win::RECT& area);
    // Sends one row its layout record; the height it took.
    static int PlaceRow(win::HWND row, RowLayoutRecord& record);
    // Lays the area out, keeps the larger height and sizes the bar to the area's width.
    void LayOutAndSize(const win::RECT& area, win::AFX_SIZEPARENTPARAMS* layout);
};
