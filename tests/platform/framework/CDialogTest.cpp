/*
 * Exercises dialogs from creation to destruction: modal results, modeless clean-up, focus and
 * default button helpers, and the routing of commands, colours and notifications. A modal dialog
 * blocks its caller, so StepDialog posts itself a message during initialisation and runs the
 * test's step when its own loop delivers it. Handlers write to a shared log or to the dialog's own
 * list, and the tests compare these with the expected order. Modeless dialogs are driven directly
 * and destroyed by the test or by their own cancel handling.
 */
#include "platform/framework/CDialog.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CWinApp.h"
#include "tests/platform/framework/DialogTestSupport.h"

#include <string>
#include <vector>

namespace win::fwtest {
namespace {

constexpr UINT kStep = WM_APP + 1;

// Points at a local of the running test and is null otherwise, which turns Log into a no-op.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& entry)
{
    if (g_log)
        g_log->push_back(entry);
}

// Maps both help and apply, while StepDialog maps only apply. A click on help therefore shows that
// unhandled commands go on to the application, and a click on apply that the dialog comes first.
class LoggingApp : public CWinApp
{
public:
    LoggingApp() : CWinApp("Dialogs") {}
    void OnHelp() { Log("app help"); }
    void OnApply() { Log("app apply"); }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CWinApp::GetMessageMap(), {
                                                                  MapCommand(kHelp, &LoggingApp::OnHelp),
                                                                  MapCommand(kApply, &LoggingApp::OnApply),
                                                              });
        return &map;
    }
};

// A modal dialog that runs the test's step from its own loop once it is up.
class StepDialog : public FieldsDialog
{
public:
    using FieldsDialog::FieldsDialog;
    // May be left empty, in which case the posted message does nothing and the dialog stays up.
    std::function<void(StepDialog&)> step;
    bool boundAtInit = false;
    bool ownerDisabled = false;

    BOOL OnInitDialog() override
    {
        // Taken before the base class runs, to show that the handle already leads to this object
        // when initialisation starts.
        boundAtInit = m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this;
        // Posted rather than sent: the step may end the dialog, and it has to run after
        // initialisation has returned.
        PostMessage(kStep);
        return FieldsDialog::OnInitDialog();
    }
    void OnStep(WPARAM, LPARAM)
    {
        // Recorded while the dialog is up, because the owner is enabled again by the time DoModal
        // returns. Stays false for a dialog without a parent.
        ownerDisabled = m_pParentWnd && !m_pParentWnd->IsWindowEnabled();
        if (step)
            step(*this);
    }
    void OnApply() { Log("dialog apply"); }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(FieldsDialog::GetMessageMap(),
                                    {
                                        MapMessage(kStep, &StepDialog::OnStep),
                                        MapCommand(kApply, &StepDialog::OnApply),
                                    });
        return &map;
    }
};

class CDialogTest : public DialogFixture
{
};

// Sends the notification a button gives its parent, with the id in the low word and BN_CLICKED in
// the high word. Being sent, it has been handled in full when Click returns, so a step can check
// the outcome on its next line.
LRESULT Click(CDialog& dlg, int id)
{
    return dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(dlg.m_hWnd, id)));
}

TEST_F(CDialogTest, ModalDialogIsBoundBeforeInitRoutesCommandsAndStaysOpenOnABadField)
{
    std::vector<std::string> log;
    g_log = &log;
    RunOnThread([&] {
        LoggingApp app;
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                   nullptr, nullptr));
        StepDialog dlg(&owner);
        // The text must be converted before the range check, which looks at the value just read
        // into f.count.
        dlg.exchange = [](CDataExchange* dx, Fields& f) {
            DDX_Text(dx, kCount, f.count);
            DDV_MinMaxInt(dx, f.count, 0, 9);
        };
        dlg.step = [&](StepDialog& d) {
            Click(d, kApply);
            Click(d, kHelp);
            // 12 lies outside 0 to 9, so this OK brings up the message box and leaves the dialog
            // open. The second try with 3 passes and ends the loop.
            SetDlgItemText(d.m_hWnd, kCount, "12");
            Click(d, IDOK);
            Log(d.IsWindowVisible() ? "open" : "closed");
            SetDlgItemText(d.m_hWnd, kCount, "3");
            Click(d, IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(dlg.boundAtInit);
        EXPECT_TRUE(dlg.ownerDisabled);
        EXPECT_TRUE(owner.IsWindowEnabled());
        // The C++ object outlives its window, so the exchanged fields can still be read after the
        // handle is gone.
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        EXPECT_EQ(dlg.f.count, 3);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Please enter an integer between 0 and 9.");
        EXPECT_EQ(boxes[0].caption, "Dialogs");
        owner.DestroyWindow();
    });
    // The log is a local of this test, so the global pointer has to be cleared before it goes out
    // of scope.
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"dialog apply", "app help", "open"}));
}

TEST_F(CDialogTest, ModalResultFollowsHowTheDialogEnds)
{
    // The close box and Escape are expected to end like Cancel, while a value given to EndDialog
    // comes back unchanged as DoModal's result. Escape is posted, not sent, so that the modal loop
    // retrieves it and can treat it as a dialog key.
    const struct
    {
        const char* how;
        std::function<void(StepDialog&)> step;
        INT_PTR result;
    } cases[] = {
        {"OK", [](StepDialog& d) { Click(d, IDOK); }, IDOK},
        {"Cancel", [](StepDialog& d) { Click(d, IDCANCEL); }, IDCANCEL},
        {"close box", [](StepDialog& d) { d.SendMessage(WM_CLOSE); }, IDCANCEL},
        {"Escape", [](StepDialog& d) { d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
        {"EndDialog", [](StepDialog& d) { d.EndDialog(7); }, 7},
    };
    RunOnThread([&] {
        for (const auto& c : cases) {
            StepDialog dlg;
            dlg.step = c.step;
            EXPECT_EQ(dlg.DoModal(), c.result) << c.how;
        }
        // When the template can't be found no dialog comes up, and DoModal answers -1 instead of a
        // button id.
        StepDialog missing;
        missing.m_lpszTemplateName = MAKEINTRESOURCE(999);
        EXPECT_EQ(missing.DoModal(), -1);
    });
}

// A modeless dialog on the heap that goes with its window.
class SelfDeletingDialog : public FieldsDialog
{
public:
    // Cleared by the destructor, so the test can see that the object is gone without touching
    // freed memory.
    static SelfDeletingDialog* s_instance;
    ~SelfDeletingDialog() override { s_instance = nullptr; }
    // Both ways of closing end here. Destroying the window is what leads on to PostNcDestroy and
    // the delete.
    void OnCancel() override { DestroyWindow(); }
    // The object must come from new, and nothing may use it after this call.
    void PostNcDestroy() override { delete this; }
};
SelfDeletingDialog* SelfDeletingDialog::s_instance = nullptr;

TEST_F(CDialogTest, ModelessDialogDeletesItselfOnClose)
{
    const struct
    {
        const char* how;
        std::function<void(HWND)> close;
    } cases[] = {
        {"close box", [](HWND d) { SendMessage(d, WM_CLOSE, 0, 0); }},
        // Escape in one of its controls, through the program's loop and the dialog's keyboard.
        {"Escape",
         [](HWND d) {
             // Built by hand and aimed at the edit control, not the dialog, so the walk has to
             // climb from the child to its parent to find the keyboard handling. A TRUE answer
             // means the key was consumed.
             MSG m{};
             m.hwnd = GetDlgItem(d, kName);
             m.message = WM_KEYDOWN;
             m.wParam = VK_ESCAPE;
             EXPECT_TRUE(CWnd::WalkPreTranslateTree(nullptr, &m));
         }},
    };
    RunOnThread([&] {
        for (const auto& c : cases) {
            SelfDeletingDialog::s_instance = new SelfDeletingDialog;
            ASSERT_TRUE(SelfDeletingDialog::s_instance->Create(UINT(kFieldsDialog)));
            // Copied out first, since the object holding it is deleted by the close.
            HWND d = SelfDeletingDialog::s_instance->m_hWnd;
            EXPECT_TRUE(IsWindowVisible(d)) << c.how;
            c.close(d);
            PumpPending();
            EXPECT_FALSE(IsWindow(d)) << c.how;
            EXPECT_EQ(SelfDeletingDialog::s_instance, nullptr) << c.how;
        }
    });
}

TEST_F(CDialogTest, FocusAndDefaultButtonHelpers)
{
    RunOnThread([&] {
        FieldsDialog dlg;
        ASSERT_TRUE(dlg.Create(UINT(kFieldsDialog)));
        HWND d = dlg.m_hWnd;
        // The answer packs the button id in the low word and DC_HASDEFID in the high word.
        EXPECT_EQ(dlg.GetDefID(), DWORD(MAKELONG(IDOK, DC_HASDEFID)));
        dlg.SetDefID(kApply);
        EXPECT_EQ(dlg.GetDefID(), DWORD(MAKELONG(kApply, DC_HASDEFID)));

        SetDlgItemText(d, kCount, "hello");
        SetFocus(GetDlgItem(d, kName));
        dlg.NextDlgCtrl();
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kCount));
        // Moving into an edit selects its whole text: "hello" has five characters, so the
        // selection runs from 0 to 5.
        EXPECT_EQ(SendDlgItemMessage(d, kCount, EM_GETSEL, 0, 0), MAKELONG(0, 5));
        dlg.PrevDlgCtrl();
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kName));
        dlg.GotoDlgCtrl(dlg.GetDlgItem(kLoud));
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kLoud));
        dlg.DestroyWindow();
    });
}

// Notifications and colours asked of the dialog reach its handlers.
class ColourDialog : public FieldsDialog
{
public:
    CBrush brush;
    std::vector<std::string> seen;

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override
    {
        // Written as the colour type, a space and the control id, so an edit with id 1001 gives "1
        // 1001".
        seen.push_back(std::to_string(nCtlColor) + " " + std::to_string(pWnd->GetDlgCtrlID()));
        // Only edits get the test's brush. The other types take the base class's answer, which
        // lets the test tell the two apart by handle.
        if (nCtlColor == CTLCOLOR_EDIT)
            return static_cast<HBRUSH>(brush.GetSafeHandle());
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    void OnColoursPicked(NMHDR* nm, LRESULT* result)
    {
        seen.push_back("notify " + std::to_string(nm->idFrom));
        *result = 42;
    }
    const MessageMap* GetMessageMap() const override
    {
        // The entry matches on both notification code 7 and the control id, so another code from
        // the same control passes it by.
        static const MessageMap map(FieldsDialog::GetMessageMap(),
                                    {MapNotify(7, kColours, &ColourDialog::OnColoursPicked)});
        return &map;
    }
};

TEST_F(CDialogTest, NotificationsAndColoursReachTheHandlers)
{
    RunOnThread([&] {
        ColourDialog dlg;
        ASSERT_TRUE(dlg.brush.CreateSolidBrush(RGB(1, 2, 3)));
        ASSERT_TRUE(dlg.Create(UINT(kFieldsDialog)));
        HWND d = dlg.m_hWnd;
        HDC dc = GetDC(d);
        dlg.seen.clear();

        // The messages differ by control kind, and the handler is expected to receive the matching
        // CTLCOLOR number: 1 for an edit, 2 for a list box, 3 for a button, 6 for a static. The
        // number comes from the message, not from the control, so kLoud can stand in for a static.
        const struct
        {
            UINT message;
            int control;
            bool ours;
            const char* seen;
        } cases[] = {
            {WM_CTLCOLOREDIT, kName, true, "1 1001"},
            {WM_CTLCOLORLISTBOX, kColours, false, "2 1030"},
            {WM_CTLCOLORBTN, IDOK, false, "3 1"},
            {WM_CTLCOLORSTATIC, kLoud, false, "6 1010"},
        };
        for (const auto& c : cases) {
            dlg.seen.clear();
            HWND control = GetDlgItem(d, c.control);
            LRESULT brush =
                SendMessage(d, c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
            EXPECT_EQ(dlg.seen, std::vector<std::string>{c.seen});
            if (c.ours)
                EXPECT_EQ(brush, reinterpret_cast<LRESULT>(dlg.brush.GetSafeHandle()));
            else
                EXPECT_NE(brush, reinterpret_cast<LRESULT>(dlg.brush.GetSafeHandle()));
        }
        // The edit draws itself with the dialog's answer.
        dlg.seen.clear();
        SetDlgItemText(d, kName, "x");
        UpdateWindow(d);
        InvalidateRect(GetDlgItem(d, kName), nullptr, TRUE);
        // Paints at once, so the colour request has been made before the list is checked.
        UpdateWindow(GetDlgItem(d, kName));
        EXPECT_FALSE(dlg.seen.empty());

        NMHDR nm;
        nm.hwndFrom = GetDlgItem(d, kColours);
        nm.idFrom = kColours;
        nm.code = 7;
        dlg.seen.clear();
        // The value the handler stores through its result pointer becomes the return value of the
        // sent message.
        EXPECT_EQ(SendMessage(d, WM_NOTIFY, kColours, reinterpret_cast<LPARAM>(&nm)), 42);
        nm.code = 8;
        // No entry matches code 8, so the result stays 0 and the list keeps its single
        // notification.
        EXPECT_EQ(SendMessage(d, WM_NOTIFY, kColours, reinterpret_cast<LPARAM>(&nm)), 0);
        EXPECT_EQ(dlg.seen, std::vector<std::string>{"notify 1030"});
        ReleaseDC(d, dc);
        dlg.DestroyWindow();
    });
}

} // namespace
} // namespace win::fwtest
