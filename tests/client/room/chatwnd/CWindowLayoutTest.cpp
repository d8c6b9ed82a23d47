/*
 * Checks how a chat window's splitters are sized from a saved record of four numbers, and how that
 * record is parsed, measured back from the window and written to the settings file. A recording
 * host stands in for the window: the layout asks it for sizes and mode, and its setters append
 * text to one list, so a test compares both the values and the order of the calls. A record that
 * has not been parsed or captured is invalid, and the layout then falls back on the percentages
 * and height in the settings. The tests set the host's fields first and then run one layout
 * operation.
 */
#include "client/room/chatwnd/CWindowLayout.h"

#include "client/room/chatwnd/IWindowLayoutHost.h"
#include "tests/client/core/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A chat window of 40-pixel top bar and 20-pixel status bar that records what the layout sets.
class RecordingLayoutHost : public IWindowLayoutHost
{
public:
    // The case names below give the numbers: 0 is classic, 1 browser only, 2 avatars only and 3
    // text only.
    int mode = 0;
    // With the two bars taking 40 + 20 pixels, a height of 600 leaves the 540 pixels of rows that
    // most expected values divide up.
    win::SIZE client{800, 600};
    int topBar = 40;
    int statusBar = 20;
    bool hasSidePane = false;
    bool sidePaneVisible = false;
    int sidePaneHeight = 0;
    // Left and top differ from each other and from zero, so swapped or missing coordinates show
    // up; the size works out as 800 x 600.
    win::RECT window{10, 20, 810, 620};
    win::RECT page{14, 64, 614, 334};
    bool maximised = false;
    // One list for all setters, because the order between different setters is part of what is
    // expected. It grows until a test clears it.
    std::vector<std::string> calls;

    int GetLayoutMode() override { return mode; }
    win::SIZE GetClientSize() override { return client; }
    int GetTopBarHeight() override { return topBar; }
    int GetStatusBarHeight() override { return statusBar; }
    bool HasSidePane() override { return hasSidePane; }
    bool IsSidePaneVisible() override { return sidePaneVisible; }
    int GetSidePaneHeight() override { return sidePaneHeight; }
    void SetSidePaneWidth(int width) override { calls.push_back("side " + std::to_string(width)); }
    void SetSplitterColumns(int left, int right) override
    {
        calls.push_back("columns " + std::to_string(left) + " " + std::to_string(right));
    }
    void SetSplitterRows(int page, int chat) override
    {
        calls.push_back("rows " + std::to_string(page) + " " + std::to_string(chat));
    }
    void PlaceSplitters(int x, int y, int width, int height) override
    {
        calls.push_back("place " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                        " " + std::to_string(height));
    }
    win::RECT GetWindowScreenRect() override { return window; }
    win::RECT GetPageScreenRect() override { return page; }
    bool IsMaximised() override { return maximised; }
    // Only the call is noted: neither the maximised flag nor the client size changes, so a layout
    // that follows still works with 800 x 600.
    void ShowMaximised() override { calls.push_back("maximise"); }
};

class CWindowLayoutTest : public SettingsFixture
{
protected:
    // Declared before the layout that is given its address, so it is destroyed after it.
    RecordingLayoutHost host;
    CWindowLayout layout{settings};

    void SetUp() override
    {
        // The base fixture is set up first, so the values assigned below are the ones in force
        // when a test starts.
        SettingsFixture::SetUp();
        // The defaults the application keeps: room width 75 %, page row 60 %, text mode 20 %, and
        // a chat row of 120 pixels once the tab host exists.
        settings.roomWidthPercent = 75;
        settings.rowSplitPercent = 60;
        settings.thirdModePercent = 20;
        settings.inputPaneHeight = 120;
        // The layout reaches the window through this pointer alone; records that a test builds for
        // itself need their own call.
        layout.SetHost(&host);
    }
};

using Calls = std::vector<std::string>;

// Classic mode takes 75 % of 800 for the left column (600) and 60 % of 540 for the page row (324).
// The people column keeps at least 165 pixels: 95 % of 700 would be 665, so the left is cut to
// 535. Browser only gives people exactly 165 in both its cases. A visible side pane of 50 lowers
// the page row from 324 to 274 and the chat row gains the 50, but a pane of 400 would not fit in
// 324 and is not subtracted. The pane's width is the left column less 8.
TEST_F(CWindowLayoutTest, LayoutSetsTheSplittersByModeRecordAndSidePane)
{
    struct Case
    {
        const char* name;
        int mode;
        // In order: left column percent, page row percent, chat row height in pixels, and text
        // mode percent.
        const char* record; // settings text, or null for the defaults
        // The type follows WM_SIZE: 0 restored, 1 minimised, 2 maximised. The maximised case
        // passes 0 x 0, so its 800 x 540 can only have come from the host's client size.
        int sizeType, cx, cy;
        bool sidePane, sidePaneVisible;
        int sidePaneHeight;
        // Empty means that no setter may be called at all. The case 100 pixels wide expects the
        // placing alone, with neither columns nor rows set.
        Calls expected;
    };
    // clang-format off
    const Case cases[] = {
        {"classic defaults", 0, nullptr, 0, 800, 600, false, false, 0,
         {"columns 600 200", "rows 324 216", "place 0 40 800 540"}},
        {"classic record", 0, "50,30,100,40", 0, 800, 600, false, false, 0,
         {"columns 400 400", "rows 162 378", "place 0 40 800 540"}},
        {"browser only keeps the people area", 1, nullptr, 0, 500, 400, false, false, 0,
         {"columns 335 165", "rows 340 0", "place 0 40 500 340"}},
        {"avatars only: the chat row keeps its height", 2, nullptr, 0, 800, 600, false, false, 0,
         {"columns 600 200", "rows 413 127", "place 0 40 800 540"}},
        {"avatars only: a chat row taller than the room", 2, "75,60,1000,20", 0, 800, 600, false, false, 0,
         {"columns 600 200", "rows 0 540", "place 0 40 800 540"}},
        {"text only", 3, nullptr, 0, 800, 600, false, false, 0,
         {"columns 600 200", "rows 0 540", "place 0 40 800 540"}},
        {"a wide left column leaves 165 for people", 0, "95,60,120,20", 0, 700, 600, false, false, 0,
         {"columns 535 165", "rows 324 216", "place 0 40 700 540"}},
        {"narrower than the people area: splitters kept", 0, nullptr, 0, 100, 600, false, false, 0,
         {"place 0 40 100 540"}},
        {"no room between the bars", 0, nullptr, 0, 800, 50, false, false, 0,
         {"columns 600 200", "rows 0 0", "place 0 40 800 0"}},
        {"maximised takes the client size", 0, nullptr, 2, 0, 0, false, false, 0,
         {"columns 600 200", "rows 324 216", "place 0 40 800 540"}},
        {"minimised leaves everything", 0, nullptr, 1, 800, 600, false, false, 0, {}},
        {"a visible side pane shortens the page row", 0, nullptr, 0, 800, 600, true, true, 50,
         {"side 592", "columns 600 200", "rows 274 266", "place 0 40 800 540"}},
        {"a hidden side pane only gets its width", 0, nullptr, 0, 800, 600, true, false, 50,
         {"side 592", "columns 600 200", "rows 324 216", "place 0 40 800 540"}},
        {"a side pane taller than the page row", 0, nullptr, 0, 800, 600, true, true, 400,
         {"side 592", "columns 600 200", "rows 324 216", "place 0 40 800 540"}},
        {"browser only ignores the side pane", 1, nullptr, 0, 800, 600, true, true, 50,
         {"columns 635 165", "rows 540 0", "place 0 40 800 540"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new record for each case, so numbers parsed for one do not reach the next, and a case
        // without text stays invalid and lays out with the defaults.
        CWindowLayout record(settings);
        record.SetHost(&host);
        if (c.record) {
            ASSERT_EQ(record.Parse(c.record), 1) << c.name;
        }
        host.mode = c.mode;
        host.hasSidePane = c.sidePane;
        host.sidePaneVisible = c.sidePaneVisible;
        host.sidePaneHeight = c.sidePaneHeight;
        // The host is shared by all cases, so calls left from the previous one would fail the
        // comparison.
        host.calls.clear();
        record.Layout(c.sizeType, c.cx, c.cy);
        EXPECT_EQ(host.calls, c.expected) << c.name;
    }
}

// Blanks before a number, a sign and text after the fourth number are accepted. A blank before a
// comma, a double sign, a missing number or one too large for 32 bits makes the whole text fail.
TEST_F(CWindowLayoutTest, ParseTakesFourNumbersOrNothing)
{
    struct Case
    {
        const char* text;
        int result;
        // A refused text leaves all four numbers alone, even when the first ones were readable:
        // "75,60" does not turn 1,2 into 75,60.
        const char* stored; // the record afterwards, starting from "1,2,3,4" (valid)
    };
    // clang-format off
    const Case cases[] = {
        {"75,60,200,20", 1, "75,60,200,20"},
        {" 75, -60,+200,20 and more", 1, "75,-60,200,20"},
        {"75,60", 0, "1,2,3,4"},
        {"75,60,200,", 0, "1,2,3,4"},
        {"75 ,60,200,20", 0, "1,2,3,4"},
        {"", 0, "1,2,3,4"},
        {"a,b,c,d", 0, "1,2,3,4"},
        {"+-5,1,2,3", 0, "1,2,3,4"},
        {"99999999999,1,2,3", 0, "1,2,3,4"},
    };
    // clang-format on
    for (const auto& c : cases) {
        CWindowLayout record(settings);
        // Starting from a valid record of four different numbers shows that a failed parse neither
        // changes a value nor clears the valid flag.
        ASSERT_EQ(record.Parse("1,2,3,4"), 1);
        EXPECT_EQ(record.Parse(c.text), c.result) << c.text;
        EXPECT_EQ(record.Format(), c.stored) << c.text;
        EXPECT_TRUE(record.valid) << c.text;
    }

    // Too few numbers on a fresh record: it stays invalid, so the defaults lay out.
    EXPECT_EQ(layout.Parse("75,60"), 0);
    EXPECT_FALSE(layout.valid);
    layout.Layout(0, 800, 600);
    EXPECT_EQ(host.calls, (Calls{"columns 600 200", "rows 324 216", "place 0 40 800 540"}));
}

// The left percent is the page's width over the client's: 600 of 800 gives 75, and 635 of 800
// gives 79 with the fraction dropped. The page's height goes to a different number in each mode:
// classic stores a percent of the rows (270 of 540 is 50), avatars only stores the pixels left for
// chat (540 - 400 = 140, not below 0), and text only stores the fourth number (54 of 540 is 10).
// Without any rows the percent comes from the settings instead of a division by zero.
TEST_F(CWindowLayoutTest, CaptureMeasuresThePageRowByMode)
{
    struct Case
    {
        const char* name;
        int mode;
        // With no earlier record, the numbers that the mode does not measure are filled from the
        // settings; otherwise they keep their parsed values.
        const char* before; // null: not valid yet
        win::SIZE client;
        win::RECT page;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        // Client 800 x 600 between 40 + 20 pixels of bars: 540 pixels of rows.
        {"classic, first capture", 0, nullptr, {800, 600}, {0, 0, 600, 270}, "75,50,120,20"},
        {"classic keeps the other modes' values", 0, "50,30,100,40", {800, 600},
         {0, 0, 400, 54}, "50,10,100,40"},
        {"classic without rows takes the default", 0, "50,30,100,40", {800, 60},
         {0, 0, 400, 0}, "50,60,100,40"},
        {"avatars only, first capture", 2, nullptr, {800, 600}, {0, 0, 600, 400}, "75,60,140,20"},
        {"avatars only, page taller than the rows", 2, "50,30,100,40", {800, 600},
         {0, 0, 400, 600}, "50,30,0,40"},
        {"text only, first capture", 3, nullptr, {800, 600}, {0, 0, 600, 54}, "75,60,120,10"},
        {"text only without rows takes the default", 3, "50,30,100,40", {800, 50},
         {0, 0, 400, 0}, "50,30,100,20"},
        {"browser only touches the left percent alone", 1, "50,30,100,40", {800, 600},
         {0, 0, 635, 540}, "79,30,100,40"},
        {"browser only, first capture keeps the defaults", 1, nullptr, {800, 600},
         {0, 0, 635, 540}, "79,60,120,20"},
        // Minimised: no width to divide by; the left percent stays as it was.
        {"minimised keeps the left percent", 0, "50,30,100,40", {0, 0}, {0, 0, 0, 0}, "50,60,100,40"},
        {"minimised, first capture", 3, nullptr, {0, 0}, {0, 0, 0, 0}, "75,60,120,20"},
    };
    // clang-format on
    for (const auto& c : cases) {
        CWindowLayout record(settings);
        record.SetHost(&host);
        if (c.before) {
            ASSERT_EQ(record.Parse(c.before), 1) << c.name;
        }
        host.mode = c.mode;
        host.client = c.client;
        host.page = c.page;
        record.Capture();
        // Capturing makes a record valid even when the window is minimised and nothing could be
        // measured.
        EXPECT_TRUE(record.valid) << c.name;
        EXPECT_EQ(record.Format(), c.expected) << c.name;
        // The window's position is taken whatever the client size.
        EXPECT_EQ(record.windowLeft, 10) << c.name;
        EXPECT_EQ(record.windowTop, 20) << c.name;
        // Width and height are differences of the screen rectangle's edges: 810 - 10 and 620 - 20.
        EXPECT_EQ(record.windowWidth, 800) << c.name;
        EXPECT_EQ(record.windowHeight, 600) << c.name;
    }
}

// Saving measures the window itself, as no capture is called first. In mode 2 the page of 270
// leaves 540 - 270 = 270 pixels for the chat row.
TEST_F(CWindowLayoutTest, SaveWritesLayoutPositionAndModeToTheSettingsFile)
{
    struct Case
    {
        bool maximised;
        int mode;
        // A maximised window stores -1 for both, while its left and top are still written as they
        // are.
        int width, height;
    };
    const Case cases[] = {{false, 0, 800, 600}, {true, 2, -1, -1}};
    for (const auto& c : cases) {
        host.maximised = c.maximised;
        host.mode = c.mode;
        host.client = {800, 600};
        host.page = {0, 0, 600, 270};
        // Drops what the previous case captured. Without it the second case would keep the first
        // one's page row of 50 instead of the default 60.
        layout.Reset();
        layout.SaveChatWnd();
        // Read back from the file, not the record.
        CAppSettings reread;
        Attach(reread);
        EXPECT_EQ(reread.GetString("Windows", "Layout", "none"),
                  c.mode == 0 ? "75,50,120,20" : "75,60,270,20")
            << c.maximised;
        // The fallback 99, like "none" above, equals no expected value, so a key that was not
        // written fails the test.
        EXPECT_EQ(reread.GetInt("Windows", "LayoutMode", 99), c.mode) << c.maximised;
        EXPECT_EQ(reread.GetInt("Settings", "MainXPos", 99), 10) << c.maximised;
        EXPECT_EQ(reread.GetInt("Settings", "MainYPos", 99), 20) << c.maximised;
        EXPECT_EQ(reread.GetInt("Settings", "WinWidth", 99), c.width) << c.maximised;
        EXPECT_EQ(reread.GetInt("Settings", "WinHeight", 99), c.height) << c.maximised;
    }
}

// The parsed record differs from the defaults in every number, so a layout that used it would
// show: its left column would be 400, not 600. The window is maximised before the splitters are
// set.
TEST_F(CWindowLayoutTest, ResetLayoutAppliesTheDefaultsOnceAndKeepsTheRecord)
{
    struct Case
    {
        int mode;
        Calls expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, {"maximise", "columns 600 200", "rows 324 216", "place 0 40 800 540"}},
        {2, {"maximise", "columns 600 200", "rows 413 127", "place 0 40 800 540"}},
        {3, {"maximise", "columns 600 200", "rows 0 540", "place 0 40 800 540"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        ASSERT_EQ(layout.Parse("50,30,300,40"), 1);
        host.mode = c.mode;
        host.calls.clear();
        layout.ApplyToChatWnd(0);
        EXPECT_EQ(host.calls, c.expected) << c.mode;
        EXPECT_TRUE(layout.valid);
        // The defaults are applied without being copied into the record, which is what lets the
        // next layout return to the member's own sizes.
        EXPECT_EQ(layout.Format(), "50,30,300,40") << c.mode;
    }
    // The next size change lays out with the member's record again; the saved text is untouched.
    host.mode = 0;
    host.calls.clear();
    layout.Layout(0, 800, 600);
    EXPECT_EQ(host.calls, (Calls{"columns 400 400", "rows 162 378", "place 0 40 800 540"}));
    // Still the fallback text: neither applying the defaults nor laying out again writes the
    // record to the settings.
    EXPECT_EQ(settings.GetString("Windows", "Layout", "none"), "none");
}

} // namespace
