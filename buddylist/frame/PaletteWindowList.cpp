/*
 * Holds the pointer to the published window list and repaints the listed windows after a palette
 * change. RealizePaletteAndRepaint realizes the palette first and walks the list only if colours
 * changed. While no list is published, adding, removing and repainting do nothing.
 */
#include "buddylist/frame/PaletteWindowList.h"

#include "picture/CPaletteDib.h"
#include "widgets/AppPaletteScope.h"

#include <algorithm>

namespace {
CPaletteWindowList* g_paletteWindows = nullptr;
}

CPaletteWindowList::CPaletteWindowList()
{
    g_paletteWindows = this;
}

CPaletteWindowList::~CPaletteWindowList()
{
    m_windows.clear();
    // A list constructed later has taken over the pointer and must stay published.
    if (g_paletteWindows == this)
        g_paletteWindows = nullptr;
}

void AddPaletteWindow(win::CWnd* wnd)
{
    if (!g_paletteWindows || !wnd)
        return;
    std::vector<win::CWnd*>& windows = g_paletteWindows->m_windows;
    if (std::find(windows.begin(), windows.end(), wnd) == windows.end())
        windows.push_back(wnd);
}

void RemovePaletteWindow(win::CWnd* wnd)
{
    if (!g_paletteWindows)
        return;
    std::erase(g_paletteWindows->m_windows, wnd);
}

void RepaintPaletteWindows()
{
    if (!g_paletteWindows)
        return;
    // A repaint may make or end windows that join or leave the list: walk a copy.
    const std::vector<win::CWnd*> windows = g_paletteWindows->m_windows;
    for (win::CWnd* wnd : windows) {
        // A listed object may have no window at the moment; it is passed over but stays listed.
        if (!wnd->m_hWnd || !win::IsWindow(wnd->m_hWnd))
            continue;
        wnd->InvalidateRect(nullptr, TRUE);
        wnd->UpdateWindow();
    }
}

void EnsureApplicationPalette()
{
    // The loaded state belongs to the shared palette object, so repeated calls load the picture
    // once.
    if (!CPaletteDib::Application().IsLoaded())
        CPaletteDib::Application().Load(kApplicationPalettePicture);
}

win::UINT RealizePaletteAndRepaint(win::CWnd& wnd, bool background)
{
    const win::UINT changed = RealizeAppPalette(wnd, background);
    if (changed)
        RepaintPaletteWindows();
    return changed;
}
