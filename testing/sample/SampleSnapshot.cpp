/*
 * Redraws a window with its frame and children at once, then finds it among the visible top-level
 * windows and writes its surface as a PNG.
 */
#include "testing/sample/SampleSnapshot.h"

#include "platform/gdi/Png.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"

using namespace win;

bool SaveWindowPicture(HWND hWnd, const std::string& path)
{
    RedrawWindow(hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (const wm::TopLevelView& view : wm::VisibleTopLevels())
        if (view.hwnd == hWnd && view.surface)
            return gdi::SavePng(*view.surface, path);
    return false;
}
