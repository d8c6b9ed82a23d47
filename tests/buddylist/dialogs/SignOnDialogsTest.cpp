// Sign In (209) and Server Inaccessible (500) on kesto's main frame against the test server,
// driven through their controls as a member would.

#include "buddylist/dialogs/CServerInaccessibleDlg.h"
#include "buddylist/dialogs/CSignInDlg.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/shell/Shell.h"
#include "tests/buddylist/frame/FrameKit.h"

using namespace frametest;

namespace {

// Drives the modal dialogs through a script installed with SetDialogScript: DoModal shows the
// dialog and hands it to the script, which fills controls and presses buttons while DoModal is
// still running. The test then compares the result code, the message boxes and the settings with
// what is expected. A script has to leave the dialog closed, by an accepted OK or by Cancel,
// because DoModal returns only then.
class SignOnDialogsTest : public FrameTest
{
protected:
    // nopw@buddy has an empty password on the test server, so a sign-on without one can succeed
    // there, while joe@buddy needs "pw".
    void SetUp() override
    {
        FrameTest::SetUp();
        StartFrame();
        places->model()->setAccount("joe@buddy", "pw");
        places->model()->setAccount("nopw@buddy", "");
    }
    void TearDown() override
    {
        // The script and the spawn hook capture locals of the test body by reference. Those are
        // gone by now, so both are removed before the base class takes the frame down.
        win::SetDialogScript(nullptr);
        win::SetShellSpawnHook(nullptr);
        FrameTest::TearDown();
    }
    static std::string Text(const win::DialogShown& d, int id)
    {
        return win::CWnd::FromHandle(win::GetDlgItem(d.dialog, id))->GetWindowText();
    }
    static int PasswordChar(const win::DialogShown& d)
    {
        // The edit answers 0 while it shows its text plainly and the mask character while it hides
        // it; 42 is '*'.
        return static_cast<int>(win::SendDlgItemMessage(d.dialog, CSignInDlg::kPassword, win::EM_GETPASSWORDCHAR, 0, 0));
    }
    static void Focus(const win::DialogShown& d, int id) { win::SetFocus(win::GetDlgItem(d.dialog, id)); }
};

// Moves the focus in and out of the password edit and notes its text and mask character after each
// move. Entering the edit clears the placeholder and turns the mask on. Leaving it empty brings
// the placeholder back unmasked, and leaving it with "typed" keeps both the text and the mask.
TEST_F(SignOnDialogsTest, ThePlaceholderShowsPlainUntilThePasswordEditTakesTheFocus)
{
    std::vector<std::string> seen;
    win::SetDialogScript([&](const win::DialogShown& d) {
        seen.push_back(Text(d, CSignInDlg::kPassword) + " " + std::to_string(PasswordChar(d)));
        Focus(d, CSignInDlg::kPassword);
        // The quotes make the empty text visible in the result: '' 42 means nothing typed yet, but
        // already masked.
        seen.push_back("'" + Text(d, CSignInDlg::kPassword) + "' " + std::to_string(PasswordChar(d)));
        Focus(d, CSignInDlg::kMember);
        seen.push_back(Text(d, CSignInDlg::kPassword) + " " + std::to_string(PasswordChar(d)));
        Focus(d, CSignInDlg::kPassword);
        d.setText(CSignInDlg::kPassword, "typed");
        Focus(d, CSignInDlg::kServer);
        seen.push_back(Text(d, CSignInDlg::kPassword) + " " + std::to_string(PasswordChar(d)));
        seen.push_back(Text(d, CSignInDlg::kPrompt));
        d.click(win::IDCANCEL);
    });
    // A password handed over with an empty member name is not shown: the first entry is the
    // placeholder, not "ignored".
    CSignInDlg dialog(*frame, "", "ignored", 1, "127.0.0.1");
    EXPECT_EQ(dialog.DoModal(), win::IDCANCEL);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "<I don't have a password> 0", "'' 42", "<I don't have a password> 0", "typed 42",
                        "To use Raruviz Buddy List, sign in by entering \nyour member name and password."}));
}

// Runs one sign-in per row: a saved name with the right password, the same with saving switched
// off, an empty name, a wrong password, and an account that needs no password. Refused rows show
// one message box and leave the dialog open, so their script has to press Cancel itself.
TEST_F(SignOnDialogsTest, SignInSignsOnWithWhatWasTypedOrStaysOpen)
{
    struct Case
    {
        // The name given to the constructor; the dialog shows just the part before the '@'.
        const char* saved;
        const char* member; // typed over the saved name, or null
        // Null leaves the placeholder in place, and the constructor then gets an empty password
        // too.
        const char* password;
        bool savePassword;
        win::INT_PTR result;
        std::vector<std::string> boxes;
        // The last name in the settings afterwards. It stays empty when the sign-on was refused,
        // so a mistyped name is not remembered.
        const char* lastName;
        // Compared after a successful sign-in only: 0 with the save box ticked, 1 with it cleared.
        int showSignOn;
    } cases[] = {
        {"joe@buddy", nullptr, "pw", true, win::IDOK, {}, "joe@buddy", 0},
        {"joe@buddy", nullptr, "pw", false, win::IDOK, {}, "joe@buddy", 1},
        {"", "", "pw", true, win::IDCANCEL, {"Please enter your member name"}, "", 0},
        {"", "joe", "wrong", true, win::IDCANCEL, {"Your password is incorrect. Please try again."}, "", 0},
        {"", "nopw", nullptr, true, win::IDOK, {}, "nopw@buddy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member ? c.member : c.saved) + " " + (c.password ? c.password : "(placeholder)"));
        std::string shownMember;
        std::string afterwards;
        win::SetDialogScript([&](const win::DialogShown& d) {
            // Read before anything is typed, so it holds what the dialog made of the saved name.
            shownMember = Text(d, CSignInDlg::kMember);
            if (c.member)
                d.setText(CSignInDlg::kMember, c.member);
            if (c.password)
                d.setText(CSignInDlg::kPassword, c.password);
            d.check(CSignInDlg::kSavePassword, c.savePassword ? 1 : 0);
            d.click(win::IDOK);
            // An accepted OK has already closed the dialog, so its controls must not be read or
            // pressed after this point.
            if (c.result == win::IDOK)
                return;
            // Still open: what the member typed stays.
            afterwards = Text(d, CSignInDlg::kMember);
            d.click(win::IDCANCEL);
        });
        CSignInDlg dialog(*frame, c.saved, c.password ? "pw" : "", 1, "127.0.0.1");
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(Boxes(), c.boxes);
        // For "joe@buddy" find gives 3 and "joe" remains. For an empty name find gives npos, and
        // substr then returns the empty string.
        EXPECT_EQ(shownMember, std::string(c.saved).substr(0, std::string(c.saved).find('@')));
        EXPECT_EQ(settings->GetLastName(), c.lastName);
        if (c.result == win::IDOK) {
            EXPECT_EQ(settings->GetShowSignOn(), c.showSignOn);
            // The row with the save box cleared expects "pw" here as well; the box shows in
            // GetShowSignOn, not in this value.
            EXPECT_EQ(settings->GetPassword(), c.password ? c.password : "") << "the placeholder is no password";
        } else if (c.member && *c.member) {
            // The refused "joe" reads "joe@buddy" afterwards: the domain was added in the edit
            // itself. The row with the empty name is left out, having nothing to complete.
            EXPECT_EQ(afterwards, std::string(c.member) + "@buddy");
        }
        // Gives the next row a new frame and new settings; otherwise the rows that expect an empty
        // last name would find the one saved before. The SetUp after the last row is matched by
        // the TearDown that the test framework calls.
        TearDown();
        SetUp();
    }
}

TEST_F(SignOnDialogsTest, TheWaitCursorShowsOverTheDialogAndTheFrameOnlyWhileTheSignOnRuns)
{
    const win::HCURSOR wait = win::LoadCursor(nullptr, win::IDC_WAIT);
    win::HWND dialogWindow = nullptr;
    // Over each window, with the cursor each left behind.
    auto cursorsOver = [&] {
        std::string out;
        for (win::HWND window : {dialogWindow, frame->m_hWnd}) {
            win::SetCursor(nullptr);
            win::SendMessage(window, win::WM_SETCURSOR, reinterpret_cast<win::WPARAM>(window), win::HTCLIENT);
            out += win::GetCursor() == wait ? "wait " : "other ";
        }
        return out;
    };
    std::vector<std::string> seen;
    // Runs inside the click on OK, while the sign-on is under way. The connecting text arrives
    // twice, which gives the two middle entries of the four; other status texts are ignored.
    onStatus = [&](const std::string& text) {
        if (text == "Connecting to server...")
            seen.push_back(cursorsOver());
    };
    win::SetDialogScript([&](const win::DialogShown& d) {
        // Has to be set before the first cursorsOver call, which sends to this window.
        dialogWindow = d.dialog;
        seen.push_back(cursorsOver());
        // A refused password keeps the dialog open, so its cursor can still be checked once the
        // sign-on has ended.
        d.setText(CSignInDlg::kPassword, "wrong");
        d.click(win::IDOK);
        seen.push_back(cursorsOver());
        d.click(win::IDCANCEL);
    });
    CSignInDlg dialog(*frame, "joe@buddy", "", 1, "127.0.0.1");
    dialog.DoModal();
    // Opened; "Sign In" pressed (the dialog busy); the frame's sign-on running; failed.
    EXPECT_EQ(seen, (std::vector<std::string>{"other other ", "wait other ", "wait wait ", "other other "}));
}

TEST_F(SignOnDialogsTest, SignedOnThePromptNamesTheServer)
{
    ASSERT_EQ(frame->SignOn("joe@buddy", "pw", 0, 0, ""), 0);
    // SignOn returning 0 does not yet mean connected; the service comes up later, and the prompt
    // depends on it.
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    std::string prompt;
    win::SetDialogScript([&](const win::DialogShown& d) {
        prompt = Text(d, CSignInDlg::kPrompt);
        d.click(win::IDCANCEL);
    });
    CSignInDlg dialog(*frame, "joe@buddy", "pw", 1, "127.0.0.1");
    dialog.DoModal();
    EXPECT_EQ(prompt, "You are connected to 127.0.0.1. You may change names or servers and sign in.");
}

// Form 1 offers to reconnect and form 0 to register; both are tried with either button. The rows
// share one frame, so each sets its starting state first and the reconnecting row undoes its
// connection at the end.
TEST_F(SignOnDialogsTest, ServerInaccessibleReconnectsOrRegistersByItsForm)
{
    // Reconnect asks for neither name nor password, so the saved ones are put in place beforehand.
    settings->SetLastName("joe@buddy");
    settings->SetPassword("pw");
    struct Case
    {
        int form;
        int button;
        win::INT_PTR result;
        const char* caption;
        const char* buttons;
    } cases[] = {
        {1, win::IDOK, win::IDOK, "Server Inaccessible", "Reconnect Cancel"},
        {1, win::IDCANCEL, win::IDCANCEL, "Server Inaccessible", "Reconnect Cancel"},
        {0, win::IDOK, win::IDOK, "Registration", "Register Try again"},
        {0, win::IDCANCEL, win::IDCANCEL, "Registration", "Register Try again"},
    };
    std::vector<std::vector<std::string>> opened;
    // Takes the place of starting a browser: the command line is recorded and nothing is launched.
    win::SetShellSpawnHook([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return win::DWORD(0);
    });
    for (const Case& c : cases) {
        // Gives each row its own number: form 1 with IDOK (1) traces as 11, form 0 with IDCANCEL
        // (2) as 2.
        SCOPED_TRACE(c.form * 10 + c.button);
        // Starts from false so that the check below can tell which row switches it on.
        frame->SetSignInAllowed(false);
        Take();
        opened.clear();
        std::string caption, buttons;
        win::SetDialogScript([&](const win::DialogShown& d) {
            caption = d.caption;
            buttons = Text(d, win::IDOK) + " " + Text(d, win::IDCANCEL);
            d.click(c.button);
        });
        // The server's list of sign-ons keeps growing over the rows, so the growth is compared,
        // not the size.
        const size_t signOnsBefore = places->model()->signOns().size();
        CServerInaccessibleDlg dialog(*frame, c.form);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(buttons, c.buttons);
        const bool reconnected = c.form == 1 && c.button == win::IDOK;
        EXPECT_EQ(places->model()->signOns().size() - signOnsBefore, reconnected ? 1u : 0u)
            << "Reconnect signs on again";
        // The registration site's page, in the default browser.
        using Opened = std::vector<std::vector<std::string>>;
        const Opened expected = c.form == 0 && c.button == win::IDOK
                                    ? Opened{{"xdg-open", "https://register.rarozed.example/new/"}}
                                    : Opened{};
        EXPECT_EQ(opened, expected);
        // Cancelling the reconnect form allows signing in again; the other three rows leave it
        // off.
        EXPECT_EQ(frame->IsSignInAllowed(), c.form == 1 && c.button == win::IDCANCEL);
        if (reconnected) {
            ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
            // The row left the service up. It is withdrawn, the frame is given time to notice, and
            // it is then announced again, so the next row starts disconnected with a service on
            // offer.
            places->model()->withdrawService(kBuddyService);
            ASSERT_TRUE(Until([&] { return !frame->IsServiceUp(); }));
            places->model()->announceService({kBuddyService, 327, 0, {}});
        }
    }
}

} // namespace
