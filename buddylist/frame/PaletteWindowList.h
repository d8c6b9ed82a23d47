#pragma once
// The windows repainted when the application palette is realized again with changed colours.
// The frame owns the one list; its constructor publishes it for the free functions below and its
// destructor empties it and withdraws it. Entries are unique.

#include "platform/framework/CWnd.h"

#include <vector>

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
