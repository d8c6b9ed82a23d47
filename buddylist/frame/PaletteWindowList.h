#pragma once
// The windows repainted when the application palette is realized again with changed colours.
// The frame owns the one list; its constructor publishes it for the free functions below and its
// destructor empties it and withdraws it. Entries are unique. The frame and every window that
// handles the palette messages realize the palette through RealizePaletteAndRepaint.

#include "platform/framework/CWnd.h"

#include <vector>

// kesto's application palette picture (bitmap 346).
constexpr win::WORD kApplicationPalettePicture = 346;

class CPaletteWindowList
{
public:
    CPaletteWindowList();
    ~CPaletteWindowList();
    CPaletteWindowList(const CPaletteWindowList&) = delete;
    CPaletteWindowList& operator=(const CPaletteWindowList&) = delete;

    const std::vector<win::CWnd*>& Windows() const { return m_windows; }

private:
    friend void AddPaletteWindow(win::CWnd* wnd);
    friend void RemovePaletteWindow(win::CWnd* wnd);
    friend void RepaintPaletteWindows();
    std::vector<win::CWnd*> m_windows;
};

// Appends the window unless it is listed already or no list exists.
void AddPaletteWindow(win::CWnd* wnd);
// Takes the window out when it is listed.
void RemovePaletteWindow(win::CWnd* wnd);
// Every listed window that still exists is invalidated whole (background erased) and updated at
// once.
void RepaintPaletteWindows();
// The application palette picture loaded unless it is already.
void EnsureApplicationPalette();
// Realizes the application palette in the window's client area, as foreground palette or as
// background palette (another window changed the palette), and repaints the listed windows when
// colours changed; the number of colours that changed.
win::UINT RealizePaletteAndRepaint(win::CWnd& wnd, bool background);
