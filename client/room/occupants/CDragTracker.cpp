/*
 * Carries a drag from press to release: Begin fixes the outline's size and takes the capture, Move
 * redraws the outline where the owner allows a drop, and Drop ends the drag before the owner
 * performs it. The outline field mirrors what is on the screen, since only the same rectangle
 * drawn again removes it.
 */
#include "client/room/occupants/CDragTracker.h"

#include "client/room/occupants/CZxWnd.h"
#include "client/room/occupants/IOccupantSite.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"

#include <cstdlib>

CDragTracker::CDragTracker(CZxWnd* ownerWnd) : owner(ownerWnd)
{
    noCursor = win::LoadCursor(nullptr, win::IDC_NO);
    arrowCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    for (int kind = 0; kind < 4; ++kind)
        kindCursors[kind] =
            win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(kDropKindCursors[kind]));
}

CDragTracker::~CDragTracker()
{
    if (dragging)
        End();
}

bool CDragTracker::OwnerExists() const
{
    return owner && owner->m_hWnd && win::IsWindow(owner->m_hWnd);
}

win::HCURSOR CDragTracker::CursorForKind(int kind) const
{
    // The arrow also replaces a cursor that failed to load, because setting a null cursor would
    // hide the pointer.
    if (kind < 0 || kind > 3 || !kindCursors[kind])
        return arrowCursor;
    return kindCursors[kind];
}

void CDragTracker::Begin(int x, int y)
{
    if (!OwnerExists())
        return;
    startX = x;
    startY = y;
    // With the capture, moves and the release reach the owner even outside its window.
    owner->SetCapture();
    captured = true;
    owner->GetWindowRect(&dragRect);
    // The tour leader drags the whole tour: its window is the own avatar's parent.
    if (owner->IsMyselfWnd() && owner->occupants.LeadsTour())
        if (win::CWnd* tour = owner->GetParent())
            tour->GetWindowRect(&dragRect);
    lastCursor = nullptr;
    dragging = true;
    notMoved = true;
    // The view is brought up to date before the desktop's updates are held, so the outline is
    // drawn over what the view really shows.
    if (win::CWnd* view = owner->occupants.GetPlaceView(); view && win::IsWindow(view->m_hWnd))
        view->UpdateWindow();
    // Only one window can be locked at a time, so this may fail; End then must not lift a lock
    // that another holder has.
    m_locked = win::LockWindowUpdate(win::GetDesktopWindow()) != FALSE;
}

void CDragTracker::Move(int x, int y)
{
    if (!dragging || !OwnerExists())
        return;
    // Pressed at (10, 10), a move to (12, 12) does nothing and one to (13, 10) starts the outline.
    // After that the distance is not tested again.
    if (notMoved) {
        if (std::abs(x - startX) < kStartDistance && std::abs(y - startY) < kStartDistance)
            return;
        notMoved = false;
    }
    EraseOutline();
    win::POINT at{x, y};
    owner->ClientToScreen(&at);
    int kind = 0;
    if (owner->IsDropPoint(at.x, at.y, kind)) {
        // Only the size of dragRect counts; the outline's top left corner sits at the pointer.
        const win::CRect rect(at.x, at.y, at.x + dragRect.Width(), at.y + dragRect.Height());
        const win::HCURSOR cursor = CursorForKind(kind);
        if (cursor != lastCursor) {
            win::SetCursor(cursor);
            lastCursor = cursor;
        }
        DrawOutline(rect);
        outline = rect;
    } else {
        // Forgotten so that the next allowed point sets its cursor again.
        lastCursor = nullptr;
        win::SetCursor(noCursor);
    }
}

void CDragTracker::Drop(int x, int y)
{
    End();
    if (!OwnerExists())
        return;
    win::POINT at{x, y};
    owner->ClientToScreen(&at);
    // The drop may end the owner and this tracker with it: what is needed after it is copied.
    const win::POINT start{startX, startY};
    int kind = 0;
    // The cursor is shifted by the press offset: pressed at (5, 7) and dropped at screen (300,
    // 200), it goes to (305, 207).
    if (owner->IsDropPoint(at.x, at.y, kind) && owner->PerformDrop(at.x, at.y))
        win::SetCursorPos(start.x + at.x, start.y + at.y);
}

void CDragTracker::End()
{
    dragging = false;
    if (captured && OwnerExists() && win::GetCapture() == owner->m_hWnd)
        win::ReleaseCapture();
    captured = false;
    // Erased before updates resume: if the view repainted first, the second drawing would leave a
    // new outline.
    EraseOutline();
    win::SetCursor(arrowCursor);
    if (m_locked)
        win::LockWindowUpdate(nullptr);
    m_locked = false;
}

void CDragTracker::EraseOutline()
{
    if (!outline)
        return;
    DrawOutline(*outline);
    outline.reset();
}

void CDragTracker::DrawOutline(const win::CRect& rect)
{
    win::HDC screen = win::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!screen)
        return;
    win::CRect r = rect;
    for (int i = 0; i < 3; ++i) {
        win::DrawFocusRect(screen, &r);
        r.DeflateRect(1, 1);
    }
    win::DeleteDC(screen);
}
