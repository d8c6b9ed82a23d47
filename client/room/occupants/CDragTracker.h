#pragma once
// Runs the drag of an occupant window: while the left button is held, a 3-pixel dotted outline of
// the window follows the pointer across the screen, drawn by exclusive-or on the screen context so
// that drawing it again erases it; the cursor tells whether and how the window may be dropped
// there, and the release drops it through the window's own IsDropPoint and PerformDrop. Desktop
// updates are held while the outline is up. End restores capture, outline, cursor and the update
// lock on every way out of a drag. The process priority is left alone: raising it needs
// privileges here, and the outline is exact without it.
//
// Each occupant window owns one; it never makes a window of its own.

#include "platform/framework/CRect.h"
#include "platform/user/wm/WinUserWm.h"

#include <optional>

class CZxWnd;

class CDragTracker
{
public:
    // The cursors of the four drop kinds in the resource library.
    static constexpr win::WORD kDropKindCursors[4] = {262, 261, 260, 442};
    // A move shorter than this on both axes does not start the outline.
    static constexpr int kStartDistance = 3;

    // Loads the cursors; one missing from the resources shows the system arrow.
    explicit CDragTracker(CZxWnd* owner);
    // A drag still running ends.
    ~CDragTracker();
    CDragTracker(const CDragTracker&) = delete;
    CDragTracker& operator=(const CDragTracker&) = delete;

    // Client coordinates of the owner throughout.
    void Begin(int x, int y);
    void Move(int x, int y);
    void Drop(int x, int y);
    void End();
    bool IsDragging() const { return dragging; }

    // The cursor shown over a point of that drop kind (the arrow outside 0 to 3).
    win::HCURSOR CursorForKind(int kind) const;

    CZxWnd* owner;
    int startX = 0;
    int startY = 0;
    win::CRect dragRect;
    std::optional<win::CRect> outline; // the outline now on the screen
    bool captured = false;
    bool dragging = false;
    bool notMoved = false;
    win::HCURSOR noCursor = nullptr;
    win::HCURSOR arrowCursor = nullptr;
    win::HCURSOR kindCursors[4] = {};
    win::HCURSOR lastCursor = nullptr;

private:
    bool OwnerExists() const;
    void EraseOutline();
    // Three focus rectangles, each a pixel inside the last, on the screen context.
    static void DrawOutline(const win::CRect& rect);

    bool m_locked = false; // this drag holds the desktop's update lock
};
