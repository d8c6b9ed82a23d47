#include "WmTestSupport.h"

#include <cstring>

namespace win::test {
namespace {

class MenuTest : public WmTest
{
};

POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string TextOf(HMENU m, UINT item, UINT flags)
{
    char buffer[64];
    GetMenuString(m, item, buffer, sizeof buffer, flags);
    return buffer;
}

// Items are changed by command (found in sub-menus too) or by position; pop-ups report their
// item count; deleting a pop-up destroys its menu, removing it does not.
TEST_F(MenuTest, ItemOperationsByCommandAndPosition)
{
    MenuTemplate t;
    t.items = {{MF_POPUP, 0, "&File", {{0, 10, "&Open", {}}, {MF_SEPARATOR, 0, "", {}}, {MF_GRAYED, 11, "E&xit", {}}}},
               {MF_POPUP, 0, "&Edit", {{0, 20, "&Copy\tCtrl+C", {}}}}};
    HMENU bar = LoadMenuIndirect(t);
    ASSERT_NE(bar, nullptr);
    HMENU file = GetSubMenu(bar, 0);
    HMENU edit = GetSubMenu(bar, 1);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 10u);
    EXPECT_EQ(GetMenuItemID(bar, 0), UINT(-1));
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), MF_POPUP | (3u << 8));
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), UINT(-1));

    EXPECT_EQ(EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_GRAYED), BOOL(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(bar, 20, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(edit, 0, MF_BYPOSITION), MF_CHECKED);

    EXPECT_TRUE(ModifyMenu(bar, 10, MF_BYCOMMAND | MF_STRING, 12, "&Open..."));
    EXPECT_EQ(TextOf(file, 0, MF_BYPOSITION), "&Open...");
    EXPECT_EQ(GetMenuItemID(file, 0), 12u);
    EXPECT_TRUE(InsertMenu(file, 1, MF_BYPOSITION | MF_STRING, 13, "&Save"));
    EXPECT_TRUE(InsertMenu(bar, 12, MF_BYCOMMAND | MF_STRING, 14, "&New")); // before item 12, in File
    EXPECT_EQ(GetMenuItemID(file, 0), 14u);
    EXPECT_EQ(GetMenuItemID(file, 2), 13u);

    EXPECT_TRUE(SetMenuDefaultItem(file, 13, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(file, FALSE, 0), 13u);
    EXPECT_EQ(GetMenuDefaultItem(file, TRUE, 0), 2u);
    EXPECT_TRUE(CheckMenuRadioItem(file, 0, 2, 1, MF_BYPOSITION));
    MENUITEMINFO mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfo(file, 1, TRUE, &mii));
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(mii.fState & MFS_CHECKED);

    // Removing keeps the pop-up alive; deleting destroys it.
    EXPECT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(edit));
    EXPECT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit"));
    EXPECT_TRUE(DeleteMenu(bar, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(edit));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(file));
}

struct Frame
{
    Log log;
    std::vector<WPARAM> commands;
    Behaviour b{"frame", &log, {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND, WM_ENTERMENULOOP, WM_EXITMENULOOP}};
    HWND hwnd = nullptr;
    HMENU bar = nullptr;

    Frame()
    {
        MenuTemplate t;
        t.items = {{MF_POPUP, 0, "&File", {{0, 10, "&Open", {}}, {0, 11, "E&xit", {}}}},
                   {MF_POPUP, 0, "&Edit", {{0, 20, "&Copy", {}}, {0, 21, "&Paste", {}}}}};
        bar = LoadMenuIndirect(t);
        b.on = [this](HWND, UINT m, WPARAM wp, LPARAM, bool&) -> LRESULT {
            if (m == WM_COMMAND)
                commands.push_back(wp);
            return 0;
        };
        hwnd = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0, kPlain, "Menus", bar);
        Pump();
        SetFocus(hwnd);
        log.clear();
    }
    RECT barItem(UINT i)
    {
        RECT r;
        GetMenuItemRect(hwnd, bar, i, &r);
        return r;
    }
};

// A click on the menu bar opens the pop-up; a click on an item sends its command once the loop
// is over.
TEST_F(MenuTest, MenuOpenedWithTheMouseSendsTheCommand)
{
    Frame f;
    RECT fileRect = f.barItem(0);
    EXPECT_EQ(fileRect.top, 4 + 18);
    EXPECT_EQ(fileRect.bottom - fileRect.top, 18);
    Click(Centre(fileRect));
    // The pop-up opens under the bar item: its frame is 3 pixels, items 18 high.
    POINT exit{fileRect.left + 20, fileRect.bottom + 3 + 18 + 9};
    Click(exit);
    Pump();
    EXPECT_EQ(f.commands, (std::vector<WPARAM>{11}));
    EXPECT_EQ(f.log, (Log{{"frame", WM_ENTERMENULOOP},
                          {"frame", WM_INITMENU},
                          {"frame", WM_INITMENUPOPUP},
                          {"frame", WM_EXITMENULOOP},
                          {"frame", WM_COMMAND}}));
    EXPECT_EQ(GetCapture(), nullptr);

    // A click outside the menu closes it without a command.
    f.commands.clear();
    Click(Centre(f.barItem(1)));
    Click(POINT{250, 150});
    Pump();
    EXPECT_TRUE(f.commands.empty());
}

// Alt with a key opens the pop-up with that mnemonic, a key chooses an item; Alt alone selects
// the bar, and arrows and Enter work on it.
TEST_F(MenuTest, MenuOpenedWithAltAndAKeySendsTheCommand)
{
    Frame f;
    wm::InjectKey(VK_MENU, true);
    Key('F');
    wm::InjectKey(VK_MENU, false);
    Key('X');
    Pump();
    EXPECT_EQ(f.commands, (std::vector<WPARAM>{11}));

    f.commands.clear();
    Key(VK_MENU); // Alt pressed and released alone: the bar is selected
    Key('E');     // opens Edit with its first item selected
    Key(VK_DOWN);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(f.commands, (std::vector<WPARAM>{21}));

    f.commands.clear();
    f.log.clear();
    Key(VK_F10);
    Key(VK_RIGHT);
    Key(VK_DOWN); // opens Edit
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    Pump();
    EXPECT_TRUE(f.commands.empty());
    EXPECT_EQ(CountOf(f.log, "frame", WM_EXITMENULOOP), 1u);
}

// Owner-drawn items are measured by the owner before the menu shows and drawn by it.
TEST_F(MenuTest, OwnerDrawnItemIsMeasuredAndDrawn)
{
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "&Plain");
    AppendMenu(popup, MF_OWNERDRAW, 2, reinterpret_cast<LPCSTR>(uintptr_t(0x1234)));
    Behaviour b("owner");
    b.on = [&](HWND, UINT m, WPARAM, LPARAM lp, bool& handled) -> LRESULT {
        if (m == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            measured.push_back(*mis);
            mis->itemWidth = 120;
            mis->itemHeight = 30;
            handled = true;
            return TRUE;
        }
        if (m == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            drawn.push_back(*dis);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(dis->hDC, &dis->rcItem, red);
            DeleteObject(red);
            handled = true;
            return TRUE;
        }
        if (m == WM_ENTERIDLE) {
            // The menu has been painted: look at it, then close it.
            HWND menuWindow = reinterpret_cast<HWND>(lp);
            RECT r;
            GetWindowRect(menuWindow, &r);
            EXPECT_EQ(r.bottom - r.top, 3 + 18 + 30 + 3);
            EXPECT_EQ(Pixel(menuWindow, 10, 3 + 18 + 15), RGB(255, 0, 0));
            EndMenu();
        }
        return 0;
    };
    HWND owner = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 100, 0, owner, nullptr), 0);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, ODT_MENU);
    EXPECT_EQ(measured[0].itemID, 2u);
    EXPECT_EQ(measured[0].itemData, 0x1234u);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].CtlType, ODT_MENU);
    EXPECT_EQ(drawn[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[0].hwndItem, reinterpret_cast<HWND>(popup));
    EXPECT_EQ(drawn[0].rcItem.bottom - drawn[0].rcItem.top, 30);
    EXPECT_EQ(drawn[0].itemData, 0x1234u);
    DestroyMenu(popup);
}

// TrackPopupMenu places the menu by its alignment flags and, with TPM_RIGHTBUTTON, takes the
// right button's release as the choice.
TEST_F(MenuTest, TrackPopupMenuAlignmentAndRightButton)
{
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 7, "&Seven");
    AppendMenu(popup, MF_STRING, 8, "&Eight");
    RECT placed{};
    int idle = 0;
    Behaviour b("owner");
    b.on = [&](HWND, UINT m, WPARAM, LPARAM lp, bool&) -> LRESULT {
        if (m == WM_ENTERIDLE && idle++ == 0) {
            GetWindowRect(reinterpret_cast<HWND>(lp), &placed);
            POINT eight{placed.left + 20, placed.top + 3 + 18 + 9};
            wm::InjectMouseMove(eight);
            wm::InjectMouseButton(wm::MouseButton::Right, true, eight);
            wm::InjectMouseButton(wm::MouseButton::Right, false, eight);
        }
        return 0;
    };
    HWND owner = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    BOOL chosen = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 400, 300, 0,
                                 owner, nullptr);
    EXPECT_EQ(chosen, 8);
    EXPECT_EQ(placed.right, 400);
    EXPECT_EQ(placed.bottom, 300);
    DestroyMenu(popup);
}

// A menu destroyed while it is tracked (here by a timer) ends the tracking without a command.
TEST_F(MenuTest, DestroyMenuDuringTrackingReturnsWithoutACommand)
{
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 5, "&Five");
    std::vector<WPARAM> commands;
    Behaviour b("owner");
    b.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_TIMER) {
            KillTimer(hwnd, wp);
            DestroyMenu(popup);
            handled = true;
        }
        if (m == WM_COMMAND)
            commands.push_back(wp);
        return 0;
    };
    HWND owner = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetTimer(owner, 1, 200, nullptr);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 0);
    EXPECT_FALSE(IsMenu(popup));
    SetTimer(owner, 1, 200, nullptr);
    popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 5, "&Five");
    EXPECT_TRUE(TrackPopupMenu(popup, 0, 10, 10, 0, owner, nullptr));
    Pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(GetCapture(), nullptr);
    // No menu window is left behind.
    EXPECT_EQ(FindWindowEx(nullptr, nullptr, "#32768", nullptr), nullptr);
}

// A frame whose bar holds "Go" with a sub-menu "Places" that its owner fills as it opens, as
// the chat window's favourite places are; the test's steps run one at a time as the menu loop
// goes idle, each given the menu window shown on top.
struct SubMenuFrame
{
    Log log;
    std::vector<WPARAM> commands;
    std::vector<std::function<void(HWND)>> steps;
    size_t step = 0;
    int overrun = 0;
    Behaviour b{"frame", &log, {WM_INITMENUPOPUP, WM_EXITMENULOOP}};
    HWND hwnd = nullptr;
    HMENU bar = nullptr;
    HMENU places = nullptr;

    SubMenuFrame()
    {
        MenuTemplate t;
        t.items = {{MF_POPUP, 0, "&Go", {{0, 1, "&Back", {}}, {MF_POPUP, 0, "&Places", {{0, 10, "&Add", {}}}}}}};
        bar = LoadMenuIndirect(t);
        places = GetSubMenu(GetSubMenu(bar, 0), 1);
        b.on = [this](HWND, UINT m, WPARAM wp, LPARAM lp, bool&) -> LRESULT {
            if (m == WM_COMMAND)
                commands.push_back(wp);
            if (m == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wp) == places) {
                while (GetMenuItemCount(places) > 1)
                    DeleteMenu(places, 1, MF_BYPOSITION);
                AppendMenu(places, MF_STRING, 11, "&Lounge");
            }
            // Once the steps are done the menu must have closed; a loop still running ends
            // here, so that the test fails rather than waits.
            if (m == WM_ENTERIDLE && step < steps.size()) {
                steps[step++](reinterpret_cast<HWND>(lp));
            } else if (m == WM_ENTERIDLE) {
                ++overrun;
                EndMenu();
            }
            return 0;
        };
        hwnd = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0, kPlain, "Menus", bar);
        Pump();
        SetFocus(hwnd);
        log.clear();
    }
    // The middle of an item of the menu shown in a menu window, on the screen.
    static POINT ItemPoint(HWND menuWindow, int index)
    {
        RECT w;
        GetWindowRect(menuWindow, &w);
        return POINT{w.left + 20, w.top + 3 + 18 * index + 9};
    }
};

// The pointer resting on the item of an open sub-menu keeps that sub-menu, and Escape closes one
// level at a time: the display reports moves of a pointer that stands still whenever a window
// appears or goes under it, and a sub-menu made again for each of them never got painted, nor
// stayed closed after Escape.
TEST_F(MenuTest, PointerOnTheItemOfAnOpenSubMenuKeepsIt)
{
    SubMenuFrame f;
    HWND go = nullptr, sub = nullptr;
    HWND shownAfterMoves = nullptr, shownAfterEscape = nullptr;
    f.steps = {
        [&](HWND menuWindow) {
            go = menuWindow;
            wm::InjectMouseMove(SubMenuFrame::ItemPoint(go, 1));
        },
        [&](HWND menuWindow) {
            sub = menuWindow;
            const POINT on = SubMenuFrame::ItemPoint(go, 1);
            wm::InjectMouseMove(on);
            wm::InjectMouseMove(POINT{on.x + 1, on.y});
        },
        [&](HWND menuWindow) {
            shownAfterMoves = menuWindow;
            Key(VK_ESCAPE);
            // The display's report as the sub-menu's window goes from beside the pointer.
            const POINT on = SubMenuFrame::ItemPoint(go, 1);
            wm::InjectMouseMove(POINT{on.x + 1, on.y});
        },
        [&](HWND menuWindow) {
            shownAfterEscape = menuWindow;
            Key(VK_ESCAPE);
        },
        [&](HWND) { Key(VK_ESCAPE); }, // the bar's item was left selected
    };
    RECT goItem;
    GetMenuItemRect(f.hwnd, f.bar, 0, &goItem);
    Click(Centre(goItem));
    Pump();
    ASSERT_EQ(f.step, f.steps.size());
    EXPECT_EQ(f.overrun, 0) << "the menu was still open after the last Escape";
    EXPECT_NE(sub, go);
    EXPECT_EQ(shownAfterMoves, sub);
    EXPECT_EQ(CountOf(f.log, "frame", WM_INITMENUPOPUP), 2u); // Go, then Places once
    EXPECT_FALSE(IsWindow(sub));
    EXPECT_EQ(shownAfterEscape, go);
    EXPECT_EQ(CountOf(f.log, "frame", WM_EXITMENULOOP), 1u);
    EXPECT_TRUE(f.commands.empty());
}

// A move reported where the pointer rests does not take away the item the keys selected.
TEST_F(MenuTest, KeySelectionOutlivesAReportOfTheRestingPointer)
{
    SubMenuFrame f;
    const POINT resting{250, 150}; // over the frame's client area, away from the menus
    wm::InjectMouseMove(resting);
    Pump();
    f.steps = {[&](HWND) {
        wm::InjectMouseMove(resting);
        Key(VK_RETURN);
    }};
    Key(VK_F10);
    Key('G'); // opens Go with its first item selected
    Pump();
    EXPECT_EQ(f.overrun, 0) << "the menu was still open after Return";
    EXPECT_EQ(f.commands, (std::vector<WPARAM>{1}));
}

// An owner-drawn item is drawn selected as soon as the keyboard selects it, before the next key
// is read: the owner learns which of several items sharing one command is chosen from that
// drawing, as the favourite places do.
TEST_F(MenuTest, OwnerDrawnItemIsDrawnSelectedBeforeTheNextKey)
{
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_OWNERDRAW, 57, reinterpret_cast<LPCSTR>(uintptr_t(1)));
    AppendMenu(popup, MF_OWNERDRAW, 57, reinterpret_cast<LPCSTR>(uintptr_t(2)));
    ULONG_PTR lastSelected = 0;
    bool keysGiven = false;
    Behaviour b("owner");
    b.on = [&](HWND, UINT m, WPARAM, LPARAM lp, bool& handled) -> LRESULT {
        if (m == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            mis->itemWidth = 80;
            mis->itemHeight = 18;
            handled = true;
            return TRUE;
        }
        if (m == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            if (dis->itemState & ODS_SELECTED)
                lastSelected = dis->itemData;
            handled = true;
            return TRUE;
        }
        if (m == WM_ENTERIDLE && !keysGiven) {
            // All three keys wait in the queue together, as a fast typist's do.
            keysGiven = true;
            Key(VK_DOWN);
            Key(VK_DOWN);
            Key(VK_RETURN);
        }
        return 0;
    };
    HWND owner = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 100, 0, owner, nullptr), 57);
    EXPECT_EQ(lastSelected, 2u);
    DestroyMenu(popup);
}

// Changing a menu of a window's bar redraws the bar; SetMenu changes the client area.
TEST_F(MenuTest, MenuBarRedrawnOnChangeAndSetMenu)
{
    Log log;
    Behaviour b("w", &log, {WM_NCPAINT, WM_SIZE});
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    Pump();
    RECT before;
    GetClientRect(w, &before);
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 1, "&One");
    log.clear();
    SetMenu(w, bar);
    RECT after;
    GetClientRect(w, &after);
    EXPECT_EQ(before.bottom - after.bottom, 18);
    EXPECT_EQ(CountOf(log, "w", WM_SIZE), 1u);
    Pump();
    log.clear();
    EnableMenuItem(bar, 1, MF_BYCOMMAND | MF_GRAYED);
    Pump();
    EXPECT_EQ(CountOf(log, "w", WM_NCPAINT), 1u);
    EXPECT_EQ(GetMenu(w), bar);
}

} // namespace
} // namespace win::test

namespace win::test {
namespace {

// Alt+Space opens the system menu; its commands come as WM_SYSCOMMAND, which the window sees
// before the default handling carries them out.
TEST_F(MenuTest, SystemMenuCommandsComeBeforeTheDefaultHandling)
{
    std::vector<WPARAM> seen;
    Behaviour b("w");
    b.on = [&](HWND, UINT m, WPARAM wp, LPARAM, bool&) -> LRESULT {
        if (m == WM_SYSCOMMAND && (wp & 0xFFF0) != SC_KEYMENU)
            seen.push_back(wp & 0xFFF0);
        return 0;
    };
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    SetFocus(w);
    HMENU sys = GetSystemMenu(w, FALSE);
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(GetMenuItemCount(sys), 7);
    EXPECT_EQ(GetMenuDefaultItem(sys, FALSE, 0), UINT(SC_CLOSE));
    wm::InjectKey(VK_MENU, true);
    Key(VK_SPACE);
    wm::InjectKey(VK_MENU, false);
    Key('N'); // Mi&nimize
    Pump();
    EXPECT_EQ(seen, (std::vector<WPARAM>{SC_MINIMIZE}));
    EXPECT_TRUE(IsIconic(w));
    // While the window was open as usual, there was nothing to restore.
    EXPECT_EQ(GetMenuState(sys, UINT(SC_RESTORE), MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(GetSystemMenu(w, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(sys));
}

// A popup menu closed with Escape leaves the keyboard focus with the window that had it, so typing
// goes on where it was.
TEST_F(MenuTest, EscapeFromAPopupMenuLeavesTheFocusWhereItWas)
{
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "&One");
    Behaviour frameBehaviour("frame");
    frameBehaviour.on = [&](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_ENTERIDLE) {
            handled = true;
            Key(VK_ESCAPE);
        }
        return 0;
    };
    Behaviour fieldBehaviour("field");
    HWND frame = Make(&frameBehaviour, WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    HWND field = Make(&fieldBehaviour, WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, frame);
    SetActiveWindow(frame);
    SetFocus(field);
    ASSERT_EQ(GetFocus(), field);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 50, 50, 0, frame, nullptr), 0);
    Pump();
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(GetActiveWindow(), frame);
    DestroyMenu(popup);
}

} // namespace
} // namespace win::test
