/*
 * Drives the status bar control through the window messages a program would send and compares what
 * it reports or draws. A fixture makes the bar as a child of the test's parent window and wraps
 * the messages for texts, part edges and pane rectangles, so a test sets a state and reads it back
 * through those wrappers. Drawing is checked by reading single pixels after a forced repaint, or
 * through the owner-draw requests the parent recorded. Tests that send several messages to one bar
 * depend on their order, since each step starts from the state the last one left.
 */
#include "platform/controls/CommonControls.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <cstring>

namespace win::test {
namespace {

constexpr int kBarId = 7;

class StatusBarTest : public ControlsTest
{
protected:
    // The 10 by 10 rectangle is a dummy: the bar takes its place from the parent's client area and
    // its height from its font.
    HWND MakeBar(DWORD style = 0, LPCSTR text = "Ready")
    {
        return Child(STATUSCLASSNAME, text, style, RECT{0, 0, 10, 10}, kBarId);
    }

    // The bar's place in its parent's client area.
    RECT Placed(HWND bar) const
    {
        RECT r;
        GetWindowRect(bar, &r);
        // A null source window means screen coordinates, which GetWindowRect gives; the count of 2
        // converts both corners of the rectangle in one call.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    static std::string Text(HWND bar, int pane, LRESULT* info = nullptr)
    {
        // SB_GETTEXT is told no buffer size, so a text read here must fit in 63 bytes and its
        // terminator. The marker shows up in the comparison if the message writes nothing.
        char buffer[64] = "unchanged";
        LRESULT r = SendMessage(bar, SB_GETTEXT, WPARAM(pane), reinterpret_cast<LPARAM>(buffer));
        if (info)
            *info = r;
        return buffer;
    }

    static void SetParts(HWND bar, std::vector<int> edges)
    {
        // Fails the calling test when the bar refuses the edges, so refusals are tested by sending
        // SB_SETPARTS directly.
        EXPECT_TRUE(SendMessage(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())));
    }

    static RECT PaneRect(HWND bar, int pane)
    {
        RECT r{};
        EXPECT_TRUE(SendMessage(bar, SB_GETRECT, WPARAM(pane), reinterpret_cast<LPARAM>(&r)));
        return r;
    }
};

TEST_F(StatusBarTest, SitsAlongTheBottomOfItsParentAndFollowsItsSize)
{
    HWND bar = MakeBar();
    RECT client;
    GetClientRect(parent, &client);
    RECT placed = Placed(bar);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.right, client.right);
    EXPECT_EQ(placed.bottom, client.bottom);
    const int height = placed.bottom - placed.top;
    EXPECT_GT(height, 10); // from the font, not from the size it was made with

    // The parent passes its WM_SIZE on.
    MoveWindow(parent, 100, 100, 300, 200, TRUE);
    // Both parameters are zero, so the bar has to find its new width and place from the parent and
    // not from the message.
    SendMessage(bar, WM_SIZE, 0, 0);
    GetClientRect(parent, &client);
    placed = Placed(bar);
    EXPECT_EQ(placed.right, client.right);
    EXPECT_EQ(placed.bottom, client.bottom);
    EXPECT_EQ(placed.bottom - placed.top, height);

    // A minimum height for the drawing area, borders and edges around it.
    int borders[3] = {};
    // The values are the horizontal border, the vertical border and the gap between panes. That
    // gap of 2 is why a pane after an edge at 100 starts at 102 in the tests below.
    ASSERT_TRUE(SendMessage(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
    EXPECT_EQ(borders[0], 0);
    EXPECT_EQ(borders[1], 2);
    EXPECT_EQ(borders[2], 2);
    SendMessage(bar, SB_SETMINHEIGHT, 40, 0);
    // The new minimum is applied when the bar lays itself out again, so WM_SIZE has to follow it.
    SendMessage(bar, WM_SIZE, 0, 0);
    placed = Placed(bar);
    // 40 for the drawing area, 2 for the one-pixel edges above and below it and 2 * 2 for the
    // vertical borders make 46.
    EXPECT_EQ(placed.bottom - placed.top, 40 + 2 + 2 * borders[1]);
    EXPECT_EQ(placed.bottom, client.bottom);
}

TEST_F(StatusBarTest, PartsGiveThePaneRectangles)
{
    struct Case
    {
        DWORD style;
        std::vector<int> edges;
        std::vector<std::pair<int, int>> spans; // left and right of each pane; -1: the bar's width
    };
    // A pane starts at the edge before it plus the gap of 2. In the third case the edges run
    // backwards: pane 1 would go from 52 to 40, so its right is held at its left and it has no
    // width.
    const Case cases[] = {
        {0, {-1}, {{0, -1}}},
        {0, {100, 200, -1}, {{0, 100}, {102, 200}, {202, -1}}},
        {0, {50, 40}, {{0, 50}, {52, 52}}},
        {SBARS_SIZEGRIP, {100, -1}, {{0, 100}, {102, -2}}}, // -2: up to the grip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " parts " << c.edges.size());
        HWND bar = MakeBar(c.style);
        SetParts(bar, c.edges);
        RECT client;
        GetClientRect(bar, &client);
        // The extra last element holds a marker that must survive, which shows that SB_GETPARTS
        // writes no more edges than it was asked for.
        std::vector<int> got(c.edges.size() + 1, 12345);
        EXPECT_EQ(SendMessage(bar, SB_GETPARTS, c.edges.size(), reinterpret_cast<LPARAM>(got.data())),
                  LRESULT(c.edges.size()));
        EXPECT_EQ(std::vector<int>(got.begin(), got.end() - 1), c.edges);
        EXPECT_EQ(got.back(), 12345);
        for (size_t i = 0; i < c.spans.size(); ++i) {
            RECT r = PaneRect(bar, int(i));
            // The grip is taken to be a square as wide as the bar is high, so its width is
            // client.bottom.
            int right = c.spans[i].second == -1   ? client.right
                        : c.spans[i].second == -2 ? client.right - client.bottom
                                                  : c.spans[i].second;
            EXPECT_EQ(r.left, c.spans[i].first) << i;
            EXPECT_EQ(r.right, right) << i;
            EXPECT_EQ(r.top, 2);
            EXPECT_EQ(r.bottom, client.bottom - 2);
        }
        RECT r{};
        // Panes count from 0, so the number of parts is the first index out of range.
        EXPECT_FALSE(SendMessage(bar, SB_GETRECT, c.edges.size(), reinterpret_cast<LPARAM>(&r)));
        DestroyWindow(bar);
    }
    HWND bar = MakeBar();
    // From 1 to 256 parts are allowed, so 0 and 257 are the nearest refused counts. The array is
    // long enough for the larger one.
    int edges[257] = {};
    EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(edges)));
    EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 257, reinterpret_cast<LPARAM>(edges)));
    // The refused calls changed nothing: the bar still has the single pane it started with. A
    // count of 0 without a buffer only asks for the number.
    EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 0, 0), 1);
}

TEST_F(StatusBarTest, PaneTextsAndTheirTypes)
{
    HWND bar = MakeBar();
    SetParts(bar, {100, 200, -1});
    struct Case
    {
        WPARAM wParam;
        const char* text;
        BOOL ok;
        int pane;
        UINT type;
    };
    // The fourth case writes to pane 2 again with type 0, so it also has to replace the
    // SBT_NOBORDERS set just before. Tabs come back as ordinary characters.
    const Case cases[] = {
        {0, "Connected", TRUE, 0, 0},
        {1 | SBT_POPOUT, "12:00", TRUE, 1, SBT_POPOUT},
        {2 | SBT_NOBORDERS, "", TRUE, 2, SBT_NOBORDERS},
        {2, "left\tcentre\tright", TRUE, 2, 0},
        {3, "no such pane", FALSE, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SendMessage(bar, SB_SETTEXT, c.wParam, reinterpret_cast<LPARAM>(c.text)), c.ok);
        if (!c.ok)
            continue;
        LRESULT info = 0;
        EXPECT_EQ(Text(bar, c.pane, &info), c.text);
        // The low word is the length without the terminator and the high word the type, so "12:00"
        // as a popout pane gives MAKELONG(5, SBT_POPOUT).
        EXPECT_EQ(info, LRESULT(MAKELONG(WORD(strlen(c.text)), WORD(c.type))));
        EXPECT_EQ(SendMessage(bar, SB_GETTEXTLENGTH, WPARAM(c.pane), 0), info);
    }
    // The window text is pane 0.
    EXPECT_TRUE(SetWindowText(bar, "Away"));
    EXPECT_EQ(Text(bar, 0), "Away");
    char buffer[3];
    EXPECT_EQ(GetWindowText(bar, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "Aw");
    // Fewer parts drop the texts of the panes that went.
    SetParts(bar, {100, -1});
    EXPECT_EQ(Text(bar, 1), "12:00");
    SetParts(bar, {100, 200, -1});
    EXPECT_EQ(Text(bar, 2), "");
}

TEST_F(StatusBarTest, GetTextIntoAShortBufferKeepsWholeCharacters)
{
    HWND bar = MakeBar(0, "Caf\xC3\xA9 open");
    char buffer[6];
    std::memset(buffer, '#', sizeof buffer);
    // Room for "Caf" and the first byte of the two-byte character only.
    EXPECT_EQ(SendMessage(bar, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "Caf");
    EXPECT_EQ(SendMessage(bar, WM_GETTEXT, 6, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "Caf\xC3\xA9");
}

TEST_F(StatusBarTest, SimpleModeHasItsOwnTextAndKeepsThePanes)
{
    HWND bar = MakeBar();
    SetParts(bar, {100, -1});
    SendMessage(bar, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("pane"));
    EXPECT_FALSE(SendMessage(bar, SB_ISSIMPLE, 0, 0));
    SendMessage(bar, SB_SIMPLE, TRUE, 0);
    EXPECT_TRUE(SendMessage(bar, SB_ISSIMPLE, 0, 0));
    // While the bar is simple, its window text is the simple text and no longer pane 0, which
    // still reads "Ready" below.
    SetWindowText(bar, "Menu help");
    EXPECT_EQ(Text(bar, SB_SIMPLEID), "Menu help");
    EXPECT_EQ(Text(bar, 0), "Ready");
    // The one simple area fills the bar, so asking for pane 1 gives the full width.
    RECT client, r = PaneRect(bar, 1);
    GetClientRect(bar, &client);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, client.right);
    SendMessage(bar, SB_SETTEXT, SB_SIMPLEID | SBT_NOBORDERS, reinterpret_cast<LPARAM>("plain"));
    EXPECT_EQ(Text(bar, SB_SIMPLEID), "plain");
    SendMessage(bar, SB_SIMPLE, FALSE, 0);
    EXPECT_FALSE(SendMessage(bar, SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(Text(bar, 1), "pane");
    EXPECT_EQ(PaneRect(bar, 1).left, 102);
}

TEST_F(StatusBarTest, OwnerDrawnPaneIsDrawnByTheParent)
{
    HWND bar = MakeBar();
    SetParts(bar, {100, -1});
    // With SBT_OWNERDRAW the last parameter is a value kept for the parent, not a string, and
    // SB_GETTEXT gives it back as its result.
    EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, 1 | SBT_OWNERDRAW, 0x1234));
    EXPECT_EQ(SendMessage(bar, SB_GETTEXT, 1, 0), 0x1234);
    drawn.clear();
    InvalidateRect(bar, nullptr, TRUE);
    UpdateWindow(bar);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].CtlID, UINT(kBarId));
    EXPECT_EQ(drawn[0].itemID, 1u);
    EXPECT_EQ(drawn[0].itemData, 0x1234u);
    EXPECT_EQ(drawn[0].hwndItem, bar);
    RECT pane = PaneRect(bar, 1);
    // The rectangle handed to the parent leaves out the pane's one-pixel edge, so filling it does
    // not cover the border.
    EXPECT_EQ(drawn[0].rcItem.left, pane.left + 1);
    EXPECT_EQ(drawn[0].rcItem.top, pane.top + 1);
    EXPECT_EQ(drawn[0].rcItem.right, pane.right - 1);
    EXPECT_EQ(drawn[0].rcItem.bottom, pane.bottom - 1);
}

TEST_F(StatusBarTest, PaneBordersAreSunkenRaisedOrAbsent)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                   light = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct Case
    {
        UINT type;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    const Case cases[] = {
        {0, shadow, light},
        {SBT_POPOUT, light, shadow},
        {SBT_NOBORDERS, face, face},
    };
    HWND bar = MakeBar();
    SetParts(bar, {100, -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SendMessage(bar, SB_SETTEXT, 0 | c.type, reinterpret_cast<LPARAM>(""));
        InvalidateRect(bar, nullptr, TRUE);
        UpdateWindow(bar);
        RECT r = PaneRect(bar, 0);
        // The sides are read at their middle, away from the corners where a light and a dark line
        // meet.
        const int midY = (r.top + r.bottom) / 2, midX = (r.left + r.right) / 2;
        EXPECT_EQ(Pixel(bar, r.left, midY), c.topLeft);
        EXPECT_EQ(Pixel(bar, midX, r.top), c.topLeft);
        EXPECT_EQ(Pixel(bar, r.right - 1, midY), c.bottomRight);
        EXPECT_EQ(Pixel(bar, midX, r.bottom - 1), c.bottomRight);
        EXPECT_EQ(Pixel(bar, midX, r.top + 1), face);
        // The gap between the panes and the strip above them stay the face colour.
        EXPECT_EQ(Pixel(bar, r.right + 1, midY), face);
        EXPECT_EQ(Pixel(bar, midX, r.top - 1), face);
    }
}

TEST_F(StatusBarTest, TabsCentreAndRightAlignTheText)
{
    struct Case
    {
        const char* text;
        bool left, centre, right; // where the text's pixels are, by thirds of the pane
    };
    // Text before any tab is aligned left, after one tab centred and after two right, so "A\t\tZ"
    // leaves the middle third blank.
    const Case cases[] = {
        {"Left", true, false, false},
        {"\tMid", false, true, false},
        {"\t\tEnd", false, false, true},
        {"A\t\tZ", true, false, true},
    };
    HWND bar = MakeBar();
    SetParts(bar, {300, -1});
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text));
        InvalidateRect(bar, nullptr, TRUE);
        UpdateWindow(bar);
        RECT r = PaneRect(bar, 0);
        // The pane is 300 wide, so offsets up to 99 count as left, 100 to 199 as centre and the
        // rest as right. The min below keeps the remainder of an uneven width in the last third.
        const int third = (r.right - r.left) / 3;
        bool inked[3] = {};
        // The scan leaves out the one-pixel edge, whose shadow and highlight colours would count
        // as text.
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 1; x < r.right - 1; ++x)
                if (Pixel(bar, x, y) != face)
                    inked[std::min(2, (x - r.left) / third)] = true;
        EXPECT_EQ(inked[0], c.left);
        EXPECT_EQ(inked[1], c.centre);
        EXPECT_EQ(inked[2], c.right);
    }
}

} // namespace
} // namespace win::test
