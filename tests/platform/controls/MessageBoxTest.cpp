/*
 * Checks message boxes by installing a script that runs while the box is open and either picks the
 * answer or injects keys. The script sees the box's buttons, texts and windows; a returned button
 * id closes the box, while 0 leaves the decision to the injected input. The script is shared by
 * the whole program, so each test installs its own before opening a box and the fixture removes it
 * afterwards.
 */
#include "platform/controls/MessageBox.h"
#include "tests/platform/controls/ControlsTestSupport.h"

namespace win::test {
namespace {

class MessageBoxTest : public ControlsTest
{
protected:
    void TearDown() override
    {
        // Most scripts capture locals of the test by reference, so none may stay installed once
        // the test is over.
        SetMessageBoxScript(nullptr);
        ControlsTest::TearDown();
    }
};

TEST_F(MessageBoxTest, ScriptSeesTheButtonsAndItsChoiceIsReturned)
{
    struct Case
    {
        UINT type;
        std::vector<int> buttons;
        int defaultButton;
    };
    // The default is chosen by position: MB_DEFBUTTON3 on Yes, No, Cancel gives Cancel. With a
    // single OK there is no third button, and the default falls back to the first.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {IDRETRY, IDCANCEL}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_ICONHAND, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
        {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK},
    };
    for (const Case& c : cases) {
        for (int choice : c.buttons) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " choice " << choice);
            MessageBoxShown seen;
            bool ownerEnabled = true;
            HWND focus = nullptr, defaultItem = nullptr;
            // The focus, the default button's window and the disabled owner can be observed only
            // while the box is open, so the script saves them for the checks after the call.
            SetMessageBoxScript([&](const MessageBoxShown& shown) {
                seen = shown;
                ownerEnabled = IsWindowEnabled(parent);
                focus = GetFocus();
                defaultItem = GetDlgItem(shown.box, shown.defaultButton);
                return choice;
            });
            EXPECT_EQ(MessageBox(parent, "Really?", "Kesto", c.type), choice);
            EXPECT_EQ(seen.buttons, c.buttons);
            EXPECT_EQ(seen.defaultButton, c.defaultButton);
            EXPECT_EQ(seen.text, "Really?");
            EXPECT_EQ(seen.caption, "Kesto");
            EXPECT_EQ(seen.owner, parent);
            EXPECT_NE(defaultItem, nullptr);
            EXPECT_EQ(focus, defaultItem);
            EXPECT_FALSE(ownerEnabled);
            EXPECT_TRUE(IsWindowEnabled(parent));
            EXPECT_FALSE(IsWindow(seen.box));
        }
    }
}

TEST_F(MessageBoxTest, AnswerTheBoxDoesNotShowFailsIt)
{
    // An OK and Cancel box has no Yes button. The call must fail with 0 and still enable its owner
    // again.
    SetMessageBoxScript([](const MessageBoxShown&) { return IDYES; });
    EXPECT_EQ(MessageBox(parent, "x", "y", MB_OKCANCEL), 0);
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST_F(MessageBoxTest, EscapeIsCancelOrTheOnlyOkAndOtherwiseNothing)
{
    struct Case
    {
        UINT type;
        std::vector<int> keys;
        int result;
    };
    // Escape does nothing in a Yes and No box, so the Return after it presses the default, No. In
    // the last case Tab moves from Yes to No before Return presses it.
    const Case cases[] = {
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {VK_ESCAPE, VK_RETURN}, IDNO},
        {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetMessageBoxScript([&](const MessageBoxShown&) {
            for (int vk : c.keys)
                Key(vk);
            // Zero chooses no button, so the box stays open and the injected keys decide the
            // result.
            return 0;
        });
        EXPECT_EQ(MessageBox(parent, "Text", "Title", c.type), c.result);
    }
}

TEST_F(MessageBoxTest, TaskModalBoxWithoutOwnerHoldsEveryWindowOfTheThread)
{
    Behaviour second{"second"};
    // A second top-level window, not related to parent, shows that the box disables more than one
    // window and enables both again.
    HWND other = Make(&second, WS_POPUP | WS_VISIBLE, 600, 100, 100, 100);
    bool parentEnabled = true, otherEnabled = true;
    MessageBoxShown seen;
    SetMessageBoxScript([&](const MessageBoxShown& shown) {
        seen = shown;
        parentEnabled = IsWindowEnabled(parent);
        otherEnabled = IsWindowEnabled(other);
        return IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Busy", nullptr, MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_FALSE(parentEnabled);
    EXPECT_FALSE(otherEnabled);
    EXPECT_TRUE(IsWindowEnabled(parent));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_EQ(seen.caption, "Error") << "the platform's caption when none is given";
}

TEST_F(MessageBoxTest, LongTextIsWrappedToASensibleWidth)
{
    std::string text;
    // Sixty times five characters make 300, far too many for one line of the box.
    for (int i = 0; i < 60; ++i)
        text += "word ";
    RECT box{}, label{};
    int labelLines = 0;
    SetMessageBoxScript([&](const MessageBoxShown& shown) {
        GetWindowRect(shown.box, &box);
        // The text label is found by the id 0xFFFF.
        HWND l = GetDlgItem(shown.box, 0xFFFF);
        GetWindowRect(l, &label);
        // This is not a real count: 2 stands for a label taller than 20 pixels, which means that
        // the text was wrapped.
        labelLines = (label.bottom - label.top) > 20 ? 2 : 1;
        return IDOK;
    });
    MessageBox(parent, text.c_str(), "Wrap", MB_OK | MB_ICONINFORMATION);
    // The limit is three fifths of the screen width, with 100 pixels allowed for what surrounds
    // the text.
    EXPECT_LE(box.right - box.left, GetSystemMetrics(SM_CXSCREEN) * 3 / 5 + 100);
    EXPECT_GE(box.left, 0);
    EXPECT_EQ(labelLines, 2);
    EXPECT_GT(label.left, box.left + 32) << "the icon stands left of the text";
}

} // namespace
} // namespace win::test
