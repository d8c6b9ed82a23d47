#pragma once
// What the window layout reads and moves in the chat window: its client size, the bars above and
// below the panes, the tab host's side pane, the two splitters (the outer one splitting the left
// column from the people area, the inner one splitting the page row from the chat row) and the
// window's own placement; and the application's current layout mode.

#include "platform/base/WinTypes.h"

class IWindowLayoutHost
{
public:
    virtual ~IWindowLayoutHost() = default;

    // 0 Classic, 1 Browser Only, 2 Avatars Only, 3 Text Only.
    virtual int GetLayoutMode() = 0;

    virtual win::SIZE GetClientSize() = 0;
    virtual int GetTopBarHeight() = 0;
    virtual int GetStatusBarHeight() = 0;

    // The tab host's side pane (an auditorium row window), when it has one.
    virtual bool HasSidePane() = 0;
    virtual bool IsSidePaneVisible() = 0;
    virtual int GetSidePaneHeight() = 0;
    virtual void SetSidePaneWidth(int width) = 0;

    virtual void SetSplitterColumns(int left, int right) = 0;
    virtual void SetSplitterRows(int page, int chat) = 0;
    // Moves the outer splitter (no z-order change, no activation) and lets both recalculate.
    virtual void PlaceSplitters(int x, int y, int width, int height) = 0;

    // Screen rectangles of the chat window and of the place's view.
    virtual win::RECT GetWindowScreenRect() = 0;
    virtual win::RECT GetPageScreenRect() = 0;
    virtual bool IsMaximised() = 0;
    virtual void ShowMaximised() = 0;
};
