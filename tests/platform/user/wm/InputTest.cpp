#include "WmTestSupport.h"

#include <cstring>
#include <functional>

namespace win::test {
namespace {

class InputTest : public WmTest
{
};

POINT Pt(int x, int y)
{
    return POINT{x, y};
}

// The capture takes the mouse wherever it goes; losing it is told with WM_CAPTURECHANGED.
TEST_F(InputTest, CaptureAndItsLoss)
{
    Log log;
    std::vector<LPARAM> changedTo;
    std::vector<POINT> moves;
    Behaviour ab("a", &log, {WM_CAPTURECHANGED, WM_MOUSEMOVE, WM_LBUTTONUP});
    ab.on = [&](HWND, UINT m, WPARAM, LPARAM lp, bool&) -> LRESULT {
        if (m == WM_CAPTURECHANGED)
            changedTo.push_back(lp);
        if (m == WM_MOUSEMOVE)
            moves.push_back(POINT{SHORT(LOWORD(DWORD(lp))), SHORT(HIWORD(DWORD(lp)))});
        return 0;
    };
    Behaviour bb("b", &log, {WM_CAPTURECHANGED, WM_MOUSEMOVE});
    HWND a = Make(&ab, WS_POPUP | WS_VISIBLE, 100, 100, 50, 50);
    HWND b = Make(&bb, WS_POPUP | WS_VISIBLE, 300, 100, 50, 50);
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    wm::InjectMouseMove(Pt(320, 120)); // over b, but a holds the capture
    wm::InjectMouseMove(Pt(600, 500)); // over nothing at all
    Pump();
    EXPECT_EQ(CountOf(log, "a", WM_MOUSEMOVE), 2u);
    EXPECT_EQ(CountOf(log, "b", WM_MOUSEMOVE), 0u);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].x, 220); // client coordinates of a
    EXPECT_EQ(moves[1].y, 400);

    log.clear();
    SetCapture(b);
    EXPECT_EQ(log, (Log{{"a", WM_CAPTURECHANGED}}));
    EXPECT_EQ(changedTo.back(), reinterpret_cast<LPARAM>(b));
    log.clear();
    ReleaseCapture();
    EXPECT_EQ(log, (Log{{"b", WM_CAPTURECHANGED}}));
    EXPECT_EQ(GetCapture(), nullptr);

    // Destroying the window that holds the capture releases it.
    log.clear();
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(log, (Log{{"a", WM_CAPTURECHANGED}}));
    EXPECT_EQ(changedTo.back(), 0);
}

// The last input is the latest key, button or wheel turn, or a move of the pointer to another
// point; a move to where the pointer already stands is none.
TEST_F(InputTest, LastInputIsTheUsersLatestKeyButtonWheelOrMove)
{
    Behaviour b("a", nullptr, {});
    Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    LASTINPUTINFO wrongSize;
    wrongSize.cbSize = 0;
    EXPECT_FALSE(GetLastInputInfo(&wrongSize));
    EXPECT_FALSE(GetLastInputInfo(nullptr));
    wm::InjectMouseMove(Pt(10, 10));
    Pump();
    const struct
    {
        const char* input;
        std::function<void()> give;
        bool counts;
    } cases[] = {
        {"the pointer staying where it is", [] { wm::InjectMouseMove(Pt(10, 10)); }, false},
        {"the pointer moved", [] { wm::InjectMouseMove(Pt(11, 10)); }, true},
        {"a button", [] { wm::InjectMouseButton(wm::MouseButton::Left, true, Pt(11, 10)); }, true},
        {"a button let go", [] { wm::InjectMouseButton(wm::MouseButton::Left, false, Pt(11, 10)); }, true},
        {"the wheel", [] { wm::InjectMouseWheel(120, Pt(11, 10)); }, true},
        {"a key", [] { wm::InjectKey(VK_SHIFT, true); }, true},
        {"a typed character", [] { wm::InjectText("a"); }, true},
    };
    for (const auto& c : cases) {
        clock::Advance(1000);
        const DWORD now = DWORD(clock::NowMs());
        c.give();
        Pump();
        LASTINPUTINFO last;
        ASSERT_TRUE(GetLastInputInfo(&last));
        EXPECT_EQ(last.dwTime == now, c.counts) << c.input;
    }
    wm::InjectKey(VK_SHIFT, false);
    Pump();
}

// A click in an inactive window asks it (WM_MOUSEACTIVATE, up through its parents), activates
// its top-level window, gives that the focus, and then delivers the click.
TEST_F(InputTest, FocusAndActivationOnClick)
{
    Log log;
    std::vector<UINT> watched = {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_LBUTTONDOWN,
                                 WM_LBUTTONUP,     WM_PARENTNOTIFY};
    Behaviour ob("other", &log, watched), fb("frame", &log, watched), cb("child", &log, watched);
    HWND other = Make(&ob, WS_POPUP | WS_VISIBLE, 400, 0, 100, 100);
    HWND frame = Make(&fb, WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND child = Make(&cb, WS_CHILD | WS_VISIBLE, 50, 50, 40, 40, frame);
    SetActiveWindow(other);
    ASSERT_EQ(GetFocus(), other);
    log.clear();
    Click(Pt(60, 60));
    Pump();
    EXPECT_EQ(log, (Log{{"child", WM_MOUSEACTIVATE},
                        {"frame", WM_MOUSEACTIVATE},
                        {"other", WM_ACTIVATE},
                        {"frame", WM_ACTIVATE},
                        {"other", WM_KILLFOCUS},
                        {"frame", WM_SETFOCUS},
                        {"frame", WM_PARENTNOTIFY},
                        {"child", WM_LBUTTONDOWN},
                        {"child", WM_LBUTTONUP}}));
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), frame);

    // A window that answers "activate and eat" is activated, and the click goes no further.
    ob.on = [](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        handled = m == WM_MOUSEACTIVATE;
        return MA_ACTIVATEANDEAT;
    };
    log.clear();
    Click(Pt(450, 50));
    Pump();
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(CountOf(log, "other", WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(CountOf(log, "other", WM_LBUTTONUP), 1u);

    // SetFocus moves the focus inside the active window without activation messages.
    log.clear();
    SetFocus(child);
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(CountOf(log, "frame", WM_ACTIVATE), 1u);
    EXPECT_EQ(CountOf(log, "child", WM_SETFOCUS), 1u);
}

// Two quick clicks make a double click only for a class with CS_DBLCLKS, and only when close
// enough in time and place.
TEST_F(InputTest, DoubleClicksOnlyForDblClksClasses)
{
    struct Case
    {
        const char* cls;
        DWORD pause;
        int dx;
        bool dbl;
    };
    const Case cases[] = {
        {kPlain, 0, 0, false}, {kDouble, 0, 0, true}, {kDouble, 600, 0, false}, {kDouble, 0, 5, false},
        {kDouble, 400, 1, true},
    };
    for (const Case& c : cases) {
        Log log;
        Behaviour b("w", &log, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        HWND w = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, c.cls);
        Click(Pt(50, 50));
        Pump();
        clock::Advance(c.pause);
        Click(Pt(50 + c.dx, 50));
        Pump();
        Log expected{{"w", WM_LBUTTONDOWN}, {"w", c.dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN}};
        EXPECT_EQ(log, expected) << c.cls << " " << c.pause << " " << c.dx;
        SetWindowLongPtr(w, GWLP_USERDATA, 0);
        DestroyWindow(w);
        clock::Advance(1000);
    }
}

// Pressing on the caption and moving drags the window with the pointer; the frame's corner
// sizes it.
TEST_F(InputTest, CaptionDragMovesTheWindowAndTheFrameSizesIt)
{
    Log log;
    Behaviour b("w", &log, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE, WM_NCLBUTTONDOWN, WM_SYSCOMMAND});
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr, 0, kPlain, "Drag me");
    Pump();
    POINT caption{200, 110}; // frame 4 + 6 into the caption
    wm::InjectMouseMove(caption);
    wm::InjectMouseButton(wm::MouseButton::Left, true, caption);
    wm::InjectMouseMove(Pt(230, 130));
    wm::InjectMouseMove(Pt(250, 150));
    wm::InjectMouseButton(wm::MouseButton::Left, false, Pt(250, 150));
    Pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 140);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(log, (Log{{"w", WM_NCLBUTTONDOWN}, {"w", WM_SYSCOMMAND}, {"w", WM_ENTERSIZEMOVE}, {"w", WM_EXITSIZEMOVE}}));

    POINT corner{r.right - 2, r.bottom - 2};
    wm::InjectMouseMove(corner);
    wm::InjectMouseButton(wm::MouseButton::Left, true, corner);
    wm::InjectMouseMove(Pt(corner.x + 40, corner.y + 10));
    wm::InjectMouseButton(wm::MouseButton::Left, false, Pt(corner.x + 40, corner.y + 10));
    Pump();
    RECT s;
    GetWindowRect(w, &s);
    EXPECT_EQ(s.left, 150);
    EXPECT_EQ(s.right - s.left, 340);
    EXPECT_EQ(s.bottom - s.top, 210);
}

// The minimise box sends WM_SYSCOMMAND, which the window sees before the default handling
// minimises it; the close box ends in WM_CLOSE.
TEST_F(InputTest, CaptionButtonsSendSystemCommands)
{
    std::vector<WPARAM> commands;
    bool refuseMinimise = true;
    Behaviour b("w");
    b.on = [&](HWND, UINT m, WPARAM wp, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_SYSCOMMAND) {
            commands.push_back(wp & 0xFFF0);
            handled = refuseMinimise && (wp & 0xFFF0) == SC_MINIMIZE;
        }
        return 0;
    };
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    // Buttons from the right: close 16 wide, 2 apart from maximise, then minimise.
    POINT minimise{300 - 4 - 2 - 16 - 2 - 16 - 8, 4 + 8};
    Click(minimise);
    Pump();
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MINIMIZE}));
    EXPECT_FALSE(IsIconic(w));
    refuseMinimise = false;
    Click(minimise);
    Pump();
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_RESTORE);
    Click(POINT{300 - 4 - 2 - 8, 4 + 8});
    Pump();
    EXPECT_FALSE(IsWindow(w));
}

// Keys go to the focus window; TranslateMessage adds the characters, with Shift, Ctrl and Alt.
TEST_F(InputTest, KeyboardWithTranslateMessage)
{
    Log log;
    std::string typed, sysTyped;
    Behaviour b("w", &log, {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR});
    b.on = [&](HWND, UINT m, WPARAM wp, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_CHAR)
            typed.push_back(char(wp));
        if (m == WM_SYSCHAR) {
            sysTyped.push_back(char(wp));
            handled = true; // no menu to open here
        }
        return 0;
    };
    HWND w = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(w);
    Key('A');
    wm::InjectKey(VK_SHIFT, true);
    Key('B');
    Key('1');
    wm::InjectKey(VK_SHIFT, false);
    wm::InjectKey(VK_CONTROL, true);
    Key('C');
    wm::InjectKey(VK_CONTROL, false);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(typed, std::string("aB!\x03\r"));
    EXPECT_EQ(log.front(), (Logged{"w", WM_KEYDOWN}));
    EXPECT_EQ(log[1], (Logged{"w", WM_CHAR}));
    EXPECT_EQ(log[2], (Logged{"w", WM_KEYUP}));
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);

    log.clear();
    wm::InjectKey(VK_MENU, true);
    Key('X');
    wm::InjectKey(VK_MENU, false);
    Pump();
    EXPECT_EQ(sysTyped, "x");
    EXPECT_EQ(log, (Log{{"w", WM_SYSKEYDOWN}, {"w", WM_SYSKEYDOWN}, {"w", WM_SYSCHAR}, {"w", WM_SYSKEYUP},
                        {"w", WM_SYSKEYUP}}));

    // Text that no key types arrives as characters, one byte each.
    typed.clear();
    wm::InjectText("\xC3\xA9");
    Pump();
    EXPECT_EQ(typed, "\xC3\xA9");
}

// Accelerators turn keys into WM_COMMAND (high word 1); a disabled menu item holds its
// accelerator back.
TEST_F(InputTest, Accelerators)
{
    std::vector<WPARAM> commands;
    Behaviour b("w");
    b.on = [&](HWND, UINT m, WPARAM wp, LPARAM, bool&) -> LRESULT {
        if (m == WM_COMMAND)
            commands.push_back(wp);
        return 0;
    };
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 100, "&Save\tCtrl+S");
    AppendMenu(file, MF_STRING | MF_GRAYED, 101, "&Reload\tF5");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0, kPlain, "", bar);
    ACCEL table[] = {{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F5, 101}, {0, 'x', 102}};
    HACCEL accel = CreateAcceleratorTable(table, 3);
    ASSERT_NE(accel, nullptr);
    SetFocus(w);
    wm::InjectKey(VK_CONTROL, true);
    Key('S');
    wm::InjectKey(VK_CONTROL, false);
    Key(VK_F5);
    Key('X');
    Key('S');
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (TranslateAccelerator(w, accel, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(100, 1), MAKEWPARAM(102, 1)}));
    ACCEL copy[3];
    EXPECT_EQ(CopyAcceleratorTable(accel, nullptr, 0), 3);
    EXPECT_EQ(CopyAcceleratorTable(accel, copy, 3), 3);
    EXPECT_EQ(copy[1], table[1]);
    EXPECT_TRUE(DestroyAcceleratorTable(accel));
}

// WM_SETCURSOR sets the class cursor in the client area; a class cursor changed at run time
// takes effect at the next move; a window answering HTTRANSPARENT lets the mouse through.
TEST_F(InputTest, CursorsAndTransparentHits)
{
    Log log;
    Behaviour pb("parent", &log, {WM_LBUTTONDOWN}), tb("glass", &log, {WM_LBUTTONDOWN});
    tb.on = [](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        handled = m == WM_NCHITTEST;
        return HTTRANSPARENT;
    };
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND glass = Make(&tb, WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, p);
    (void)glass;
    wm::InjectMouseMove(Pt(70, 70));
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    SetClassLongPtr(p, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursor(nullptr, IDC_HAND)));
    wm::InjectMouseMove(Pt(71, 70));
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    // Restore the shared class for the tests after this one.
    SetClassLongPtr(p, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursor(nullptr, IDC_ARROW)));
    Click(Pt(20, 20));
    Pump();
    EXPECT_EQ(log, (Log{{"parent", WM_LBUTTONDOWN}}));
}

// A child's own class cursor shows inside a parent whose class has another one.
TEST_F(InputTest, ChildClassCursorShowsInsideItsParent)
{
    static const char* const kHandClass = "WmTestHand";
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = BehaviourProc;
        wc.hCursor = LoadCursor(nullptr, IDC_HAND);
        wc.lpszClassName = kHandClass;
        return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    Behaviour pb("parent"), cb("link");
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Make(&cb, WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, p, 0, kHandClass);
    wm::InjectMouseMove(Pt(20, 20));
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    wm::InjectMouseMove(Pt(70, 70));
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
}

// A window that asked to hear the pointer leave hears it once.
TEST_F(InputTest, MouseLeaveTracking)
{
    Log log;
    Behaviour ab("a", &log, {WM_MOUSELEAVE}), bb("b", &log, {WM_MOUSELEAVE});
    HWND a = Make(&ab, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Make(&bb, WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    wm::InjectMouseMove(Pt(50, 50));
    Pump();
    TRACKMOUSEEVENT t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = a;
    ASSERT_TRUE(TrackMouseEvent(&t));
    wm::InjectMouseMove(Pt(60, 50));
    Pump();
    EXPECT_TRUE(log.empty());
    wm::InjectMouseMove(Pt(250, 50));
    wm::InjectMouseMove(Pt(60, 50));
    wm::InjectMouseMove(Pt(250, 50));
    Pump();
    EXPECT_EQ(log, (Log{{"a", WM_MOUSELEAVE}}));
}

// Files dropped on a window reach the nearest window that accepts them, with their names and
// the point.
TEST_F(InputTest, DroppedFiles)
{
    std::vector<std::string> names;
    POINT at{};
    BOOL inClient = FALSE;
    Behaviour pb("p"), cb("c");
    pb.on = [&](HWND, UINT m, WPARAM wp, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_DROPFILES)
            return 0;
        handled = true;
        auto drop = reinterpret_cast<HDROP>(wp);
        UINT n = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            char name[8];
            UINT len = DragQueryFile(drop, i, nullptr, 0);
            DragQueryFile(drop, i, name, sizeof name);
            names.push_back(std::string(name) + "/" + std::to_string(len));
        }
        inClient = DragQueryPoint(drop, &at);
        DragFinish(drop);
        return 0;
    };
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
    Make(&cb, WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, p);
    EXPECT_FALSE(wm::InjectDropFiles(Pt(120, 120), {"/tmp/a.txt"}));
    DragAcceptFiles(p, TRUE);
    EXPECT_TRUE(wm::InjectDropFiles(Pt(120, 125), {"/tmp/a.txt", "/tmp/long-name.txt"}));
    Pump();
    EXPECT_EQ(names, (std::vector<std::string>{"/tmp/a./10", "/tmp/lo/18"}));
    EXPECT_EQ(at.x, 20);
    EXPECT_EQ(at.y, 25);
    EXPECT_TRUE(inClient);
}

// Text dropped from another program reaches the nearest window that registered for text, and
// only such a window: one that accepts files takes no text.
TEST_F(InputTest, DroppedText)
{
    std::vector<std::string> texts;
    Behaviour pb("p"), cb("c");
    pb.on = [&](HWND, UINT m, WPARAM wp, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_DROPTEXT)
            return 0;
        handled = true;
        auto drop = reinterpret_cast<HDROP>(wp);
        std::string text(DragQueryFile(drop, 0, nullptr, 0), '\0');
        DragQueryFile(drop, 0, text.data(), UINT(text.size() + 1));
        POINT at{};
        DragQueryPoint(drop, &at);
        texts.push_back(text + "@" + std::to_string(at.x) + "," + std::to_string(at.y));
        DragFinish(drop);
        return 0;
    };
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
    HWND c = Make(&cb, WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, p);
    DragAcceptFiles(p, TRUE);
    EXPECT_FALSE(wm::InjectDropText(Pt(120, 120), "hello to:Ann"));
    DragAcceptText(p, TRUE);
    EXPECT_TRUE(wm::InjectDropText(Pt(115, 125), "hello to:Ann"));
    Pump();
    EXPECT_EQ(texts, (std::vector<std::string>{"hello to:Ann@15,25"}));
    DragAcceptText(p, FALSE);
    DragAcceptText(c, TRUE);
    EXPECT_FALSE(wm::InjectDropText(Pt(180, 180), "x")) << "outside the child, which alone takes text";
}

} // namespace
} // namespace win::test
