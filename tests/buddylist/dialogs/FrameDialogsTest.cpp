// The frame's own dialogs as the program opens them: the idle question closed unanswered, the
// exit and switch questions storing their boxes, the notice after minimizing to the tray storing
// its box, the away message kept at 70 bytes, and About.

#include "buddylist/dialogs/CAboutDlg.h"
#include "buddylist/dialogs/CAwayMessageDlg.h"
#include "buddylist/dialogs/CFrameQuestionDlgs.h"
#include "buddylist/dialogs/CNoticeDlg.h"
#include "buddylist/dialogs/KestoFrameDialogs.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/frame/FrameKit.h"

using namespace frametest;

namespace {

// Opens the dialogs through KestoFrameDialogs on top of a started frame, so their owner and the
// settings they store into are the frame's own.
class FrameDialogsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        StartFrame();
    }
    void TearDown() override
    {
        // The scripts refer to locals of the test that set them, so none may be left when the
        // frame is taken down.
        win::SetDialogScript(nullptr);
        FrameTest::TearDown();
    }
    // The program's dialogs, apart from the list-file ones this test does not open.
    struct Dialogs : KestoFrameDialogs
    {
        ImportChoice AskImportList() override { return ImportChoice::Cancel; }
        bool AskListFileName(bool, std::string&) override { return false; }
    } dialogs;
};

TEST_F(FrameDialogsTest, TheIdleQuestionAnswersYesOrIsClosedUnanswered)
{
    struct Case
    {
        bool answer;
        bool stay;
    } cases[] = {{true, true}, {false, false}};
    // The dialog ends in one of two ways: OK means stay online, and closing it from outside, here
    // from within the script while it is open, returns false.
    for (const Case& c : cases) {
        win::SetDialogScript([&](const win::DialogShown& d) {
            if (c.answer)
                d.click(win::IDOK);
            else
                dialogs.CloseStayOnline(); // as the frame's 0x501 does
        });
        EXPECT_EQ(dialogs.AskStayOnline(), c.stay);
        // The pointer to the open dialog must be cleared either way, because a later
        // CloseStayOnline relies on it to know whether there is one to close.
        EXPECT_EQ(CIdleDialog::Open(), nullptr);
    }
    dialogs.CloseStayOnline(); // none open: nothing
}

TEST_F(FrameDialogsTest, TheExitAndSwitchQuestionsStoreTheirBoxes)
{
    // A ticked box stores 0, do not show again, and a clear one stores 1. The exit question stores
    // only on OK, so the ticked box with Cancel keeps 1. The switch question stores with either
    // button: ticked with Cancel gives 0, and clear with Cancel turns 0 into 1.
    struct Case
    {
        bool exitQuestion;
        int before;
        bool ticked;
        int button;
        int after;
    } cases[] = {
        {true, 1, true, win::IDOK, 0},     {true, 0, false, win::IDOK, 1},
        {true, 1, true, win::IDCANCEL, 1}, {false, 1, true, win::IDOK, 0},
        {false, 1, true, win::IDCANCEL, 0}, {false, 0, false, win::IDCANCEL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exitQuestion ? "153 " : "154 ") + (c.ticked ? "ticked " : "") +
                     std::to_string(c.button));
        // Both settings get the same start value, so a case needs just one column for it.
        settings->SetShowExitDlg(c.before);
        settings->SetShowSwitchDlg(c.before);
        std::string question;
        win::SetDialogScript([&](const win::DialogShown& d) {
            // Only the switch question has this control; for the exit question the text stays
            // empty, which the last check expects.
            if (const win::DialogItemShown* shown = d.find(CSwitchSignOnDlg::kQuestion))
                question = shown->text;
            // The same control id serves both dialogs, so the switch cases depend on its being
            // equal in the two.
            d.check(CConfirmExitDlg::kDontAsk, c.ticked ? 1 : 0);
            d.click(c.button);
        });
        const bool yes = c.exitQuestion ? dialogs.ConfirmExit() : dialogs.AskSignOnSwitch("Switch now?");
        EXPECT_EQ(yes, c.button == win::IDOK);
        EXPECT_EQ(c.exitQuestion ? settings->GetShowExitDlg() : settings->GetShowSwitchDlg(), c.after);
        EXPECT_EQ(question, c.exitQuestion ? "" : "Switch now?");
    }
}

TEST_F(FrameDialogsTest, TheMinimizeNoticeShowsOnTopWithItsPictureAndStoresItsBox)
{
    const struct
    {
        bool ticked;
        int stored;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked ? "ticked" : "clear");
        // Starts at the opposite of the expected result, 1 for ticked and 0 for clear, so a notice
        // that stored nothing would fail.
        settings->SetShowMinInfo(c.ticked ? 1 : 0);
        win::DialogShown shown;
        bool topMost = false, picture = false;
        win::SetDialogScript([&](const win::DialogShown& d) {
            shown = d;
            // Window style and pictures have to be read inside the script, while the dialog's
            // windows still exist.
            topMost = (win::GetWindowLong(d.dialog, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0;
            for (const win::DialogItemShown& item : d.items)
                if (win::SendMessage(item.hwnd, win::STM_GETIMAGE, win::IMAGE_BITMAP, 0))
                    picture = true;
            d.check(CNoticeDlg::kDontTell, c.ticked ? 1 : 0);
            d.click(win::IDOK);
        });
        dialogs.ShowMinimizeNotice();
        EXPECT_EQ(shown.caption, "Notice!");
        // The notice must belong to the frame's window even though it appears after the frame has
        // been minimized.
        EXPECT_EQ(shown.owner, frame->m_hWnd);
        ASSERT_NE(shown.find(CNoticeDlg::kDontTell), nullptr);
        EXPECT_EQ(shown.find(CNoticeDlg::kDontTell)->text, "Ok, don't tell me again!");
        EXPECT_TRUE(topMost);
        EXPECT_TRUE(picture) << "bitmap 690";
        EXPECT_EQ(settings->GetShowMinInfo(), c.stored);
    }
}

TEST_F(FrameDialogsTest, TheAwayMessageKeepsSeventyBytesWhileTypingAndPasting)
{
    const std::string seventy(70, 'a');
    // The limit is 70 bytes, not characters. Pasting ten letters after 65 keeps five of them; a
    // two-byte character after 69 would end at 71 and is dropped whole, so 69 remain.
    struct Case
    {
        const char* how;
        std::string start;
        std::string added;
        std::string kept;
    } cases[] = {
        {"typed", "", std::string(80, 'a'), seventy},
        {"pasted", std::string(65, 'a'), std::string(10, 'b'), std::string(65, 'a') + "bbbbb"},
        {"a character across the end", std::string(69, 'a'), "\xc3\xa9", std::string(69, 'a')},
        {"exactly seventy", "", seventy, seventy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::string shown;
        win::DWORD caret = 0;
        win::SetDialogScript([&](const win::DialogShown& d) {
            const win::HWND edit = win::GetDlgItem(d.dialog, CAwayMessageDlg::kMessage);
            // Pasting sets an empty selection at the end and inserts there, as an edit control
            // does for a user. The other cases replace the whole text at once.
            if (std::string(c.how) == "pasted") {
                win::SendMessage(edit, win::EM_SETSEL, c.start.size(), c.start.size());
                win::SendMessage(edit, win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(c.added.c_str()));
            } else {
                d.setText(CAwayMessageDlg::kMessage, c.start + c.added);
            }
            win::DWORD end = 0;
            // Only the end of the selection is asked for; with nothing selected that is the caret.
            win::SendMessage(edit, win::EM_GETSEL, 0, reinterpret_cast<win::LPARAM>(&end));
            caret = end;
            d.click(win::IDOK);
        });
        // The message goes in as the start text and comes back as the kept one.
        std::string message = c.start;
        int32_t askAgain = 1;
        ASSERT_TRUE(dialogs.AskAwayMessage(message, askAgain));
        EXPECT_EQ(message, c.kept);
        // The caret matters only where something was cut: the control must put it behind the kept
        // text and not at its start. Exactly seventy bytes cut nothing, so that case is left out.
        if (c.start.size() + c.added.size() > c.kept.size()) {
            EXPECT_EQ(caret, c.kept.size()) << "the caret after the last byte kept";
        }
        // The script never touches the box, so the value passed in must come back unchanged.
        EXPECT_EQ(askAgain, 1);
    }
}

TEST_F(FrameDialogsTest, AboutShowsTheProgramsNameAndTheVersionOfItsVersionBlock)
{
    std::vector<std::string> shown;
    bool saved = false;
    win::SetDialogScript([&](const win::DialogShown& d) {
        // The caption comes first, then each control as its id and text in dialog order. Comparing
        // the whole list also catches a control that is missing, added or moved.
        shown.push_back(d.caption);
        for (const win::DialogItemShown& item : d.items)
            shown.push_back(std::to_string(item.id) + " " + item.text);
        const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-about.png";
        // The picture has to be taken before the click, while the window is still there to be
        // drawn.
        saved = win::present::HeadlessPresenter::SaveWindowPng(d.dialog, png);
        d.click(win::IDOK);
    });
    dialogs.ShowAbout();
    EXPECT_EQ(shown, (std::vector<std::string>{"About Raruviz Buddy List", "1201 Raruviz Buddy List",
                                               "1202 Version 1.0.0.1", "1 OK"}));
    EXPECT_TRUE(saved);
}

} // namespace
