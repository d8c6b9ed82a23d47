#pragma once
// A fixture for the control tests: a visible pop-up parent that logs the notifications and
// draw requests it gets, children made by class name, and clicks and pixel reads in a child's
// client coordinates.

#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace win::test {

struct Command
{
    int id;
    WORD code;
    HWND from;
    bool operator==(const Command&) const = default;
};

class ControlsTest : public WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        RegisterControlClasses();
        parentBehaviour.on = [this](HWND, UINT m, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
            if (m == WM_COMMAND)
                commands.push_back(Command{LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l)});
            if (m == WM_DRAWITEM)
                drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
            if (m == WM_MEASUREITEM && heightFor) {
                auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
                measureRequests.push_back(*mi);
                mi->itemHeight = heightFor(mi->itemID);
                handled = true;
                return TRUE;
            }
            if (m == WM_LBUTTONDOWN)
                ++parentPresses;
            if ((m == WM_CTLCOLORBTN || m == WM_CTLCOLORSTATIC) && colourBrush) {
                handled = true;
                return reinterpret_cast<LRESULT>(colourBrush);
            }
            return 0;
        };
        parent = Make(&parentBehaviour, WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
        ASSERT_NE(parent, nullptr);
    }

    void TearDown() override
    {
        if (colourBrush)
            DeleteObject(colourBrush);
        WmTest::TearDown();
    }

    HWND Child(LPCSTR cls, LPCSTR text, DWORD style, RECT r, int id)
    {
        HWND h =
            CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }

    // A click at a point of a child's client area, with the messages it causes handled.
    static void ClickAt(HWND hwnd, POINT p)
    {
        ClientToScreen(hwnd, &p);
        Click(p);
        Pump();
    }

    // Pixels of the child's client area that have the colour, after it painted itself.
    static int CountColour(HWND hwnd, COLORREF colour)
    {
        UpdateWindow(hwnd);
        RECT rc;
        GetClientRect(hwnd, &rc);
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                n += Pixel(hwnd, x, y) == colour;
        return n;
    }

    // The notification codes the parent got from the child with that id, in order.
    std::vector<WORD> CodesFrom(int id) const
    {
        std::vector<WORD> out;
        for (const Command& c : commands)
            if (c.id == id)
                out.push_back(c.code);
        return out;
    }

    // The texts of a list's items, read with its count message and its item-text message.
    static std::vector<std::string> ItemTexts(HWND h, UINT countMessage, UINT textMessage)
    {
        std::vector<std::string> out;
        for (int i = 0; i < int(SendMessage(h, countMessage, 0, 0)); ++i) {
            char buffer[64] = {};
            SendMessage(h, textMessage, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }

    Behaviour parentBehaviour{"parent"};
    HWND parent = nullptr;
    std::vector<Command> commands;
    std::vector<DRAWITEMSTRUCT> drawn;
    // When set, the parent answers WM_MEASUREITEM with this height for the item and keeps the
    // requests.
    std::function<UINT(UINT itemID)> heightFor;
    std::vector<MEASUREITEMSTRUCT> measureRequests;
    int parentPresses = 0;
    HBRUSH colourBrush = nullptr;
};

// Takes what is queued through the dialog's keyboard interface, as a modeless dialog's loop does.
inline void PumpDialog(HWND d)
{
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessage(d, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
}

} // namespace win::test
