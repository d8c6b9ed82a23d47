#pragma once
// A gesture palette over a folder of sample gestures, with the window it opens from (the chat
// window stand-in, active) and recording fakes of the three kinds of target.

#include "client/room/gestures/CGesturePalette.h"
#include "tools/roomassets/GestureFileWriter.h"

#include "tests/client/room/RoomTestSupport.h"

#include "platform/present/HeadlessPresenter.h"

namespace roomtest {

struct RecordingInputPage : IGestureInputPage
{
    void OnGestureChosen(int flag) override { flags.push_back(flag); }
    std::vector<int> flags;
};

struct RecordingImDialog : IGestureImDialog
{
    void SetFile(int fromPalette) override { flags.push_back(fromPalette); }
    std::vector<int> flags;
};

struct RecordingTransfer : IGestureTransfer
{
    int SendGesture() override
    {
        ++calls;
        return 0;
    }
    int calls = 0;
};

class GesturePaletteTest : public RoomWindowTest
{
protected:
    void SetUp() override
    {
        RoomWindowTest::SetUp();
        ASSERT_EQ(roomassets::WriteSampleGestures(gestures.path(), 10).size(), 10u);
        chat = win::test::Make(&chatBehaviour, win::WS_POPUP | win::WS_VISIBLE, 100, 100, 500, 400);
        win::SetActiveWindow(chat);
        ASSERT_EQ(palette.Create(), 1);
        palette.SetFolder(gestures.path(), 0);
        palette.SetNotifyWindow(&page);
    }

    // Opens the palette below a button at (200, 200) and lets it paint.
    void Open()
    {
        palette.ShowAt(win::RECT{200, 180, 260, 200}, 0);
        win::test::Pump();
        win::UpdateWindow(palette);
    }

    // The middle of the cell of an entry, on the screen.
    win::POINT CellPoint(int index) const
    {
        const int columns = palette.Layout().columns;
        win::POINT p{4 + 23 * (index % columns) + 11, 4 + 23 * (index / columns) + 11};
        win::ClientToScreen(palette, &p);
        return p;
    }

    void ClickAt(win::POINT p, win::wm::MouseButton button = win::wm::MouseButton::Left)
    {
        win::present::HeadlessPresenter::Click(p, button);
        win::test::Pump();
    }

    void Press(int vk)
    {
        win::present::HeadlessPresenter::KeyPress(vk);
        win::test::Pump();
    }

    bool Shown() const { return win::IsWindowVisible(palette) != 0; }

    win::test::TempFolder gestures{"zxgestures"};
    win::test::Behaviour chatBehaviour{"chat"};
    win::HWND chat = nullptr;
    CGesturePalette palette;
    RecordingInputPage page;
};

} // namespace roomtest
