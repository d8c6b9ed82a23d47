// The owner-drawn buttons as the screen shows them: the border's exact end points, where the
// skinned button puts its texts and picture, its pressed, disabled and focused looks, the
// gesture button's icon sizes and fallbacks, and the tip panel.

#include "client/room/buttons/CDropButton.h"
#include "client/room/buttons/CPictureButton.h"
#include "tests/client/room/ButtonsTestSupport.h"
#include "widgets/CSkinButton.h"
#include "widgets/DrawButtonBorder.h"

#include <vector>

namespace {

using namespace strips;
using buttons::ColourBounds;

// Checks owner-drawn buttons by the pixels they leave: a test creates a button in a frame window,
// puts it in a state, has it painted, then compares single pixels or the bounding box of one
// colour with computed positions. This works because text, icons, markers, fill and edge are
// searched for by distinct colours within areas that keep off the border. The fixture adds the
// buttons' resource script to the frame, and a derived fixture adds a temporary folder of gesture
// files. Painting has to be finished before pixels are read, hence the UpdateWindow and
// PumpPending calls after changes.
class OwnerDrawnButtonsTest : public StripsTest
{
protected:
    void InButtonFrame(const std::function<void(StripOwnerFrame&)>& body, const std::string& extra = {})
    {
        // The extra text goes after the common script, so a test can add resources of its own,
        // such as a string table, without repeating the shared ones.
        InFrame(body, buttons::kButtonsScript + extra);
    }
};

// The border on an 8 x 6 memory picture: L highlight, S shadow, B black, W white, . untouched.
TEST_F(OwnerDrawnButtonsTest, BorderLinesEndWhereTheyShould)
{
    // One string per pixel row from the top, one character per pixel from the left, so rows[4][2]
    // is the pixel at x = 2, y = 4.
    struct Case
    {
        bool raised;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {true, {"LLLLLLLB", "L.....SB", "L.....SB", "L.....SB", "L.SSSSSB", ".BBBBBBB"}},
        {false, {"SSSSSSSS", "SBBBBBBW", "SB.....W", "SB.....W", "S......W", "WWWWWWWW"}},
    };
    // Neither black nor white, so a pixel the border skips, such as the raised border's bottom
    // left corner, can be told from one it paints.
    const win::COLORREF untouched = win::RGB(1, 2, 3);
    const std::map<char, win::COLORREF> colours = {
        {'L', win::GetSysColor(win::COLOR_BTNHIGHLIGHT)}, {'S', win::GetSysColor(win::COLOR_BTNSHADOW)},
        {'B', win::RGB(0, 0, 0)}, {'W', win::RGB(255, 255, 255)}, {'.', untouched}};
    for (const Case& c : cases) {
        win::HDC screen = win::GetDC(nullptr);
        win::HDC dc = win::CreateCompatibleDC(screen);
        // Made from the screen's DC, not the memory DC: a new memory DC holds a monochrome bitmap,
        // and a bitmap compatible with that would lose the colours.
        win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 8, 6);
        win::ReleaseDC(nullptr, screen);
        win::HGDIOBJ old = win::SelectObject(dc, bitmap);
        const win::RECT all{0, 0, 8, 6};
        win::HBRUSH fill = win::CreateSolidBrush(untouched);
        win::FillRect(dc, &all, fill);
        win::DeleteObject(fill);
        DrawButtonBorder(dc, 0, 0, 8, 6, c.raised);
        // The mask keeps the three colour bytes, the form in which the expected colours are
        // written.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(win::GetPixel(dc, x, y) & 0xFFFFFF, colours.at(c.rows[size_t(y)][size_t(x)]))
                    << (c.raised ? "raised" : "pressed") << " at (" << x << ", " << y << ")";
        // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        win::SelectObject(dc, old);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
    }
}

// Passed to SetBitmaps: kFill is expected inside the button, kEdge on its outermost pixels while
// it has no focus.
constexpr win::COLORREF kFill = win::RGB(240, 240, 200);
constexpr win::COLORREF kEdge = win::RGB(0, 128, 0);
constexpr int kSkinWidth = 120, kSkinHeight = 30;

// Width of a text in the font the buttons draw with.
int TextWidth(const std::string& text)
{
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    // A stock font needs no deleting; only the DC made here does, after its old font is restored.
    win::HGDIOBJ old = win::SelectObject(dc, win::GetStockObject(win::DEFAULT_GUI_FONT));
    win::SIZE size{0, 0};
    win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    return size.cx;
}

// A skinned button of 120 x 30 at (10, 10) with the normal (602) and disabled (604) discs.
void MakeSkinButton(CSkinButton& button, StripOwnerFrame& frame, const char* text, int top = 10)
{
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(button.Create(text, win::WS_CHILD | win::WS_VISIBLE | win::BS_OWNERDRAW,
                              win::CRect(10, top, 10 + kSkinWidth, top + kSkinHeight), &frame, 300));
    button.SetBitmaps(kNormal, kDisabled, kFill, kEdge);
    button.ShowPicture(TRUE);
    // Paints at once, so the caller can read pixels without pumping messages first.
    button.UpdateWindow();
}

// The text area less the border, where only texts and the picture are.
const win::RECT kInsideSkin{3, 3, kSkinWidth - 3, kSkinHeight - 3};

TEST_F(OwnerDrawnButtonsTest, SkinButtonPutsThePictureBesideTheTextBySeparator)
{
    InButtonFrame([&](StripOwnerFrame& frame) {
        const int w = TextWidth("Send"), m = 4, picture = 24;
        // With a text 28 pixels wide, x1 = (120 - 8 - 24 - 28) / 2 = 30. "Send" then starts at 30
        // and the picture at 30 + 4 + 28 = 62. "@Send" mirrors this from the right edge: picture
        // at 120 - 30 - 28 - 4 - 24 = 34, text at 62.
        const int x1 = (kSkinWidth - 2 * m - picture - w) / 2; // one text, on either side
        struct Case
        {
            const char* text;
            int pictureLeft;
            int textLeft;
        };
        // A trailing separator and none at all give the same layout; only a leading one puts the
        // picture before the text.
        const Case cases[] = {
            {"Send@", x1 + m + w, x1},
            {"Send", x1 + m + w, x1},
            {"@Send", kSkinWidth - x1 - w - m - picture, kSkinWidth - x1 - w},
        };
        for (const Case& c : cases) {
            CSkinButton button;
            MakeSkinButton(button, frame, c.text);
            // The disc lies 4 pixels inside its 24 x 20 picture, which is centred vertically.
            const win::CRect disc = ColourBounds(button, kNormalColor, kInsideSkin);
            // The 20-pixel picture starts at (30 - 20) / 2 = 5, and the disc covers rows 7 to 23.
            // For a picture at 62 the disc spans 66 to 83, right end excluded.
            EXPECT_EQ(disc, win::CRect(c.pictureLeft + 4, 7, c.pictureLeft + 21, 24)) << c.text;
            const win::CRect text = ColourBounds(button, win::GetSysColor(win::COLOR_BTNTEXT), kInsideSkin);
            // Limits, not exact positions: the measured width counts the space around the letters,
            // so the coloured pixels may start later and end earlier.
            EXPECT_GE(text.left, c.textLeft) << c.text;
            EXPECT_LE(text.right, c.textLeft + w) << c.text;
            EXPECT_FALSE(text.IsRectEmpty()) << c.text;
            EXPECT_EQ(ScreenPixel(button, 5, 5), kFill) << c.text;
            button.DestroyWindow();
        }
    });
}

TEST_F(OwnerDrawnButtonsTest, SkinButtonPressedDisabledAndFocusedLooks)
{
    InButtonFrame([&](StripOwnerFrame& frame) {
        const win::COLORREF textColour = win::GetSysColor(win::COLOR_BTNTEXT);
        CSkinButton button;
        MakeSkinButton(button, frame, "Send@");
        // The normal look is measured first; the pressed and disabled looks below are compared
        // with these two boxes.
        const win::CRect disc = ColourBounds(button, kNormalColor, kInsideSkin);
        const win::CRect text = ColourBounds(button, textColour, kInsideSkin);

        // Pressed: texts and picture one pixel right and down, the border sunken.
        button.SetState(TRUE);
        win::CRect movedDisc = disc, movedText = text;
        movedDisc.OffsetRect(1, 1);
        movedText.OffsetRect(1, 1);
        EXPECT_EQ(ColourBounds(button, kNormalColor, kInsideSkin), movedDisc);
        EXPECT_EQ(ColourBounds(button, textColour, kInsideSkin), movedText);
        // The outermost pixel belongs to the edge or focus frame, so the border's top left corner
        // is at (1, 1): shadow when sunken, highlight when raised.
        EXPECT_EQ(ScreenPixel(button, 1, 1), win::GetSysColor(win::COLOR_BTNSHADOW));
        button.SetState(FALSE);
        EXPECT_EQ(ScreenPixel(button, 1, 1), win::GetSysColor(win::COLOR_BTNHIGHLIGHT));

        // Disabled: the embossed text (white below right, shadow over it) and the disabled picture.
        button.EnableWindow(FALSE);
        button.UpdateWindow();
        EXPECT_TRUE(ColourBounds(button, textColour, kInsideSkin).IsRectEmpty());
        const win::CRect shadowText = ColourBounds(button, win::GetSysColor(win::COLOR_BTNSHADOW), kInsideSkin);
        const win::CRect whiteText = ColourBounds(button, win::RGB(255, 255, 255), kInsideSkin);
        // The shadow copy stays where the enabled text was and the white copy lies one pixel right
        // and down, so white reaches one pixel further on those two sides.
        EXPECT_EQ(shadowText.left, text.left);
        EXPECT_EQ(whiteText.right, shadowText.right + 1);
        EXPECT_EQ(whiteText.bottom, shadowText.bottom + 1);
        EXPECT_TRUE(ColourBounds(button, kNormalColor, kInsideSkin).IsRectEmpty());
        // The same box as the normal disc: disabling swaps the picture but does not move it.
        EXPECT_EQ(ColourBounds(button, kDisabledColor, kInsideSkin), disc);
        // Needed before the focus check, as a disabled window cannot take the keyboard focus.
        button.EnableWindow(TRUE);
        button.UpdateWindow();

        // Focus: a black frame and a dotted rectangle; losing it leaves the edge colour and a
        // clean inside.
        CSkinButton other;
        // Sits at 60, clear of the first button, which ends at 40, and gives the focus somewhere
        // to go.
        MakeSkinButton(other, frame, "Other", 60);
        button.SetFocus();
        win::test::PumpPending();
        EXPECT_EQ(ScreenPixel(button, 0, 0), win::RGB(0, 0, 0));
        int dots = 0;
        // Scans 57 pixels along the focus rectangle's top line, above the text. A dotted line
        // changes only some of them, so the test asks for more than 10, not an exact number.
        for (int x = 3; x < 60; ++x)
            dots += ScreenPixel(button, x, 3) != kFill;
        EXPECT_GT(dots, 10) << "the dotted focus rectangle";
        other.SetFocus();
        win::test::PumpPending();
        EXPECT_EQ(ScreenPixel(button, 0, 0), kEdge);
        EXPECT_EQ(ScreenPixel(button, kSkinWidth - 1, kSkinHeight - 1), kEdge);
        EXPECT_EQ(ColourBounds(button, kFill, win::RECT{3, 3, 60, 4}), win::CRect(3, 3, 60, 4));
    });
}

// Each icon is one solid colour, so its bounding box is exactly the area it was drawn in, and the
// colour tells which gesture is showing.
constexpr win::COLORREF kBigIcon = win::RGB(200, 40, 160), kSmallIcon = win::RGB(20, 160, 140);
constexpr win::COLORREF kMarkerNavy = win::RGB(0, 0, 128);     // bitmap 282
constexpr win::COLORREF kDisabledMarker = win::RGB(128, 128, 128); // bitmap 286
const win::RECT kIconArea{2, 2, 26, 26};                        // of a 60 x 28 gesture button

class DropButtonTest : public OwnerDrawnButtonsTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the gesture files are written.
        OwnerDrawnButtonsTest::SetUp();
        folder.write("big.zxa", buttons::GestureFileWithIcon("Big", SolidBmp(32, 32, kBigIcon)));
        folder.write("small.zxa", buttons::GestureFileWithIcon("Small", SolidBmp(16, 16, kSmallIcon)));
        // Twelve bytes in all: eight characters, the byte 5 and three letters. The file ends
        // there, and the tests expect it not to load.
        folder.write("broken.zxa", std::string_view("ZXAG0101\x05Wav", 12));
    }

    void MakeDropButton(CDropButton& button, StripOwnerFrame& frame)
    {
        ASSERT_TRUE(button.Create("", win::WS_CHILD | win::WS_VISIBLE | win::BS_OWNERDRAW,
                                  win::CRect(10, 10, 70, 38), &frame, 301));
        button.UpdateWindow();
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own folder and files.
    win::test::TempFolder folder{"zxdrop"};
};

TEST_F(DropButtonTest, IconIsDrawnAtMostTwentyPixelsAndCentred)
{
    InButtonFrame([&](StripOwnerFrame& frame) {
        CDropButton button(app);
        MakeDropButton(button, frame);
        struct Case
        {
            const char* name;
            const char* file;
            win::COLORREF colour;
            win::CRect drawn;
        };
        // The icon area is 24 pixels wide from 2. A 32-pixel icon is cut to 20 and starts at 2 +
        // (24 - 20) / 2 = 4; a 16-pixel one keeps its size and starts at 2 + (24 - 16) / 2 = 6.
        const Case cases[] = {
            {"Big", "big", kBigIcon, win::CRect(4, 4, 24, 24)},       // 32 pixels, drawn 20 x 20
            {"Small", "small", kSmallIcon, win::CRect(6, 6, 22, 22)}, // 16 pixels, centred
        };
        for (const Case& c : cases) {
            button.SetPicture(c.name, c.file, folder.path());
            button.UpdateWindow();
            std::string text;
            button.GetText(text);
            EXPECT_EQ(text, c.name);
            EXPECT_EQ(ColourBounds(button, c.colour, ClientOf(button)), c.drawn) << c.name;
            button.SetState(TRUE);
            win::CRect pressed = c.drawn;
            pressed.OffsetRect(1, 1);
            EXPECT_EQ(ColourBounds(button, c.colour, ClientOf(button)), pressed) << c.name;
            // Released before the next case, whose icon would otherwise be measured one pixel off.
            button.SetState(FALSE);
        }
        // Disabled, the button shows bitmap 286 whatever the gesture.
        button.EnableWindow(FALSE);
        button.UpdateWindow();
        // The small icon was set last, so its colour is the one that has to vanish.
        EXPECT_TRUE(ColourBounds(button, kSmallIcon, ClientOf(button)).IsRectEmpty());
        EXPECT_FALSE(ColourBounds(button, kDisabledMarker, win::RECT{3, 3, 25, 24}).IsRectEmpty());
    });
}

TEST_F(DropButtonTest, NoGestureOrOneThatDoesNotLoadShowsTheMarker)
{
    InButtonFrame([&](StripOwnerFrame& frame) {
        CDropButton button(app);
        MakeDropButton(button, frame);
        const win::CRect marker = ColourBounds(button, kMarkerNavy, kIconArea);
        ASSERT_FALSE(marker.IsRectEmpty()) << "a new button shows bitmap 282";
        // The marker starts at 2 + 6 = 8 and its navy part two pixels further in, at 10.
        EXPECT_EQ(marker.left, 2 + (24 - 12) / 2 + 2) << "the 12-pixel marker is centred";
        struct Case
        {
            const char* name;
            const char* file;
        };
        // An empty name with a good file, a file that is not there, one that does not load, and a
        // file name that steps out of the folder.
        const Case cases[] = {{"", "big"}, {"Wave", "missing"}, {"Wave", "broken"}, {"Big", "../big"}};
        for (const Case& c : cases) {
            // A good gesture goes in first, so each case has to remove an icon and a name already
            // there instead of passing on the button's initial state.
            button.SetPicture("Big", "big", folder.path());
            button.SetPicture(c.name, c.file, folder.path());
            button.UpdateWindow();
            // Filled beforehand to show that GetText empties the string when there is no gesture,
            // rather than leaving it as it was.
            std::string text = "unchanged";
            button.GetText(text);
            EXPECT_EQ(text, "") << c.name << " " << c.file;
            EXPECT_TRUE(ColourBounds(button, kBigIcon, ClientOf(button)).IsRectEmpty()) << c.file;
            EXPECT_EQ(ColourBounds(button, kMarkerNavy, kIconArea), marker) << c.name << " " << c.file;
        }
    });
}

// The tip panel's picture (bitmap 453) is a yellow bulb of 32 x 32.
constexpr win::COLORREF kBulbYellow = win::RGB(255, 230, 64);
// Has to match the number of the string in the script below.
constexpr win::UINT kTipText = 900;

TEST_F(OwnerDrawnButtonsTest, PictureButtonWithAndWithoutBottomPictureAndText)
{
    const std::string strings = "strings\n    900 \"A tip that is long enough to wrap over several "
                                "lines of the panel\"\nend\n";
    InButtonFrame(
        [&](StripOwnerFrame& frame) {
            CPictureButton panel(app);
            ASSERT_TRUE(panel.Create("", win::WS_CHILD | win::WS_VISIBLE | win::BS_OWNERDRAW,
                                     win::CRect(10, 10, 210, 130), &frame, 302));
            panel.UpdateWindow();
            // Leaves out the panel's one-pixel black frame, so black found inside can only come
            // from the text.
            const win::CRect inside(1, 1, 199, 119);
            EXPECT_EQ(ScreenPixel(panel, 0, 0), win::RGB(0, 0, 0));
            EXPECT_EQ(ScreenPixel(panel, 199, 119), win::RGB(0, 0, 0));
            const win::CRect bulb = ColourBounds(panel, kBulbYellow, inside);
            EXPECT_GE(bulb.left, 5);
            EXPECT_GE(bulb.top, 5);
            EXPECT_LE(bulb.right, 37);
            EXPECT_LE(bulb.bottom, 37);
            EXPECT_TRUE(ColourBounds(panel, win::RGB(0, 0, 0), inside).IsRectEmpty()) << "no text yet";

            // Text below the bulb; with a bottom picture (621, 32 x 32) the text stops above it.
            struct Case
            {
                int bottomPicture;
                int textBottomAtMost;
            };
            // The panel is 120 high with a margin of 5, so text may reach 115. A 32-pixel bottom
            // picture starts at 115 - 32 = 83, and the text has to end there. At the top, the bulb
            // ends at 5 + 32 = 37 and another 5 pixels give the 42 below.
            for (const Case& c : {Case{0, 115}, Case{kBigPicture, 83}}) {
                panel.SetState(int(kTipText), c.bottomPicture);
                panel.UpdateWindow();
                const win::CRect text = ColourBounds(panel, win::RGB(0, 0, 0), inside);
                EXPECT_GE(text.top, 42) << c.bottomPicture;
                // More than 20 pixels high is taken as more than one line.
                EXPECT_GT(text.Height(), 20) << "the text wraps";
                EXPECT_LE(text.bottom, c.textBottomAtMost) << c.bottomPicture;
                EXPECT_LE(text.right, 195);
                const win::CRect bottom = ColourBounds(panel, win::RGB(160, 0, 160), inside);
                if (c.bottomPicture)
                    EXPECT_EQ(bottom, win::CRect(5, 83, 37, 115));
                else
                    EXPECT_TRUE(bottom.IsRectEmpty());
            }
        },
        strings);
}

TEST_F(DropButtonTest, ButtonsAsTheScreenShowsThem)
{
    InButtonFrame([&](StripOwnerFrame& frame) {
        CSkinButton send, ahead, plain, disabled;
        // The tops are 35 apart for buttons 30 high, which leaves 5 pixels between them.
        MakeSkinButton(send, frame, "Send@", 10);
        MakeSkinButton(ahead, frame, "@Send", 45);
        MakeSkinButton(plain, frame, "Send", 80);
        MakeSkinButton(disabled, frame, "Send@", 115);
        disabled.EnableWindow(FALSE);
        CDropButton none(app), big(app);
        ASSERT_TRUE(none.Create("", win::WS_CHILD | win::WS_VISIBLE | win::BS_OWNERDRAW,
                                win::CRect(150, 10, 210, 38), &frame, 303));
        ASSERT_TRUE(big.Create("", win::WS_CHILD | win::WS_VISIBLE | win::BS_OWNERDRAW,
                               win::CRect(150, 45, 210, 73), &frame, 304));
        // Uses the fixture's gesture file; the other drop button gets no gesture and so shows the
        // marker.
        big.SetPicture("Big", "big", folder.path());
        CPictureButton panel(app);
        ASSERT_TRUE(panel.Create("", win::WS_CHILD | win::WS_VISIBLE | win::BS_OWNERDRAW,
                                 win::CRect(230, 10, 400, 150), &frame, 305));
        // Text 0 means none, so this panel shows its two pictures alone.
        panel.SetState(0, kBigPicture);
        frame.UpdateWindow();
        win::test::PumpPending();
        win::CRect client;
        frame.GetClientRect(&client);
        // The comparison takes a screen rectangle. Its size is fixed at 410 x 155, just past the
        // panel's corner at (400, 150), so the frame's own size does not affect the picture.
        frame.ClientToScreen(&client);
        client.right = client.left + 410;
        client.bottom = client.top + 155;
        EXPECT_TRUE(MatchesReference(client, "owner-drawn-buttons"));
    });
}

} // namespace
