#pragma once
// The foreign windows the page frame adopts (a game control's window at a table): each is made a
// child of the frame, fills its client area, and when shown takes the place of the page, the
// location bar and the status picture. The frame keeps them sized at every layout.

#include "platform/base/WinTypes.h"

#include <vector>

class IForeignWindowsHost;

class ForeignWindows
{
public:
    explicit ForeignWindows(IForeignWindowsHost& host) : m_host(host) {}

    // adopt: takes the window in; otherwise lets it go (hidden first when shown), leaving its
    // parent as it is.
    void Adopt(win::HWND window, bool adopt);
    // show: the window in place of the page; otherwise the page again.
    void Show(win::HWND window, bool show);
    // Sizes every adopted window that still exists to the frame's client area.
    void Layout();

    const std::vector<win::HWND>& adopted() const { return m_adopted; }

private:
    void FillClient(win::HWND window);

    IForeignWindowsHost& m_host;
    std::vector<win::HWND> m_adopted;
};
