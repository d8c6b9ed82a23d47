#include "client/room/groups/CRowGroup.h"

#include "client/room/groups/IGroupPlace.h"
#include "client/room/groups/IGroupWindows.h"

CRowGroup::~CRowGroup()
{
    if (!HasWindow())
        return;
    IGroupWindows& windows = Neighbours().windows;
    windows.ReparentOwnWindow(*this);
    // The side pane lets go of the window before it ends.
    windows.RemoveSidePane(*this);
    windows.Destroy(*this);
    setUserData(0);
}

int CRowGroup::CreateWindow()
{
    // A row without its window still takes its members: the seat map shows them.
    if (HasWindow())
        return 1;
    IGroupWindows& windows = Neighbours().windows;
    uintptr_t window = windows.Create(*this, GroupWindowKind::Row, {0, 0}, 0);
    if (!window)
        return 1;
    setUserData(window);
    if (Neighbours().place.ShowMyRow())
        windows.ShowAsSidePane(*this);
    return 1;
}
