#pragma once
// Test bench of the chat balloons: a plain frame that owns the balloon timer (as the chat window
// will), a 600 x 400 view inside it at a non-zero origin as the anchor, owner windows of one
// colour that draw their balloons' tails, gestures made in memory, a recording sound player, and
// a word filter of its own. Everything runs headless on the virtual clock.

#include "client/core/commands/StringTokenizer.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/balloons/CBalloonWnd.h"
#include "client/room/balloons/IChatWordFilter.h"
#include "client/room/gestures/CGesture.h"
#include "client/room/gestures/IGestureSound.h"
#include "tests/client/room/StripsTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace balloons {

using strips::AdvanceAndPump;
using strips::ScreenPixel;
using strips::ScreenRectOf;

constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);
constexpr win::COLORREF kOwnerColor = win::RGB(40, 90, 200);
constexpr win::COLORREF kViewColor = win::RGB(200, 220, 200);
// The view's place in the frame's client area, and its size.
constexpr int kViewX = 40, kViewY = 30, kViewWidth = 600, kViewHeight = 400;
constexpr int kTick = int(CBalloonManager::kTickMs);

// A window of one colour: the room view, or an avatar that draws its balloons' tails.
class PlainWnd : public win::CWnd
{
public:
    PlainWnd(win::COLORREF fill, CBalloonManager* tailsOf) : m_fill(fill), m_manager(tailsOf) {}

    bool CreateChild(win::CWnd& parent, const win::RECT& rect)
    {
        static const win::LPCSTR windowClass = win::AfxRegisterWndClass(0, nullptr, nullptr);
        return CreateEx(0, windowClass, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPSIBLINGS, rect,
                        &parent, 0);
    }
    int paints = 0;

protected:
    void OnPaint() override
    {
        win::PAINTSTRUCT ps;
        win::HDC dc = win::BeginPaint(m_hWnd, &ps);
        win::RECT client;
        GetClientRect(&client);
        win::HBRUSH brush = win::CreateSolidBrush(m_fill);
        win::FillRect(dc, &client, brush);
        win::DeleteObject(brush);
        if (m_manager)
            m_manager->DrawTails(this, dc);
        win::EndPaint(m_hWnd, &ps);
        ++paints;
    }

private:
    win::COLORREF m_fill;
    CBalloonManager* m_manager;
};

// The frame that stands for the chat window: it owns the balloon timer and passes its ticks on.
class TimerFrame : public win::CFrameWnd
{
public:
    CBalloonManager* manager = nullptr;
    std::vector<win::UINT_PTR> otherTimers;

protected:
    void OnTimer(win::UINT_PTR id) override
    {
        if (id == CBalloonManager::kTimerId && manager)
            manager->OnTimer(id);
        else
            otherTimers.push_back(id);
    }
};

// Every call the balloons make of the players, in order: "wave stop", "wave <clip>",
// "mp3 stop", "mp3 <clip>".
class RecordingSound : public IGestureSound
{
public:
    std::vector<std::string> calls;
    void PlayWave(const uint8_t* data, size_t size) override
    {
        calls.push_back("wave " + std::string(reinterpret_cast<const char*>(data), size));
    }
    void StopWave() override { calls.push_back("wave stop"); }
    void PlayMp3(const uint8_t* data, size_t size) override
    {
        calls.push_back(data ? "mp3 " + std::string(reinterpret_cast<const char*>(data), size) : "mp3 stop");
    }
};

// Masks the words of its list while switched on.
class TestWordFilter : public IChatWordFilter
{
public:
    StringTokenizer words;
    bool on = true;
    bool IsFilterOn() const override { return on; }
    void ApplyWordFilter(std::string& text) const override { words.MaskAll(text); }
};

// Frame k of the test animations: a solid colour per frame.
inline win::COLORREF FrameColor(int k)
{
    return win::RGB(win::BYTE(30 + 60 * k), win::BYTE(200 - 40 * k), win::BYTE(10 * k));
}

// A gesture with `frames` frames of frameWidth x 12 pixels side by side, each of its colour, and
// the flags, frames and sound given.
inline std::unique_ptr<CGesture> MakeGesture(int frames, int frameWidth, uint8_t flags, uint8_t loopStart = 0,
                                             uint8_t soundFrame = 0, const std::string& sound = {},
                                             uint8_t soundKind = 0)
{
    auto g = std::make_unique<CGesture>();
    g->name = "Test";
    g->flags = flags;
    g->frameWidth = frameWidth;
    g->loopStartFrame = loopStart;
    g->soundFrame = soundFrame;
    g->soundKind = soundKind;
    if (frames > 0) {
        const std::string bmp = strips::StripBmp(
            frames * frameWidth, 12, [frameWidth](int x, int) { return FrameColor(x / frameWidth); });
        g->animation.assign(bmp.begin(), bmp.end());
    }
    g->sound.assign(sound.begin(), sound.end());
    return g;
}

class BalloonTest : public strips::StripsTest
{
public:
    struct Room
    {
        TimerFrame* frame = nullptr;
        CBalloonManager* manager = nullptr;
        PlainWnd* view = nullptr;
        std::vector<std::unique_ptr<PlainWnd>> owners;

        // An avatar-like owner of w x h at (x, y) of the view.
        PlainWnd& AddOwner(int x, int y, int w = 40, int h = 50)
        {
            owners.push_back(std::make_unique<PlainWnd>(kOwnerColor, manager));
            EXPECT_TRUE(owners.back()->CreateChild(*view, win::CRect(x, y, x + w, y + h)));
            return *owners.back();
        }
        // The balloon the manager lists for the owner, or null.
        CBalloonWnd* BalloonOf(const win::CWnd& owner) const
        {
            for (const CBalloonEntry& e : manager->Entries())
                if (e.owner == &owner)
                    return e.balloon;
            return nullptr;
        }
        void Say(win::CWnd& owner, const std::string& text, const CGesture* gesture = nullptr,
                 int lifetime = 23)
        {
            manager->AddBalloon(&owner, view, lifetime, kWhite, 8, text, gesture);
            win::test::PumpPending();
        }
    };

protected:
    // Runs body with the frame (720 x 500 at the screen's corner), its manager and the view; the
    // tests' resources add string 531 and bitmap 481 (a 48 x 64 picture of kPreviewColor).
    void InRoom(const std::function<void(Room&)>& body)
    {
        InFrame(
            [&](strips::StripOwnerFrame& strips) {
                strips.ShowWindow(win::SW_HIDE); // the corner checks see only this room
                Room room;
                room.frame = new TimerFrame;
                ASSERT_TRUE(room.frame->Create(nullptr, "Chat", win::WS_POPUP | win::WS_VISIBLE,
                                               win::CRect(0, 0, 720, 500)));
                const win::HWND frame = room.frame->m_hWnd;
                {
                    CBalloonManager manager(room.frame, app, &sound);
                    room.manager = &manager;
                    room.frame->manager = &manager;
                    PlainWnd view(kViewColor, nullptr);
                    ASSERT_TRUE(view.CreateChild(
                        *room.frame, win::CRect(kViewX, kViewY, kViewX + kViewWidth, kViewY + kViewHeight)));
                    room.view = &view;
                    win::test::PumpPending();
                    body(room);
                    room.owners.clear();
                    view.DestroyWindow();
                    room.frame->manager = nullptr;
                }
                win::test::PumpPending();
                if (win::IsWindow(frame))
                    win::DestroyWindow(frame);
            },
            ExtraScript());
    }

    std::string ExtraScript()
    {
        return "strings\n    531 \"Preview Logo\"\nend\nbitmap 481 \"" +
               m_folder.write("preview.bmp", strips::SolidBmp(48, 64, kPreviewColor)) + "\"\n";
    }

    static constexpr win::COLORREF kPreviewColor = win::RGB(250, 120, 0);
    RecordingSound sound;
    win::test::TempFolder m_folder{"zxballoons"};
};

} // namespace balloons
