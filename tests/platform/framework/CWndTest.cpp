/*
 * Tests window objects: how a window and its object are bound and parted, how a message goes from
 * WindowProc to a table entry or a virtual handler, and how commands are routed. RecordingWnd logs
 * the messages and the arguments its handlers get; classes derived from it add failure,
 * self-deletion or a table. RawProc stands for a window class with a procedure of its own and logs
 * through g_rawSeen, which a test points at its local vector first and clears at its end. The
 * windows are made, used and destroyed inside RunOnThread, since a window belongs to the thread
 * that created it.
 */
#include "platform/framework/CWnd.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDC.h"
#include "platform/framework/HandleMaps.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <string>
#include <vector>

namespace win::fwtest {
namespace {

class CWndTest : public FrameworkTest
{
};

// Records every message that reaches the object, and what its handlers were given.
class RecordingWnd : public CWnd
{
public:
    // Kept in order of arrival, so tests can compare positions through IndexOf.
    std::vector<UINT> seen;
    std::vector<std::string> calls;
    // 0 leaves the answer to CWnd::OnCreate; -1 makes the creation fail.
    int createAnswer = 0;
    HWND createdHandle = nullptr;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before dispatch, because the base call may end in PostNcDestroy, where a
        // derived class deletes the object. Nothing here may touch a member after that call.
        seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int OnCreate(LPCREATESTRUCT cs) override
    {
        // The handle is already bound to the object while WM_CREATE is handled. The copy lets a
        // test ask about the window after m_hWnd has been cleared.
        createdHandle = m_hWnd;
        return createAnswer ? createAnswer : CWnd::OnCreate(cs);
    }
    // This handler and the logging ones below do not call the base. One string holds the handler's
    // name and its arguments, so a test can compare both at once.
    void OnMove(int x, int y) override
    {
        calls.push_back("Move " + std::to_string(x) + " " + std::to_string(y));
    }
    void OnSize(UINT type, int cx, int cy) override
    {
        calls.push_back("Size " + std::to_string(type) + " " + std::to_string(cx) + " " + std::to_string(cy));
    }
    void OnTimer(UINT_PTR id) override { calls.push_back("Timer " + std::to_string(id)); }
    void OnLButtonDown(UINT flags, CPoint p) override
    {
        calls.push_back("LButtonDown " + std::to_string(flags) + " " + std::to_string(p.x) + " " +
                        std::to_string(p.y));
    }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override
    {
        calls.push_back("KeyDown " + std::to_string(key) + " " + std::to_string(repeat) + " " +
                        std::to_string(flags));
    }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint p) override
    {
        calls.push_back("Wheel " + std::to_string(flags) + " " + std::to_string(delta) + " " +
                        std::to_string(p.x) + " " + std::to_string(p.y));
        return TRUE;
    }
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override
    {
        // A window is logged just as present or absent, since its pointer value cannot be written
        // into an expected string.
        calls.push_back("Activate " + std::to_string(state) + " " + (other ? "other" : "none") + " " +
                        std::to_string(minimized));
    }
};

// A heap object that goes with its window.
class SelfDeletingWnd : public RecordingWnd
{
public:
    // The flag belongs to the test and must outlive the object, whose destructor writes through
    // the pointer.
    explicit SelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeletingWnd() override { *m_deleted = true; }
    // The framework's last call on the object, made after the window is gone. The object must come
    // from new, and no caller may use it once its window has ended.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

// Answers the size of the list when the message is missing. So IndexOf(a) < size means that a was
// seen, while IndexOf(a) < IndexOf(b) also holds when b never came; the tests therefore check the
// later message against the size as well.
size_t IndexOf(const std::vector<UINT>& list, UINT message)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == message)
            return i;
    return list.size();
}

// ---- A window class of another procedure --------------------------------------------------------

std::vector<UINT>* g_rawSeen = nullptr;

// A plain window procedure that knows nothing of window objects. It answers WM_USER + 1 with 42,
// where DefWindowProc would give 0, so the result tells whether the message got here.
LRESULT RawProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null when no test is collecting; windows of this class are also made without a trace.
    if (g_rawSeen)
        g_rawSeen->push_back(message);
    if (message == WM_USER + 1)
        return 42;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const char* RawClass()
{
    // The initialiser of the static runs once, on the first call, so the class is registered a
    // single time however many tests use it.
    static const char* name = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = RawProc;
        wc.lpszClassName = "FwTestRaw";
        RegisterClass(&wc);
        return "FwTestRaw";
    }();
    return name;
}

// Adds one table entry to the recording window. It answers 1000 + wParam, so a wParam of 5 gives
// 1005, a result neither RawProc nor the default handling would give.
class TwoWnd : public RecordingWnd
{
public:
    LRESULT OnTwo(WPARAM w, LPARAM) { return LRESULT(1000 + w); }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(RecordingWnd::GetMessageMap(), {MapMessage(WM_USER + 2, &TwoWnd::OnTwo)});
        return &map;
    }
};

TEST_F(CWndTest, CreationMessagesReachTheObjectAndDestructionDetachesIt)
{
    RunOnThread([] {
        RecordingWnd w;
        // Without a class name the framework supplies the class, and then even WM_NCCREATE reaches
        // the object. A window of a foreign class behaves differently, as the RawClass tests show.
        ASSERT_TRUE(w.CreateEx(0, nullptr, "Title", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        // Kept for the checks after DestroyWindow, which clears m_hWnd.
        HWND h = w.m_hWnd;
        EXPECT_EQ(w.createdHandle, h);
        EXPECT_EQ(CWnd::FromHandlePermanent(h), &w);
        EXPECT_EQ(CWnd::FromHandle(h), &w);
        size_t nc = IndexOf(w.seen, WM_NCCREATE);
        ASSERT_LT(nc, w.seen.size());
        EXPECT_LT(nc, IndexOf(w.seen, WM_CREATE));
        EXPECT_LT(IndexOf(w.seen, WM_CREATE), w.seen.size());
        // The default handling of WM_NCCREATE ran, through the object.
        EXPECT_EQ(w.GetWindowText(), "Title");

        ASSERT_TRUE(w.DestroyWindow());
        EXPECT_EQ(w.m_hWnd, nullptr);
        EXPECT_LT(IndexOf(w.seen, WM_DESTROY), IndexOf(w.seen, WM_NCDESTROY));
        EXPECT_LT(IndexOf(w.seen, WM_NCDESTROY), w.seen.size());
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
        EXPECT_FALSE(IsWindow(h));
    });
}

// A window centred over its owner stands over the owner's centre, but never beyond the work
// area: over an owner at the screen's edge it keeps its caption and left side on the screen.
TEST_F(CWndTest, CenteringOverTheOwnerKeepsTheWindowOnTheScreen)
{
    RunOnThread([] {
        RECT work;
        ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
        // Expected corners for a 200 x 100 dialog. The first owner has its centre at 350, 300,
        // which gives 350 - 100 = 250 and 300 - 50 = 250. The second, 100 x 60 in the top left
        // corner, would give work.left - 50 and work.top - 20, so both are moved up to the work
        // area's edge. The third would put the dialog 50 beyond the right edge and 20 beyond the
        // bottom, so it is pulled back until its edges meet those of the work area.
        struct Case
        {
            RECT owner;
            POINT expected;
        } cases[] = {
            {{200, 200, 500, 400}, {250, 250}},
            {{work.left, work.top, work.left + 100, work.top + 60}, {work.left, work.top}},
            {{work.right - 100, work.bottom - 60, work.right, work.bottom}, {work.right - 200, work.bottom - 100}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.owner.left) + "," + std::to_string(c.owner.top));
            CWnd owner;
            ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, c.owner.left, c.owner.top,
                                       c.owner.right - c.owner.left, c.owner.bottom - c.owner.top, nullptr,
                                       nullptr));
            CWnd dialog;
            // For a popup window the parent argument names the owner, which CenterWindow uses as
            // its reference here.
            ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Dialog", WS_POPUP, 0, 0, 200, 100, owner.m_hWnd, nullptr));
            dialog.CenterWindow();
            RECT r;
            dialog.GetWindowRect(&r);
            EXPECT_EQ(r.left, c.expected.x);
            EXPECT_EQ(r.top, c.expected.y);
            // The owned window goes first, because destroying an owner destroys the windows it
            // owns as well.
            dialog.DestroyWindow();
            owner.DestroyWindow();
        }
    });
}

TEST_F(CWndTest, SelfDeletingWindowGoesWithItsWindow)
{
    RunOnThread([] {
        bool deleted = false;
        // The test has no delete for this object: PostNcDestroy does that when the window ends.
        auto* w = new SelfDeletingWnd(&deleted);
        ASSERT_TRUE(w->CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        // Read while the object still exists; after DestroyWindow, w points at freed memory and
        // only the handle may be used.
        HWND h = w->m_hWnd;
        EXPECT_FALSE(deleted);
        DestroyWindow(h);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    });
}

// The object is gone when CreateEx returns; it reports what it saw from its destructor.
class FailingWnd : public SelfDeletingWnd
{
public:
    FailingWnd(bool* deleted, HWND* seenHandle) : SelfDeletingWnd(deleted), m_seenHandle(seenHandle)
    {
        createAnswer = -1;
    }
    // createdHandle belongs to the RecordingWnd base, which is destroyed after this body and can
    // still be read here.
    ~FailingWnd() override { *m_seenHandle = createdHandle; }

private:
    HWND* m_seenHandle;
};

TEST_F(CWndTest, FailedCreationLeavesNoWindowAndDeletesASelfDeletingObject)
{
    RunOnThread([] {
        bool deleted = false;
        HWND during = nullptr;
        auto* w = new FailingWnd(&deleted, &during);
        // OnCreate answers -1, so the window just made is destroyed again, and PostNcDestroy
        // deletes the object before this call returns. From here on w must not be used.
        EXPECT_FALSE(w->CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        EXPECT_TRUE(deleted);
        // A handle here proves that OnCreate was reached, so the checks below ask about a window
        // that did exist.
        ASSERT_NE(during, nullptr);
        EXPECT_FALSE(IsWindow(during));
        EXPECT_EQ(CWnd::FromHandlePermanent(during), nullptr);
    });
}

TEST_F(CWndTest, SubclassedWindowFallsBackToItsFormerProcedure)
{
    RunOnThread([] {
        std::vector<UINT> raw;
        g_rawSeen = &raw;
        HWND h =
            CreateWindowEx(0, RawClass(), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        {
            TwoWnd w;
            ASSERT_TRUE(w.SubclassWindow(h));
            EXPECT_FALSE(TwoWnd().SubclassWindow(h)); // one object per window
            // Drops the creation messages, so that the exact list below holds. The object's own
            // list needs no clearing, as it joined after the creation.
            raw.clear();
            EXPECT_EQ(SendMessage(h, WM_USER + 2, 5, 0), 1005); // the object's table
            EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 42);   // not the object's: former procedure
            // WM_USER + 2 is missing because a message found in the table stops there; both
            // messages still passed through the object's WindowProc.
            EXPECT_EQ(raw, (std::vector<UINT>{WM_USER + 1}));
            EXPECT_EQ(w.seen, (std::vector<UINT>{WM_USER + 2, WM_USER + 1}));

            EXPECT_EQ(w.UnsubclassWindow(), h);
            // With its former procedure back, the window sends this message past the object to
            // DefWindowProc, which answers 0.
            EXPECT_EQ(SendMessage(h, WM_USER + 2, 5, 0), 0);
            EXPECT_EQ(w.seen.size(), 2u);
        }
        // The object went without taking the window, which it no longer held.
        EXPECT_TRUE(IsWindow(h));

        // A second object takes the window to show the other ending, where the window dies while
        // an object still holds it.
        TwoWnd again;
        ASSERT_TRUE(again.SubclassWindow(h));
        raw.clear();
        DestroyWindow(h);
        // The former procedure still sees the window's end through the object's default handling.
        EXPECT_LT(IndexOf(raw, WM_NCDESTROY), raw.size());
        EXPECT_LT(IndexOf(again.seen, WM_NCDESTROY), again.seen.size());
        EXPECT_EQ(again.m_hWnd, nullptr);
        g_rawSeen = nullptr;
    });
}

TEST_F(CWndTest, WindowOfAnotherClassIsSubclassedOnceCreated)
{
    RunOnThread([] {
        std::vector<UINT> raw;
        g_rawSeen = &raw;
        TwoWnd w;
        ASSERT_TRUE(w.CreateEx(0, RawClass(), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        // Its creation messages went to its own procedure; the object takes over afterwards.
        EXPECT_LT(IndexOf(raw, WM_CREATE), raw.size());
        EXPECT_EQ(IndexOf(w.seen, WM_CREATE), w.seen.size());
        // 1000 + 1 from the object's table, then 42 from the window's own procedure, so both are
        // in the chain.
        EXPECT_EQ(w.SendMessage(WM_USER + 2, 1), 1001);
        EXPECT_EQ(w.SendMessage(WM_USER + 1), 42);
        g_rawSeen = nullptr;
    });
}

TEST_F(CWndTest, DeletingTheObjectDestroysItsWindowWithoutTheObject)
{
    RunOnThread([] {
        std::vector<UINT> raw;
        g_rawSeen = &raw;
        auto* w = new TwoWnd;
        ASSERT_TRUE(w->CreateEx(0, RawClass(), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        HWND h = w->m_hWnd;
        // From here on the list holds only the messages that the deletion causes.
        raw.clear();
        // When the CWnd part of the object is destroyed, the derived parts are already gone.
        // TwoWnd's overrides can no longer take the window's last messages, so these have to reach
        // the class's own procedure.
        delete w;
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
        // The window's last messages went to its own procedure again.
        EXPECT_LT(IndexOf(raw, WM_NCDESTROY), raw.size());
        g_rawSeen = nullptr;
    });
}

TEST_F(CWndTest, TemporaryObjectsAreFreedWithoutTheirWindows)
{
    RunOnThread([] {
        HWND h =
            CreateWindowEx(0, RawClass(), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // A handle that no object holds gets a temporary one. Asking again gives the same object
        // until the temporary maps are emptied, but the permanent lookup does not find it.
        CWnd* temp = CWnd::FromHandle(h);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->m_hWnd, h);
        EXPECT_EQ(CWnd::FromHandle(h), temp);
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
        EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
        // Leaves temp pointing at a freed object. Its window has to survive, unlike the window of
        // a permanent object that is deleted.
        detail::DeleteTempMaps();
        EXPECT_TRUE(IsWindow(h));
        DestroyWindow(h);
    });
}

TEST_F(CWndTest, BackgroundContextWrappedForItsMessageGoesWithItUnlessTheSenderWrappedIt)
{
    struct EraseWnd : CWnd
    {
        // The test only compares these two pointers after the handler and does not follow them,
        // because a wrapper made for the message is gone by then.
        CDC* given = nullptr;
        CDC* foundAgain = nullptr;
        BOOL OnEraseBkgnd(CDC* pDC) override
        {
            given = pDC;
            foundAgain = CDC::FromHandle(pDC->m_hDC);
            return TRUE;
        }
    };
    RunOnThread([] {
        EraseWnd w;
        ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
        const HDC dc = memory.m_hDC;

        // A paint's context: the wrapper holds for the handler, and no wrapper stays behind.
        w.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ASSERT_NE(w.given, nullptr);
        EXPECT_EQ(w.foundAgain, w.given);
        EXPECT_FALSE(detail::HasTemporaryDC(dc));
        // The context outlives its wrapper: freeing a temporary object must not delete the device
        // context of the sender.
        EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));

        // One the sender made before is the handler's and is still the sender's afterwards.
        CDC* senders = CDC::FromHandle(dc);
        w.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        EXPECT_EQ(w.given, senders);
        EXPECT_EQ(CDC::FromHandle(dc), senders);
        EXPECT_EQ(senders->m_hDC, dc);
        // Frees the sender's wrapper while the context still exists, before memory goes out of
        // scope.
        detail::DeleteTempMaps();
    });
}

TEST_F(CWndTest, WindowMadeInsideAnotherWindowsCreationGetsItsOwnObject)
{
    // Makes its child while its own WM_CREATE is still being handled, so one CreateEx runs inside
    // another. Each new window must be bound to the object whose CreateEx made it, or the child's
    // handle could end up with the parent.
    struct Parent : RecordingWnd
    {
        RecordingWnd child;
        int OnCreate(LPCREATESTRUCT cs) override
        {
            // For a child window the menu argument carries the control id, here 7. The parent's
            // m_hWnd is already valid at this point.
            if (!child.CreateEx(0, nullptr, "child", WS_CHILD, 0, 0, 0, 0, m_hWnd, HMENU(7)))
                return -1;
            return RecordingWnd::OnCreate(cs);
        }
    };
    RunOnThread([] {
        Parent p;
        ASSERT_TRUE(p.CreateEx(0, nullptr, "parent", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        EXPECT_EQ(CWnd::FromHandlePermanent(p.m_hWnd), &p);
        EXPECT_EQ(CWnd::FromHandlePermanent(p.child.m_hWnd), &p.child);
        EXPECT_EQ(p.child.GetWindowText(), "child");
        EXPECT_EQ(p.child.GetDlgCtrlID(), 7);
        EXPECT_EQ(p.child.GetParent(), &p);
        EXPECT_LT(IndexOf(p.child.seen, WM_CREATE), p.child.seen.size());
        // Destroys the child window along with its parent, and the child's object must then be
        // detached too.
        p.DestroyWindow();
        EXPECT_EQ(p.child.m_hWnd, nullptr);
    });
}

TEST_F(CWndTest, StandardMessagesAreCrackedForTheirHandlers)
{
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* call;
    };
    // Positions are signed and sizes are not: WORD(-5) is 0xFFFB and comes out as -5, while a
    // width of 40000, too large for a signed 16-bit number, stays 40000. MK_LBUTTON 1 and MK_SHIFT
    // 4 make flags 5. The key data 0x001E0003 splits into repeat count 3 and flags 0x1E = 30. The
    // wheel's wParam holds the keys, 8, in its low word and the distance, -120, in its high word.
    const Case cases[] = {
        {WM_MOVE, 0, MAKELPARAM(WORD(-5), 7), "Move -5 7"},
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(40000, 480), "Size 2 40000 480"},
        {WM_TIMER, 77, 0, "Timer 77"},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(WORD(-3), 300), "LButtonDown 5 -3 300"},
        {WM_KEYDOWN, 0x41, LPARAM(0x001E0003), "KeyDown 65 3 30"},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(-120)), MAKELPARAM(10, 20), "Wheel 8 -120 10 20"},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, "Activate 2 none 1"},
    };
    RunOnThread([&] {
        RecordingWnd w;
        ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        for (const Case& c : cases) {
            // Cleared for each row, so the exact comparison catches an extra handler call as well
            // as a missing one.
            w.calls.clear();
            w.SendMessage(c.message, c.wParam, c.lParam);
            EXPECT_EQ(w.calls, (std::vector<std::string>{c.call})) << c.call;
        }
    });
}

// ---- Tables ----------------------------------------------------------------------------------------

class BaseWnd : public CWnd
{
public:
    // Each handler has its own result, so the answer to a message shows which of them ran.
    LRESULT OnTen(WPARAM, LPARAM) { return 10; }
    LRESULT OnEleven(WPARAM, LPARAM) { return 11; }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CWnd::GetMessageMap(), {
                                                               MapMessage(WM_USER + 10, &BaseWnd::OnTen),
                                                               MapMessage(WM_USER + 11, &BaseWnd::OnEleven),
                                                           });
        return &map;
    }
};

class DerivedWnd : public BaseWnd
{
public:
    std::vector<UINT> timers;
    LRESULT OnTenAgain(WPARAM, LPARAM) { return 100; }
    void OnRawTimer(WPARAM w, LPARAM) { timers.push_back(UINT(w)); }
    // A table entry takes a message before the virtual handler for it does. Getting here fails the
    // test.
    void OnTimer(UINT_PTR) override { ADD_FAILURE() << "the table names WM_TIMER"; }
    const MessageMap* GetMessageMap() const override
    {
        // These entries are searched before those of BaseWnd, whose table leads on to CWnd's.
        // Without the link to the base table, WM_USER + 11 would find no handler.
        static const MessageMap map(BaseWnd::GetMessageMap(),
                                    {
                                        MapMessage(WM_USER + 10, &DerivedWnd::OnTenAgain),
                                        MapMessage(WM_TIMER, &DerivedWnd::OnRawTimer),
                                    });
        return &map;
    }
};

TEST_F(CWndTest, DerivedTableOverridesItsBaseAndFallsBackToIt)
{
    RunOnThread([] {
        DerivedWnd d;
        BaseWnd b;
        ASSERT_TRUE(d.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        ASSERT_TRUE(b.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        EXPECT_EQ(d.SendMessage(WM_USER + 10), 100);
        EXPECT_EQ(d.SendMessage(WM_USER + 11), 11);
        // In none of the tables, so the default handling answers 0.
        EXPECT_EQ(d.SendMessage(WM_USER + 12), 0);
        // The derived entry for the same message must not change windows of the base class.
        EXPECT_EQ(b.SendMessage(WM_USER + 10), 10);
        d.SendMessage(WM_TIMER, 3);
        EXPECT_EQ(d.timers, (std::vector<UINT>{3}));
    });
}

class CmdWnd : public CWnd
{
public:
    std::vector<std::string> log;
    // Read by the update handler when a command arrives, so a change takes effect with the next
    // command.
    BOOL disable101 = TRUE;

    void OnHundred() { log.push_back("100"); }
    void OnHundredOne() { log.push_back("101"); }
    // One function serves all ids from 200 to 209, so it is given the id that came.
    void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
    void OnEditChange() { log.push_back("change 5"); }
    // Asked before command 101 is delivered; while it leaves the command disabled, OnHundredOne is
    // not called.
    void OnUpdate101(CCmdUI* ui) { ui->Enable(!disable101); }
    const MessageMap* GetMessageMap() const override
    {
        // The command entries go by id, whether a menu, an accelerator or a button sends it. The
        // control entry needs both its code and its id to match: 0x300 from control 5 is taken,
        // 0x100 from the same control is not.
        static const MessageMap map(CWnd::GetMessageMap(), {
                                                               MapCommand(100, &CmdWnd::OnHundred),
                                                               MapCommand(101, &CmdWnd::OnHundredOne),
                                                               MapUpdateCommandUI(101, &CmdWnd::OnUpdate101),
                                                               MapCommandRange(200, 209, &CmdWnd::OnRange),
                                                               MapControl(0x300, 5, &CmdWnd::OnEditChange),
                                                           });
        return &map;
    }
};

TEST_F(CWndTest, CommandsReachTheirHandlersByIdAndCode)
{
    RunOnThread([] {
        CmdWnd w;
        ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
        // A nonzero lParam marks a command as sent by a control, and the window's own handle does
        // for that here.
        LPARAM control = reinterpret_cast<LPARAM>(w.m_hWnd);
        w.SendMessage(WM_COMMAND, 100, 0);                        // menu
        w.SendMessage(WM_COMMAND, MAKEWPARAM(100, 1), 0);         // accelerator
        w.SendMessage(WM_COMMAND, MAKEWPARAM(101, 0), 0);         // disabled: dropped
        w.SendMessage(WM_COMMAND, MAKEWPARAM(101, 1), 0);         // disabled accelerator: dropped
        w.SendMessage(WM_COMMAND, 205, 0);                        // range
        w.SendMessage(WM_COMMAND, 210, 0);                        // outside the range
        w.SendMessage(WM_COMMAND, MAKEWPARAM(5, 0x300), control); // the control's change
        w.SendMessage(WM_COMMAND, MAKEWPARAM(5, 0x100), control); // another notification
        w.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), control);   // a button 100 clicked
        // The same command that was dropped above now gets through, so the "101" in the log can
        // only come from the next line.
        w.disable101 = FALSE;
        w.SendMessage(WM_COMMAND, 101, 0);
        // Ten commands leave six entries: the two sent while 101 was disabled, the id 210 and the
        // notification 0x100 leave none.
        EXPECT_EQ(w.log, (std::vector<std::string>{"100", "100", "range 205", "change 5", "100", "101"}));
    });
}

} // namespace
} // namespace win::fwtest
