/*
 * Drives the broadcast page through a real tab host and checks its texts, picture, stamp, cursor
 * and the requests it makes of a recording site. Each page test enters through WithPage, which
 * wires the site, builds the host from the script and hands the made page to the test body.
 * Contents then arrive by ShowFromData on the page or by ShowBroadcast on the host, and the
 * effects are read back from the page's getters and from pageSite.Take(). Time is the virtual
 * clock, moved on by the tests themselves. The picture fitting rule is tested apart, without any
 * window, and the last test compares the screen with reference pictures.
 */
#include "client/room/tabs/BroadcastImageFit.h"
#include "client/room/tabs/CBroadcastTabPage.h"

#include "picture/CDib.h"
#include "tests/client/room/TabHostTestKit.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using strips::AdvanceAndPump;
using strips::ClickOn;
using tabhost::HostBench;
using tabhost::RecordingBroadcastSite;
using tabhost::TabHostTest;

// The real page template and idle picture, the tab menu, and the plain input page's template.
const char* const kBroadcastScript = R"(
include ")" ZX_SOURCE_DIR R"(/resources/Menus.zxr"
include ")" ZX_SOURCE_DIR R"(/resources/TabHost.zxr"
include ")" ZX_SOURCE_DIR R"(/resources/Broadcast.zxr"
dialog 104 0 0 200 100
    style WS_CHILD
    font 8 "MS Sans Serif"
    control 1113 Button "Make Tab" 4 4 40 14 BS_PUSHBUTTON
end
)";

// A 40 x 30 picture as a BMP file's bytes.
std::vector<win::BYTE> PictureBytes(win::COLORREF colour = win::RGB(200, 40, 40))
{
    // The size is part of the checks: the idle picture is 96 wide and this one 40, so the width
    // alone tells which picture the page holds.
    const std::string file = strips::StripBmp(40, 30, [&](int, int) { return colour; });
    return std::vector<win::BYTE>(file.begin(), file.end());
}

// Fixture that puts one recorder, pageSite, behind the page. Whatever the page reads while it is
// being made, such as the edition's strings or pageSite.bullets, has to be set before the host is
// built, so a test fills the bullets before it calls WithPage.
class BroadcastPageTest : public TabHostTest
{
protected:
    // Runs body with the real broadcast page made by the tab host; the edition's idle strings set.
    void WithPage(const std::function<void(HostBench&, CBroadcastTabPage&)>& body)
    {
        // Keys as the first test reads them back: 4 is the idle link, 5 the idle picture's
        // address, 16 the idle text.
        app.edition.strings = {
            {4, "http://idle.example/"}, {5, "http://idle.example/pic"}, {16, "Stay tuned"}};
        // The same recorder stands for both interfaces, so whatever the page asks of either lands
        // in one list and the order of the entries can be checked.
        maker.broadcastSite = &pageSite;
        maker.broadcastLines = &pageSite;
        WithHost(
            [&](HostBench& b) {
                auto* page = dynamic_cast<CBroadcastTabPage*>(b.host.GetBroadcastPage());
                // A failing ASSERT returns from this lambda only, so body never runs with a null
                // page.
                ASSERT_NE(page, nullptr);
                pageSite.page = page;
                body(b, *page);
                // Reached also when an ASSERT inside body fails, because that returns from body
                // alone. The fixture's recorder thus keeps no pointer to the page after body is
                // done.
                pageSite.page = nullptr;
            },
            kBroadcastScript);
    }

    // A point in the middle of a child window, in the page's coordinates.
    static win::CPoint MiddleOf(CBroadcastTabPage& page, win::CWnd& child)
    {
        return strips::RectIn(child, page).CenterPoint();
    }

    // Holds the switches the page asks about, such as connected, and the record of what it did.
    // Take() gives the entries since the last Take(), so a test that skips one finds the older
    // entries in its next comparison.
    RecordingBroadcastSite pageSite;
};

// A time of 0 seconds means permanent. The timed case runs first because it ends in the idle
// contents again, while the permanent one would stay on the page.
TEST_F(BroadcastPageTest, TimedBroadcastsGoBackToTheIdleContentsAndPermanentOnesStay)
{
    WithPage([&](HostBench&, CBroadcastTabPage& page) {
        // Idle: the edition's texts with a stamp and the idle picture.
        EXPECT_EQ(page.GetText(), "Stay tuned");
        EXPECT_EQ(page.GetLinkUrl(), "http://idle.example/");
        EXPECT_EQ(page.GetGraphicUrl(), "http://idle.example/pic");
        EXPECT_EQ(page.GetStamp(), "11:40 AM");
        EXPECT_EQ(page.ImageWindow().GetPicture().GetWidth(), 96);
        EXPECT_EQ(page.ImageWindow().GetPicture().GetHeight(), 72);

        struct Case
        {
            uint16_t seconds;
            bool backToIdle;
        };
        for (const Case c : {Case{10, true}, Case{0, false}}) {
            const auto bytes = PictureBytes();
            // The arguments are the picture's address, its bytes, the text's link, the text, the
            // identifier, the seconds to show and whether to set a new stamp. onDisplay is set
            // only while a timed broadcast runs, so it stays false for 0 seconds.
            ASSERT_TRUE(page.ShowFromData("http://pic/", bytes, "http://news/", "News!", 7, c.seconds, true));
            EXPECT_EQ(pageSite.onDisplay, c.seconds != 0);
            EXPECT_EQ(page.ImageWindow().GetPicture().GetWidth(), 40);
            // For the 10-second case, 9000 ms is still within its time and 9000 + 1100 = 10100 ms
            // is just past it. The permanent case goes through the same steps and must not change.
            AdvanceAndPump(9000);
            EXPECT_EQ(page.GetText(), "News!") << c.seconds;
            AdvanceAndPump(1100);
            EXPECT_EQ(page.GetText(), c.backToIdle ? "Stay tuned" : "News!") << c.seconds;
            EXPECT_EQ(page.GetIdentifier(), c.backToIdle ? 0u : 7u);
            EXPECT_FALSE(pageSite.onDisplay);
            // The end of the timed broadcast is reported to the site once; a permanent one reports
            // nothing.
            EXPECT_EQ(pageSite.Take(),
                      c.backToIdle ? std::vector<std::string>{"hide"} : std::vector<std::string>{});
        }
    });
}

// The failing call differs from the first in every value, so a single field taken over before the
// decoding failed would show up.
TEST_F(BroadcastPageTest, PictureBytesThatDoNotDecodeLeaveThePageAsItWas)
{
    WithPage([&](HostBench&, CBroadcastTabPage& page) {
        const auto bytes = PictureBytes();
        ASSERT_TRUE(page.ShowFromData("http://pic/", bytes, "http://news/", "First", 5, 0, true));
        const std::vector<win::BYTE> junk = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', 0, 1, 2, 3};
        EXPECT_FALSE(page.ShowFromData("http://other/", junk, "http://x/", "Second", 9, 10, true));
        EXPECT_EQ(page.GetText(), "First");
        EXPECT_EQ(page.GetLinkUrl(), "http://news/");
        EXPECT_EQ(page.GetGraphicUrl(), "http://pic/");
        EXPECT_EQ(page.GetIdentifier(), 5u);
        EXPECT_EQ(page.ImageWindow().GetPicture().GetWidth(), 40);
        // The refused call asked for 10 seconds; onDisplay still false shows that it did not start
        // a timed display either.
        EXPECT_FALSE(pageSite.onDisplay);
        // No picture bytes at all keeps the picture and takes the rest.
        EXPECT_TRUE(page.ShowFromData("", {}, "", "Text only", 0, 0, false));
        EXPECT_EQ(page.ImageWindow().GetPicture().GetWidth(), 40);
        EXPECT_EQ(page.GetText(), "Text only");
    });
}

TEST_F(BroadcastPageTest, TheTabHostShowsAndHidesBroadcastsWithTheirAttention)
{
    WithPage([&](HostBench& b, CBroadcastTabPage& page) {
        // Attention is for a page the user is not looking at, so the room page has to be in front
        // before a broadcast can mark the tab.
        b.host.ActivatePage(b.host.GetRoomPage(), true); // the broadcast page out of sight
        // Attention is kept twice, on the page and on its tab, and the two must agree. unmarked is
        // not just the opposite of marked: with only one flag set both return false, so either
        // check catches a half-done update.
        const auto marked = [&] { return page.attention && b.TabOf(&page)->attention; };
        const auto unmarked = [&] { return !page.attention && !b.TabOf(&page)->attention; };

        const std::vector<win::BYTE> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 0, 1, 2};
        EXPECT_FALSE(b.host.ShowBroadcast("http://other/", junk, "http://x/", "Junk", 9, 0, true));
        EXPECT_EQ(page.GetText(), "Stay tuned");
        EXPECT_TRUE(unmarked()) << "nothing new to see";

        const auto bytes = PictureBytes();
        // Shown with 0 seconds, so that only HideBroadcast below can bring the idle contents back,
        // not a timer.
        EXPECT_TRUE(b.host.ShowBroadcast("http://pic/", bytes, "http://news/", "News!", 7, 0, true));
        EXPECT_EQ(page.GetText(), "News!");
        EXPECT_EQ(page.GetIdentifier(), 7u);
        EXPECT_TRUE(marked());

        b.host.HideBroadcast();
        EXPECT_EQ(page.GetText(), "Stay tuned");
        EXPECT_EQ(page.GetIdentifier(), 0u);
        EXPECT_TRUE(unmarked());

        // The second form takes a picture already decoded.
        CDib picture;
        ASSERT_TRUE(picture.LoadFromMemory(PictureBytes(win::RGB(0, 90, 200))));
        b.host.ShowBroadcast("http://pic2/", &picture, "", "Decoded", 8, 0, false);
        EXPECT_EQ(page.GetText(), "Decoded");
        EXPECT_EQ(page.GetGraphicUrl(), "http://pic2/");
        EXPECT_EQ(page.ImageWindow().GetPicture().GetWidth(), 40);
        EXPECT_TRUE(marked());

        // The link mode: a preview over the broadcast, then the broadcast back.
        EXPECT_FALSE(b.host.GetBroadcastLinkMode());
        b.host.SetBroadcastLinkMode(true);
        EXPECT_TRUE(b.host.GetBroadcastLinkMode());
        EXPECT_TRUE(b.host.ShowBroadcast("", bytes, "http://preview/", "Preview", 0, 0, false));
        EXPECT_EQ(page.GetText(), "Preview");
        b.host.SetBroadcastLinkMode(false);
        EXPECT_FALSE(b.host.GetBroadcastLinkMode());
        EXPECT_EQ(page.GetText(), "Decoded");
        // The preview had identifier 0; getting 8 back shows that the identifier is restored along
        // with the text.
        EXPECT_EQ(page.GetIdentifier(), 8u);
    });
}

// The hours chosen are the ones where a twelve-hour clock goes wrong: 0 reads as 12 AM, 12 stays
// 12 but turns to PM, and 13 becomes 01, with the zero in front.
TEST_F(BroadcastPageTest, TheStampReadsTheLocalTimeOnATwelveHourClock)
{
    WithPage([&](HostBench&, CBroadcastTabPage& page) {
        struct Case
        {
            win::WORD hour, minute;
            const char* stamp;
        };
        for (const Case c : {Case{0, 5, "12:05 AM"}, Case{12, 0, "12:00 PM"}, Case{13, 7, "01:07 PM"}}) {
            // SYSTEMTIME has the day of the week before the day of the month, so the 0 is the
            // weekday and the 13 the day. The clock is set anew before each broadcast because the
            // stamp is taken when the contents are shown.
            win::SYSTEMTIME local{2026, 12, 0, 13, c.hour, c.minute, 0, 0};
            win::clock::UseVirtual(1000000, &local);
            ASSERT_TRUE(page.ShowFromData("", {}, "", "at a time", 0, 0, true));
            EXPECT_EQ(page.GetStamp(), c.stamp);
        }
        // Without a stamp asked for, the last one stays.
        page.ShowFromData("", {}, "", "later", 0, 0, false);
        // The last argument was false, so the stamp of the 13:07 case is kept although the text
        // changed.
        EXPECT_EQ(page.GetStamp(), "01:07 PM");
    });
}

// http and https addresses go to the viewer whatever the case of their letters, zx: addresses go
// to the parser, and the other two schemes open nothing. The click is reported in each of these
// cases, since the report depends on the identifier and not on the address.
TEST_F(BroadcastPageTest, ClicksOpenAddressesByTheAddressRuleAndReportTheBroadcast)
{
    WithPage([&](HostBench&, CBroadcastTabPage& page) {
        struct Case
        {
            const char* url;
            const char* outcome; // what the click leads to, empty for nothing
        };
        const Case cases[] = {
            {"http://news.example/a", "view http://news.example/a"},
            {"HTTPS://news.example/b", "view HTTPS://news.example/b"},
            {"javascript:alert(1)", ""},
            {"file:///etc/passwd", ""},
            {"zx:room.htm", "parser zx:room.htm"},
        };
        const auto bytes = PictureBytes();
        for (const Case& c : cases) {
            // The picture's address on the image, the text's address on the text, both by real clicks
            // that the child windows hand to the page.
            ASSERT_TRUE(page.ShowFromData(c.url, bytes, c.url, "Click me", 0x01020304, 0, true));
            for (win::CWnd* child : {static_cast<win::CWnd*>(&page.ImageWindow()),
                                     static_cast<win::CWnd*>(&page.TextWindow())}) {
                win::CRect r;
                child->GetClientRect(&r);
                ClickOn(*child, r.Width() / 2, r.Height() / 2);
                std::vector<std::string> expected;
                if (*c.outcome)
                    expected.push_back(c.outcome);
                // The report follows the opening and gives the identifier in decimal: 0x01020304
                // is 16777216 + 131072 + 768 + 4 = 16909060.
                expected.push_back("report 16909060");
                EXPECT_EQ(pageSite.Take(), expected) << c.url;
            }
        }
        // Identifier 0: the link opens, nothing is reported; not connected: nothing at all.
        ASSERT_TRUE(page.ShowFromData("http://a/", bytes, "http://b/", "No id", 0, 0, true));
        ClickOn(page.TextWindow(), 5, 5);
        EXPECT_EQ(pageSite.Take(), std::vector<std::string>{"view http://b/"});
        // The contents are the same as for the click before, so the connection alone makes the
        // difference: without it even the link is not opened.
        pageSite.connected = false;
        ClickOn(page.TextWindow(), 5, 5);
        EXPECT_TRUE(pageSite.Take().empty());
    });
}

TEST_F(BroadcastPageTest, MarkedFavouritesAreListedAndTheirLinesOpenThem)
{
    // Set before the page exists, because it lists the marked entries as soon as it is made. The
    // addresses are later opened exactly as given here, ending included.
    pageSite.bullets = {{"Games", "http://games/EXBULLET"}, {"Music", "http://music/EXBULLET"}};
    WithPage([&](HostBench&, CBroadcastTabPage& page) {
        ASSERT_TRUE(page.IsListingFavourites());
        EXPECT_EQ(page.GetText(), "\xC2\xB0 Games\n\xC2\xB0 Music");
        EXPECT_FALSE(page.TextWindow().StampLine().IsWindowVisible());
        // The k-th line opens the k-th marked entry; rows above the first line and lines beyond the
        // entries do nothing.
        struct Case
        {
            int y;
            const char* opened;
        };
        // The rows on both sides of each border: lines are 16 pixels high and start at y 7, so the
        // line is (y - 7) / 16. That gives 0 for 7 to 22 and 1 for 23 to 38; 39 gives 2, which is
        // past the two entries.
        const Case cases[] = {{6, ""},
                              {7, "external http://games/EXBULLET"},
                              {22, "external http://games/EXBULLET"},
                              {23, "external http://music/EXBULLET"},
                              {38, "external http://music/EXBULLET"},
                              {39, ""}};
        for (const Case& c : cases) {
            // Sent straight to the page, so y counts in the page's own coordinates and not in
            // those of the text window.
            page.SendMessage(win::WM_LBUTTONUP, 0, win::MAKELPARAM(10, win::WORD(c.y)));
            std::vector<std::string> expected;
            if (*c.opened)
                expected.push_back(c.opened);
            EXPECT_EQ(pageSite.Take(), expected) << c.y;
        }
        // The hand and the entry's text in the status bar over a line, the arrow elsewhere.
        EXPECT_NE(page.CursorAt({10, 23}), page.CursorAt({10, 39}));
        // y 23 is the first row of the second line. The status text is the entry's name alone,
        // without the degree sign and space that the list puts before it.
        EXPECT_EQ(pageSite.status, "Music");
        // A broadcast ends the list; the stamp line is back.
        ASSERT_TRUE(page.ShowFromData("", {}, "", "News", 0, 0, true));
        EXPECT_FALSE(page.IsListingFavourites());
        EXPECT_TRUE(page.TextWindow().StampLine().IsWindowVisible());
    });
}

// Entering preview mode saves the contents and leaving it restores them, so the preview here
// differs in text, stamp, addresses, identifier and picture size to make each restored value
// visible.
TEST_F(BroadcastPageTest, PreviewModeKeepsTheContentsAndBringsThemBack)
{
    WithPage([&](HostBench&, CBroadcastTabPage& page) {
        const auto red = PictureBytes(win::RGB(200, 0, 0));
        ASSERT_TRUE(page.ShowFromData("http://pic/", red, "http://news/", "Real", 11, 0, true));
        const std::string stamp = page.GetStamp();
        page.SetPreviewMode(true);
        EXPECT_TRUE(page.GetPreviewMode());
        // Moves the clock so that the preview gets another stamp; within the same minute both
        // would read alike and the check of the restored stamp would prove nothing.
        win::clock::Advance(5 * 60 * 1000);
        const std::string preview = strips::StripBmp(20, 10, [](int, int) { return win::RGB(0, 0, 200); });
        ASSERT_TRUE(page.ShowFromData(
            "http://p2/", std::span(reinterpret_cast<const win::BYTE*>(preview.data()), preview.size()), "",
            "Preview", 12, 0, true));
        EXPECT_NE(page.GetStamp(), stamp);
        // If this second call saved again, it would keep the preview, and the next line would
        // bring back "Preview" instead of "Real".
        page.SetPreviewMode(true); // no change: nothing saved over
        page.SetPreviewMode(false);
        EXPECT_EQ(page.GetText(), "Real");
        EXPECT_EQ(page.GetStamp(), stamp);
        EXPECT_EQ(page.GetLinkUrl(), "http://news/");
        EXPECT_EQ(page.GetGraphicUrl(), "http://pic/");
        EXPECT_EQ(page.GetIdentifier(), 11u);
        EXPECT_EQ(page.ImageWindow().GetPicture().GetWidth(), 40);
        // The preview had no link, so the text must have been turned back into a link, not only
        // have its address restored.
        EXPECT_TRUE(page.TextWindow().IsLink());
    });
}

TEST_F(BroadcastPageTest, LinksAreBlueAndUnderlinedAndTheHandShowsOverWhatOpens)
{
    WithPage([&](HostBench&, CBroadcastTabPage& page) {
        const auto bytes = PictureBytes();
        win::CWnd& message = page.TextWindow().MessageLine();
        struct Case
        {
            const char* link;
            win::COLORREF colour;
            bool underlined;
        };
        for (const Case c :
             {Case{"http://news/", win::RGB(0, 0, 255), true}, Case{"", win::RGB(0, 0, 0), false}}) {
            ASSERT_TRUE(page.ShowFromData("", bytes, c.link, "Words", 0, 0, true));
            win::HDC dc = win::GetDC(message.m_hWnd);
            // A static control asks its parent for its colours with this message. Sending it by
            // hand makes the text window set up the DC just as for painting, and the colour has to
            // be read before the DC is released.
            page.TextWindow().SendMessage(win::WM_CTLCOLORSTATIC, reinterpret_cast<win::WPARAM>(dc),
                                          reinterpret_cast<win::LPARAM>(message.m_hWnd));
            EXPECT_EQ(win::GetTextColor(dc), c.colour) << c.link;
            win::ReleaseDC(message.m_hWnd, dc);
            win::LOGFONT font{};
            ASSERT_NE(message.GetFont(), nullptr);
            win::GetObject(message.GetFont()->GetSafeHandle(), sizeof font, &font);
            EXPECT_EQ(font.lfUnderline != 0, c.underlined) << c.link;
            EXPECT_STREQ(font.lfFaceName, "Arial");
            EXPECT_EQ(font.lfWeight, 400);
        }
        // The hand over the text only while it links, over the picture only while it has an address.
        const win::HCURSOR arrow = page.CursorAt({-5, -5});
        ASSERT_NE(arrow, nullptr);
        const win::CPoint onText = MiddleOf(page, page.TextWindow());
        const win::CPoint onImage = MiddleOf(page, page.ImageWindow());
        EXPECT_EQ(page.CursorAt(onText), arrow);
        EXPECT_EQ(page.CursorAt(onImage), arrow);
        // Without picture bytes the picture stays, but its address is still taken, which is enough
        // for the hand over the image.
        ASSERT_TRUE(page.ShowFromData("http://pic/", {}, "http://news/", "Words", 0, 0, true));
        const win::HCURSOR hand = page.CursorAt(onText);
        EXPECT_NE(hand, arrow);
        EXPECT_EQ(page.CursorAt(onImage), hand);
        pageSite.connected = false;
        // While not connected the page names no cursor at all, neither hand nor arrow.
        EXPECT_EQ(page.CursorAt(onText), nullptr);
    });
}

// The picture is divided by the larger of width / client width and height / client height, but
// never by less than 1, and is placed at the client's top left corner. For 300 x 200 in a 96 x 72
// client the factors are 3.125 and 2.78; 3.125 wins and gives 96 x 64, so the bottom is 20 + 64 =
// 84.
TEST(BroadcastImageFitTest, SmallPicturesKeepTheirSizeLargeOnesShrinkWithTheirProportions)
{
    struct Case
    {
        int width, height;
        win::CRect client;
        win::CRect drawn;
    };
    const Case cases[] = {
        {40, 30, {0, 0, 96, 72}, {0, 0, 40, 30}},         // smaller both ways: own size
        {96, 30, {0, 0, 96, 72}, {0, 0, 96, 30}},         // as wide: factor 1
        {192, 72, {0, 0, 96, 72}, {0, 0, 96, 36}},        // twice as wide
        {50, 144, {0, 0, 96, 72}, {0, 0, 25, 72}},        // twice as tall
        {960, 5, {0, 0, 96, 72}, {0, 0, 96, 0}},          // sizes truncate, not the factor
        {100, 99, {0, 0, 96, 72}, {0, 0, 72, 72}},        // 99 / 72 wins: 100 x 72 / 99 = 72.7
        {300, 200, {10, 20, 106, 92}, {10, 20, 106, 84}}, // from the client's corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitBroadcastPicture(c.width, c.height, c.client), c.drawn) << c.width << " x " << c.height;
}

TEST_F(BroadcastPageTest, PageLooksRight)
{
    WithPage([&](HostBench& b, CBroadcastTabPage& page) {
        // The comparison reads the screen, so the page has to be in front, and the waiting paint
        // messages have to be worked off before each picture is taken.
        b.host.ActivatePage(&page, true);
        win::test::PumpPending();
        win::CRect area = strips::ScreenRectOf(page);
        EXPECT_TRUE(strips::MatchesReference(area, "broadcast-page-idle"));
        const std::string picture = strips::StripBmp(160, 60, [](int x, int y) {
            // Red grows with x from 0 to 253 and green with y from 0 to 250, so a mirrored, turned
            // or cropped picture would differ from the reference, which one flat colour would not
            // show.
            return win::RGB(win::BYTE(x * 255 / 160), win::BYTE(y * 255 / 60), 128);
        });
        ASSERT_TRUE(page.ShowFromData(
            "http://pic/", std::span(reinterpret_cast<const win::BYTE*>(picture.data()), picture.size()),
            "http://news/", "Big news today", 3, 0, true));
        win::test::PumpPending();
        EXPECT_TRUE(strips::MatchesReference(area, "broadcast-page-news"));
    });
}

} // namespace
