// The gesture palette on the headless screen, driven by the mouse and keys.

#include "tests/client/room/gestures/GesturePaletteFixture.h"

#include "client/room/gestures/CEmoticonPalette.h"
#include "tools/roomassets/EmoticonSetWriter.h"

#include "tests/platform/present/ReferencePicture.h"

#include <filesystem>

namespace roomtest {
namespace {

// Works a palette of ten gestures, laid out four to a row, and checks choosing, deleting,
// rescanning, placement and repainting. A left click on a gesture toggles the choice, tells the
// one target set last and hides the palette on release, so the tests open it again before the next
// click. The choice outlives the hiding, which lets a later opening show it, take it back or
// delete its file. Message boxes are answered by a script, and activation and key changes are
// injected, so the whole path from input to result runs without a user.
TEST_F(GesturePaletteTest, TenGesturesWithOneChosenAndAnotherNamed)
{
    Open();
    ASSERT_TRUE(Shown());
    ClickAt(CellPoint(2));
    // The click has hidden the palette, so it must be opened again before a hover can show. Cell 2
    // stays chosen, and the picture then holds both a chosen and a hovered cell.
    Open();
    win::present::HeadlessPresenter::MoveMouse(CellPoint(5));
    win::test::Pump();
    win::UpdateWindow(palette);
    ASSERT_EQ(palette.Selection(), 2);
    ASSERT_EQ(palette.Hover(), 5);

    const std::string shot = home.path("gesture_palette.png");
    ASSERT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(palette, shot));
    const std::string reference = ZX_TEST_DATA_DIR "/reference/gesture_palette.png";
    if (!win::test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
        EXPECT_TRUE(win::test::SamePicture(reference, shot));
    }
}

TEST_F(GesturePaletteTest, LeftClickTogglesTheChoiceAndTellsTheOneTarget)
{
    RecordingImDialog im;
    RecordingTransfer transfer;
    // Each setter must take over from the one before it. The rounds run in this order without
    // resetting the palette, so a target left active from an earlier round would show up in the
    // checks below.
    const std::function<void()> targets[] = {
        [&] { palette.SetNotifyWindow(&page); },
        [&] { palette.SetNotifyTarget(&im); },
        [&] { palette.SetTransferMode(&transfer); },
    };
    for (size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        // All three records are emptied, not just the current one, because each round also checks
        // that the other two heard nothing.
        page.flags.clear();
        im.flags.clear();
        transfer.calls = 0;
        targets[t]();
        Open();
        ClickAt(CellPoint(3));
        EXPECT_EQ(palette.Selection(), 3);
        EXPECT_FALSE(Shown()) << "the release hides the palette";
        EXPECT_EQ(win::GetCapture(), nullptr);
        Open();
        ClickAt(CellPoint(3));
        EXPECT_EQ(palette.Selection(), -1) << "a click on the chosen gesture takes it back";
        Open();
        // Neither of these two clicks hits a gesture, so they must change no choice and tell no
        // target. The counts below would otherwise exceed two.
        ClickAt(CellPoint(11)); // an empty cell of the last row
        ClickAt(win::POINT{20, 20}); // outside the palette
        EXPECT_FALSE(Shown());
        EXPECT_EQ(palette.Selection(), -1);
        // 1 reports a gesture chosen and 0 the choice taken back, in that order. The transfer
        // target only counts its calls, so the same two clicks give 2.
        EXPECT_EQ(page.flags, (t == 0 ? std::vector<int>{1, 0} : std::vector<int>{}));
        EXPECT_EQ(im.flags, (t == 1 ? std::vector<int>{1, 0} : std::vector<int>{}));
        EXPECT_EQ(transfer.calls, t == 2 ? 2 : 0);
    }
    std::string name, title;
    // Takes over from the transfer target of the last round. The page's record was emptied at the
    // start of that round, so the next click puts the first entry in it.
    palette.SetNotifyWindow(&page);
    Open();
    ClickAt(CellPoint(0));
    EXPECT_EQ(palette.GetSelectedName(name), 1);
    EXPECT_EQ(palette.GetSelectedTitle(title), 1);
    EXPECT_EQ(name, palette.Entries()[0]->gestureName);
    EXPECT_EQ(title, palette.Entries()[0]->fileName);
    palette.ClearSelection();
    EXPECT_EQ(palette.GetSelectedName(name), 0);
    // The 1 came from the click on cell 0. Had ClearSelection told the page, a 0 would now stand
    // last.
    EXPECT_EQ(page.flags.back(), 1) << "taking the choice back from outside tells no input page";
}

TEST_F(GesturePaletteTest, CtrlRightClickAsksBeforeDeletingTheFile)
{
    std::vector<win::MessageBoxShown> asked;
    int answer = win::IDNO;
    // The script captures the answer by reference, so changing that variable later changes the
    // reply to the next box. Each box is recorded before it is answered.
    win::SetMessageBoxScript([&](const win::MessageBoxShown& shown) {
        asked.push_back(shown);
        return answer;
    });
    const auto ctrlRightClick = [&](win::POINT p) {
        // Ctrl has to be down before the click and up after it. A key left down would turn the
        // next plain right click into a delete request.
        win::wm::InjectKey(win::VK_CONTROL, true);
        ClickAt(p, win::wm::MouseButton::Right);
        win::wm::InjectKey(win::VK_CONTROL, false);
        win::test::Pump();
    };
    // Copied before anything is deleted, because the deletion lists the folder again and index 4
    // then means another gesture.
    const std::string victim = palette.Entries()[4]->realName;
    const std::string path = gestures.path(victim);

    Open();
    ctrlRightClick(CellPoint(11));
    EXPECT_TRUE(asked.empty()) << "an empty cell with nothing chosen asks nothing";
    ClickAt(CellPoint(4), win::wm::MouseButton::Right);
    EXPECT_TRUE(asked.empty()) << "without Ctrl the right button does nothing";

    Open();
    ctrlRightClick(CellPoint(4));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Delete Gesture?");
    EXPECT_EQ(asked[0].text, "You are about to delete the following gesture:\n\n" + path +
                                 "\n\nAre you sure you want to do this?");
    EXPECT_EQ(asked[0].buttons, (std::vector<int>{win::IDYES, win::IDNO}));
    EXPECT_EQ(asked[0].type & win::MB_ICONMASK, win::MB_ICONQUESTION);
    EXPECT_TRUE(std::filesystem::exists(path)) << "No keeps the file";
    // A right click never makes a choice here, so after No the palette is as it was before the
    // question.
    EXPECT_EQ(palette.Selection(), -1);

    // With a gesture chosen, an empty cell asks about the chosen one; Yes deletes it and lists
    // the folder again at once.
    Open();
    ClickAt(CellPoint(4));
    Open();
    answer = win::IDYES;
    // Cell 11 is empty, so the question falls back to the chosen gesture 4. The same click with
    // nothing chosen asked nothing above.
    ctrlRightClick(CellPoint(11));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].text.find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Ten less the deleted one. The choice is dropped too, since its index would now point at a
    // different gesture or past the end.
    EXPECT_EQ(palette.Entries().size(), 9u);
    EXPECT_EQ(palette.Selection(), -1);
    for (const auto& e : palette.Entries())
        EXPECT_NE(e->realName, victim);
    EXPECT_EQ(page.flags, std::vector<int>{1}) << "only the left click's choice was told";
}

TEST_F(GesturePaletteTest, EscapeF3F5AndDeactivation)
{
    Open();
    EXPECT_EQ(win::GetCapture(), palette.GetSafeHwnd());
    Press(win::VK_ESCAPE);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(win::GetCapture(), nullptr);

    // F3: the companion emoticon palette opens, typing into the window it was handed.
    win::test::TempFolder emoticons("zxemoticons");
    roomassets::EmoticonSetSpec spec;
    spec.codes = roomassets::SampleEmoticonCodes(5);
    ASSERT_TRUE(roomassets::WriteEmoticonSet(emoticons.path(), spec));
    CEmoticonPalette companion;
    ASSERT_EQ(companion.Create(), 1);
    ASSERT_EQ(companion.LoadSettings(emoticons.path("default.emo")), 1);
    win::test::Behaviour buttonBehaviour{"button"};
    const win::HWND button = win::test::Make(&buttonBehaviour, win::WS_CHILD | win::WS_VISIBLE, 10, 10, 40, 20, chat);
    const win::HWND input = win::CreateWindowEx(0, "EDIT", "", win::WS_CHILD | win::WS_VISIBLE, 60, 10, 200, 20, chat,
                                                nullptr, nullptr, nullptr);
    // Opened once without a target and hidden again. When F3 later leaves the input as its target,
    // that can only have come from companionReturn.
    ASSERT_EQ(companion.Show(button, nullptr), 1);
    win::SendMessage(companion, win::WM_KEYDOWN, win::VK_ESCAPE, 0);
    palette.companion = &companion;
    palette.companionReturn = input;
    Open();
    // One key press must hide this palette and open the other, and the mouse capture must end up
    // with the one now visible.
    Press(win::VK_F3);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(win::IsWindowVisible(companion));
    EXPECT_EQ(companion.Target(), input);
    EXPECT_EQ(win::GetCapture(), companion.GetSafeHwnd());
    win::SendMessage(companion, win::WM_KEYDOWN, win::VK_ESCAPE, 0);

    // Opening through the companion flag does the same without showing the palette.
    palette.ShowAt(win::RECT{200, 180, 260, 200}, 1);
    win::test::Pump();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(win::IsWindowVisible(companion));
    win::SendMessage(companion, win::WM_KEYDOWN, win::VK_ESCAPE, 0);

    // F5: a gesture that arrived meanwhile shows up.
    roomassets::GestureFileFields late = roomassets::SampleGesture(10);
    late.name = "Late";
    ASSERT_TRUE(roomassets::WriteAssetFile(gestures.path("late.zxa"), roomassets::GestureFileBytes(late)));
    Open();
    Press(win::VK_F5);
    // The ten gestures from the fixture and the late one. Eleven still fit the twelve cells of
    // four columns by three rows, so the column count stays.
    EXPECT_EQ(palette.Entries().size(), 11u);
    std::string file;
    EXPECT_EQ(palette.FindGesture("late", file), 1);
    EXPECT_EQ(palette.Layout().columns, 4);
    EXPECT_TRUE(Shown()) << "a rescan keeps the palette open";

    // The program losing the input focus hides an open palette.
    win::wm::InjectDeactivation();
    win::test::Pump();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(win::GetCapture(), nullptr);
    Open();
    win::SendMessage(palette, win::WM_CLOSE, 0, 0);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(win::IsWindow(palette)) << "closing only hides it";
}

TEST_F(GesturePaletteTest, OpensTowardTheLargerSpaceInEachQuadrant)
{
    // The size is read from the layout before the palette is shown, so the layout must already be
    // worked out by then.
    const int w = palette.Layout().windowWidth, h = palette.Layout().windowHeight;
    struct Case
    {
        win::RECT anchor;
        win::POINT topLeft;
    };
    // The screen is 1024 x 768.
    const Case cases[] = {
        {{100, 100, 160, 120}, {100, 120}},        // upper left: below, from the left edge
        {{900, 100, 960, 120}, {960 - w, 120}},    // upper right: below, to the right edge
        {{100, 650, 160, 670}, {100, 650 - h}},    // lower left: above
        {{900, 650, 960, 670}, {960 - w, 650 - h}}, // lower right: above, to the right edge
    };
    for (const Case& c : cases) {
        palette.ShowAt(c.anchor, 0);
        win::test::Pump();
        win::RECT r;
        win::GetWindowRect(palette, &r);
        EXPECT_EQ(r.left, c.topLeft.x) << c.anchor.left << "," << c.anchor.top;
        EXPECT_EQ(r.top, c.topLeft.y) << c.anchor.left << "," << c.anchor.top;
        EXPECT_EQ(r.right - r.left, w);
        EXPECT_EQ(r.bottom - r.top, h);
        // Hides the palette so that the next round places it from a fresh opening and not from a
        // visible one.
        Press(win::VK_ESCAPE);
    }
}

TEST_F(GesturePaletteTest, ANewFaceColourRebuildsThePictureAtTheNextPaint)
{
    Open();
    // A point of an empty cell (the picture's own background) and one of the window's margin.
    win::POINT empty{4 + 23 * 3 + 11, 4 + 23 * 2 + 11};
    const win::COLORREF before = win::GetSysColor(win::COLOR_3DFACE);
    ASSERT_EQ(win::test::Pixel(palette, empty.x, empty.y), before);
    const int index = win::COLOR_3DFACE;
    const win::COLORREF changed = win::RGB(200, 180, 120);
    win::SetSysColors(1, &index, &changed);
    win::InvalidateRect(palette, nullptr, TRUE);
    win::UpdateWindow(palette);
    // Handles any messages the colour change left in the queue. The second update then paints what
    // they made invalid before the pixels are read.
    win::test::Pump();
    win::UpdateWindow(palette);
    EXPECT_EQ(palette.FaceColor(), changed);
    EXPECT_EQ(win::test::Pixel(palette, empty.x, empty.y), changed);
    EXPECT_EQ(win::test::Pixel(palette, 1, 1), changed);
    // The colour is shared beyond this window, so it has to be put back. The checks since the
    // change are EXPECTs, which let the test reach this line even when they fail.
    win::SetSysColors(1, &index, &before);
}

} // namespace
} // namespace roomtest
