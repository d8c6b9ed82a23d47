// The people manager's gesture and emoticon palettes in the program: the room page's gesture and
// emoticon buttons open the chat window's palettes, and the page's gesture calls are answered from
// that one gesture palette (its choice, the file of a name, the load of that file, clearing it).

#include "tests/client/app/ProgramChatWindowKit.h"

#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesture.h"
#include "client/room/gestures/CGesturePalette.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/input/IChatInputSite.h"
#include "client/room/tabs/CChatTabHost.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/TempFolder.h"
#include "tools/roomassets/EmoticonSetWriter.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class ProgramPalettesTest : public programtest::ProgramChatWindowTest
{
protected:
    void SetUp() override
    {
        ProgramChatWindowTest::SetUp();
        ASSERT_EQ(roomassets::WriteSampleGestures(gestures.path(), 6).size(), 6u);
        roomassets::EmoticonSetSpec set;
        set.codes = roomassets::SampleEmoticonCodes(4);
        ASSERT_TRUE(roomassets::WriteEmoticonSet(emoticons.path(), set));
        CAppSettings& settings = app->GetSettings();
        settings.GestureDirectory = gestures.path();
        settings.EmoticonPath = emoticons.path(set.settingsName);
    }

    // Clicks a window's client point and lets what it causes happen.
    static void Click(const win::CWnd& wnd, int x, int y)
    {
        win::POINT p{x, y};
        win::ClientToScreen(wnd.m_hWnd, &p);
        win::present::HeadlessPresenter::Click(p);
        win::test::PumpPending();
    }

    win::test::TempFolder gestures{"zxprogramgestures"};
    win::test::TempFolder emoticons{"zxprogramemoticons"};
};

TEST_F(ProgramPalettesTest, RoomPageButtonsOpenThePeopleManagersPalettes)
{
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    SizeClient(*window, 0, 0, 800, 700);
    window->ShowWindow(win::SW_SHOW);
    CPplManager* people = window->GetPeopleManager();
    ASSERT_NE(people, nullptr);
    CGesturePalette* gesturePalette = people->GetGesturePalette();
    CEmoticonPalette* emoticonPalette = people->GetEmoticonPalette();
    ASSERT_NE(gesturePalette, nullptr);
    ASSERT_NE(emoticonPalette, nullptr);
    EXPECT_EQ(gesturePalette->companion, emoticonPalette);
    EXPECT_EQ(gesturePalette->Folder(), gestures.path());
    ASSERT_EQ(gesturePalette->Entries().size(), 6u);

    auto* page = dynamic_cast<CChatInputPage*>(window->GetTabHost()->GetRoomPage());
    ASSERT_NE(page, nullptr);
    page->ShowWindow(win::SW_SHOW);
    win::test::PumpPending();

    // The gesture button: the people manager's gesture palette; a gesture chosen there arms it.
    Click(page->gestureButton, 4, 4);
    ASSERT_TRUE(gesturePalette->IsWindowVisible());
    EXPECT_FALSE(emoticonPalette->IsWindowVisible());
    const int columns = gesturePalette->Layout().columns;
    Click(*gesturePalette, 4 + 23 * (1 % columns) + 11, 4 + 23 * (1 / columns) + 11);
    EXPECT_FALSE(gesturePalette->IsWindowVisible());
    const std::string chosen = gesturePalette->Entries()[1]->gestureName;
    std::string armed;
    page->gestureButton.GetText(armed);
    EXPECT_EQ(armed, chosen);

    // The page's gesture calls read that one palette.
    IChatInputSite& site = chatSite->InputSite();
    EXPECT_EQ(site.GesturePalette(), gesturePalette);
    EXPECT_EQ(site.EmoticonPalette(), emoticonPalette);
    EXPECT_EQ(site.SelectedGestureName(), chosen);
    const std::optional<std::string> file = site.FindGesture(chosen);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, gesturePalette->Entries()[1]->fileName);
    EXPECT_TRUE(site.LoadGesture(*file, chosen, CGesture::kIconBlock));
    EXPECT_FALSE(site.FindGesture("no such gesture").has_value());
    EXPECT_FALSE(site.LoadGesture("missing.gst", "missing", CGesture::kIconBlock));
    site.ClearGestureSelection();
    EXPECT_EQ(gesturePalette->Selection(), -1);
    EXPECT_EQ(site.SelectedGestureName(), "");

    // The emoticon button: the people manager's emoticon palette.
    Click(page->emoticonButton, 4, 4);
    EXPECT_FALSE(gesturePalette->IsWindowVisible());
    EXPECT_TRUE(emoticonPalette->IsWindowVisible());
}

} // namespace
