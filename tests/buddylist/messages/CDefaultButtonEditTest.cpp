// The default-button edit, headless: Enter presses the parent's default button once per press
// and types nothing; other keys type.

#include "buddylist/messages/CDefaultButtonEdit.h"

#include "tests/platform/controls/ControlsTestSupport.h"

namespace win::test {
namespace {

constexpr int kEditId = 1105;
constexpr int kSendId = 1107;

// Each test types into an edit whose parent answers DM_GETDEFID from defaultId, so changing that
// one field changes which button Enter should press. Send is a real child button; its clicks are
// looked for in the inherited commands log.
class DefaultButtonEditTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Copied before being replaced, because every message other than DM_GETDEFID must still
        // reach the handler that was in place.
        auto logging = parentBehaviour.on;
        parentBehaviour.on = [this, logging](HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
            if (m == DM_GETDEFID) {
                handled = true;
                // The answer packs the id in the low word and DC_HASDEFID in the high word; plain
                // 0 means there is no default button.
                return defaultId ? LRESULT(MAKELONG(WORD(defaultId), DC_HASDEFID)) : 0;
            }
            return logging(h, m, w, l, handled);
        };
        send = Child(WC_BUTTON, "Send", BS_DEFPUSHBUTTON, RECT{200, 10, 250, 34}, kSendId);
    }

    // Types the keys into a fresh edit of that style and answers its text.
    std::string TypeInto(DWORD style, std::initializer_list<int> keys)
    {
        HWND edit = Child(WC_EDIT, "", WS_BORDER | style, RECT{10, 10, 190, 60}, kEditId);
        CDefaultButtonEdit subclassed;
        EXPECT_TRUE(subclassed.SubclassWindow(edit));
        SetFocus(edit);
        Pump();
        for (int k : keys) {
            Key(k);
            Pump();
        }
        char text[64] = {};
        GetWindowText(edit, text, sizeof text);
        // Destroyed only after the text is copied out, since the text goes with the window, and
        // while the subclassing object still exists.
        subclassed.DestroyWindow();
        return text;
    }

    int defaultId = kSendId;
    HWND send = nullptr;
};

TEST_F(DefaultButtonEditTest, EnterPostsTheDefaultButtonOncePerPress)
{
    // The letters are virtual key codes, typed without Shift, so they arrive as "hi"; a character
    // typed by Enter would show up between them.
    EXPECT_EQ(TypeInto(ES_AUTOHSCROLL, {'H', VK_RETURN, 'I', VK_RETURN}), "hi");
    std::vector<Command> pressed;
    for (const Command& c : commands)
        if (c.id == kSendId)
            pressed.push_back(c);
    EXPECT_EQ(pressed, (std::vector<Command>{{kSendId, 0, send}, {kSendId, 0, send}}));
}

TEST_F(DefaultButtonEditTest, WithoutADefaultButtonEnterDoesNothing)
{
    struct Case
    {
        const char* what;
        int defaultId;
        DWORD style;
    };
    const Case cases[] = {
        {"no default button", 0, ES_AUTOHSCROLL},
        {"the default id names no child", 1200, ES_AUTOHSCROLL},
        {"a multi-line edit types no line break", 0, ES_MULTILINE | ES_WANTRETURN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log lasts for the whole test, so it is emptied to keep one case's presses out of the
        // next.
        commands.clear();
        defaultId = c.defaultId;
        EXPECT_EQ(TypeInto(c.style, {'A', VK_RETURN, 'B'}), "ab");
        EXPECT_TRUE(CodesFrom(kSendId).empty());
    }
}

} // namespace
} // namespace win::test
