// The chat input page from its dialog, headless: where its parts go docked and torn off, Enter,
// the text limit through the control, received lines through the word filter, and arming a
// gesture.

#include "client/room/input/CChatInputPage.h"

#include "client/room/input/ChatInputLayout.h"
#include "platform/controls/Controls.h"
#include "tests/client/room/ChatInputTestKit.h"
#include "tests/client/room/input/ChatInputPageFixture.h"
#include "tests/client/room/input/RectText.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using inputtest::Text;

using chatinput::ChatInputPageTest;

// Drives a live chat input page through its child controls and reads the results from the
// controls, the page's own text and transcript model, and the recording site's log. Each test
// works inside the WithPage callback, because the page exists only while that runs. The placement
// test takes its metrics from the page and feeds them to LayOutChatInput, so it checks that the
// page obeys the layout function, not the numbers themselves. Key presses need the fixture's own
// pump, which lets the dialog see Enter before it can become a character.
TEST_F(ChatInputPageTest, PartsGoWhereTheLayoutPutsThem)
{
    WithPage([&](CChatInputPage& page) {
        ChatInputMetrics metrics;
        metrics.margin = InPage(page, page.transcript).left;
        metrics.transcriptTop = InPage(page, page.transcript).top;
        metrics.inputHeight = page.GetInputHeight();
        metrics.emoticon = InPage(page, page.emoticonButton).Size();
        metrics.gesture = InPage(page, page.gestureButton).Size();
        metrics.send = InPage(page, page.sendButton).Size();
        metrics.makeTab = InPage(page, page.makeTabButton).Size();
        // With a zero margin or input height the comparisons below could agree on empty geometry,
        // so the test stops here instead.
        ASSERT_GT(metrics.margin, 0);
        ASSERT_GT(metrics.inputHeight, 0);
        EXPECT_EQ(page.GetTranscriptTop(), metrics.transcriptTop);
        struct Case
        {
            int width, height;
            bool tornOff;
        };
        for (const Case c :
             {Case{400, 150, false}, Case{260, 90, false}, Case{400, 150, true}, Case{260, 90, true}}) {
            // The mode is set before the move, so the places read afterwards belong to the new
            // mode and size together.
            page.exploded = c.tornOff;
            page.MoveToRect(win::CRect(0, 0, c.width, c.height));
            const ChatInputPlaces want = LayOutChatInput(c.width, c.height, metrics, c.tornOff);
            const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                     (c.tornOff ? " torn off" : " docked");
            EXPECT_EQ(Text(InPage(page, page.chatLine)), Text(want.input)) << what;
            EXPECT_EQ(Text(InPage(page, page.emoticonButton)), Text(want.emoticon)) << what;
            EXPECT_EQ(Text(InPage(page, page.gestureButton)), Text(want.gesture)) << what;
            EXPECT_EQ(Text(InPage(page, page.sendButton)), Text(want.send)) << what;
            // Of the transcript only two edges are compared: the bottom, which follows size and
            // mode, and the left, which must stay at the margin read at the start.
            EXPECT_EQ(InPage(page, page.transcript).bottom, want.transcript.bottom) << what;
            EXPECT_EQ(InPage(page, page.transcript).left, metrics.margin) << what << ": position kept";
            EXPECT_EQ(page.makeTabButton.IsWindowVisible() != 0, c.tornOff) << what;
            EXPECT_EQ(page.makeTabButton.IsWindowEnabled() != 0, c.tornOff) << what;
            if (c.tornOff) {
                EXPECT_EQ(Text(InPage(page, page.makeTabButton)), Text(want.makeTab)) << what;
            }
        }
    });
}

TEST_F(ChatInputPageTest, EnterSendsAndClearsThePage)
{
    WithPage([&](CChatInputPage& page) {
        page.FocusInput();
        for (win::UINT key : {win::UINT('H'), win::UINT('I'), win::UINT(win::VK_RETURN)}) {
            win::wm::InjectKey(key, true);
            win::wm::InjectKey(key, false);
            PumpAsTheProgram();
        }
        EXPECT_EQ(site.take(), "idle | palette cleared") << "no place: nothing to send";
        EXPECT_EQ(page.GetDlgItemText(CChatline::kControlId), "");
        EXPECT_EQ(page.text, "");
    });
}

TEST_F(ChatInputPageTest, The501stByteIsCutWithABox)
{
    WithPage([&](CChatInputPage& page) {
        page.SetDlgItemText(CChatline::kControlId, (std::string(500, 'x') + "y").c_str());
        // The change notice is sent by hand, so the limit check runs whether or not setting the
        // text has raised one already.
        page.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CChatline::kControlId, win::EN_CHANGE),
                         win::LPARAM(page.chatLine.m_hWnd));
        EXPECT_EQ(page.GetDlgItemText(CChatline::kControlId), std::string(500, 'x'));
        EXPECT_EQ(page.text, std::string(500, 'x'));
        EXPECT_NE(site.take().find("info box 203 500"), std::string::npos);
    });
}

// The filter runs over the received text alone: the four letters of darn become ####, while the
// same word as the sender's name survives. Lines() holds the text without the name, Shown() the
// line as displayed, and rfind from position 0 tests that it starts with the name.
TEST_F(ChatInputPageTest, ReceivedTextIsFilteredButNotTheName)
{
    WithPage([&](CChatInputPage& page) {
        site.filtered = {"darn"};
        page.AddLine("darn", "well darn it", 0);
        ASSERT_EQ(page.transcript.Model().Lines().size(), 1u);
        EXPECT_EQ(page.transcript.Model().Lines()[0].text, "well #### it");
        ASSERT_FALSE(page.transcript.Model().Shown().empty());
        EXPECT_EQ(page.transcript.Model().Shown()[0].text.rfind("darn", 0), 0u) << "the name stands as it is";
        EXPECT_TRUE(page.HasTranscriptLines());
    });
}

TEST_F(ChatInputPageTest, ArmingAndDisarmingAGesture)
{
    WithPage([&](CChatInputPage& page) {
        win::test::TempFolder folder("zxinputgestures");
        const std::vector<std::string> files = roomassets::WriteSampleGestures(folder.path(), 1);
        ASSERT_EQ(files.size(), 1u);
        const std::string name = roomassets::SampleGestureName(0);
        // The recording site finds a gesture in the file of its name.
        std::filesystem::rename(std::filesystem::path(folder.path()) / files[0],
                                std::filesystem::path(folder.path()) / (name + ".zxa"));
        site.gestureFolder = folder.path() + "/";
        site.gestureFiles = {name};
        std::string armed;
        site.selectedGesture = name;
        page.OnGestureChosen(1);
        page.gestureButton.GetText(armed);
        EXPECT_EQ(armed, name);
        // One byte over the 254 a name may have. The earlier gesture must stay armed.
        site.selectedGesture = std::string(255, 'g');
        page.OnGestureChosen(1);
        page.gestureButton.GetText(armed);
        EXPECT_EQ(armed, name) << "a name too long to send changes nothing";
        EXPECT_EQ(site.take(), "box 154");
        // Choice 0 disarms whatever the site has selected: selectedGesture still holds the
        // 255-byte name here.
        page.OnGestureChosen(0);
        page.gestureButton.GetText(armed);
        EXPECT_EQ(armed, "");
    });
}

} // namespace
