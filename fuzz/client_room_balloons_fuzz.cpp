// Chat balloons fed arbitrary chat text and arbitrary gesture files (animation and sound blocks):
// the balloon is sized, placed, painted and stepped through its frames to the end of its life,
// with the word filter on or off, headless. The input: one byte of choices, the text's length
// (two bytes, little-endian), the text, then the gesture file (none when nothing is left).
// Every step must keep the frame inside the strip, the text's length, and the sound's bytes
// readable.
#include "client/core/commands/StringTokenizer.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/balloons/CBalloonWnd.h"
#include "client/room/balloons/IChatWordFilter.h"
#include "client/room/gestures/CGesture.h"
#include "client/room/gestures/IGestureSound.h"
#include "fuzz/MessagePump.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/room/FakeRoomApp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

// Reads every byte it is given, so a clip that outlived its buffer shows.
class TouchingSound : public IGestureSound
{
public:
    void PlayWave(const uint8_t* data, size_t size) override { Touch(data, size); }
    void StopWave() override {}
    void PlayMp3(const uint8_t* data, size_t size) override
    {
        if ((data == nullptr) != (size == 0))
            std::abort();
        Touch(data, size);
    }
    unsigned sum = 0;

private:
    void Touch(const uint8_t* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            sum += data[i];
    }
};

class FuzzWordFilter : public IChatWordFilter
{
public:
    FuzzWordFilter() { m_words.SetWords("darn,heck,\xC3\xA9t\xC3\xA9"); }
    bool on = false;
    bool IsFilterOn() const override { return on; }
    void ApplyWordFilter(std::string& text) const override { m_words.MaskAll(text); }

private:
    StringTokenizer m_words;
};

// The chat window stand-in, the 600 x 400 view and two owners, made once.
struct Room
{
    win::CWnd chat, view, owner, other;
    Room()
    {
        chat.CreateEx(0, nullptr, "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr);
        view.CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE, 40, 30, 600, 400, chat.m_hWnd,
                      nullptr);
        owner.CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE, 280, 180, 40, 50, view.m_hWnd,
                       nullptr);
        other.CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE, 100, 60, 40, 50, view.m_hWnd,
                       nullptr);
    }
};

void Check(const CBalloonWnd& b, size_t textBytes)
{
    if (b.text.size() != textBytes || b.width < CBalloonWnd::kMinWidth)
        std::abort();
    if (b.hasAnimation &&
        (b.frame < 0 || b.frame >= b.frameCount || b.frameCount * b.frameWidth > b.pictureWidth))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Room room;
    static TouchingSound sound;
    static roomtest::FakeRoomApp app;
    static FuzzWordFilter filter;
    if (size < 3)
        return 0;
    const uint8_t choices = data[0];
    const size_t textBytes = std::min<size_t>(size_t(data[1]) | size_t(data[2]) << 8, size - 3);
    const std::string text(reinterpret_cast<const char*>(data + 3), textBytes);
    const std::span<const uint8_t> file(data + 3 + textBytes, size - 3 - textBytes);

    CGesture gesture;
    const bool withGesture =
        !file.empty() &&
        gesture.LoadFromMemory(file, "fallback", CGesture::kAnimationBlock | CGesture::kSoundBlock);
    filter.on = choices & 1;
    {
        CBalloonManager manager(&room.chat, app, &sound);
        manager.SetWordFilter(&filter);
        if (choices & 2) // another member spoke first
            manager.AddBalloon(&room.other, &room.view, 3, 0xFFFFFF, 8, "first", nullptr);
        manager.AddBalloon(&room.owner, &room.view, 1 + (choices >> 4), 0xFFFFFF,
                           8 + ((choices >> 2) & 3) * 4, text, withGesture ? &gesture : nullptr);
        PumpMessages();
        // Every tick of the balloon's life and one beyond, painting as it goes.
        for (int tick = 0; tick < 2 * 16 + 2 && !manager.Entries().empty(); ++tick) {
            for (const CBalloonEntry& e : manager.Entries())
                if (e.owner == &room.owner)
                    Check(*e.balloon, text.size());
            manager.OnTimer(CBalloonManager::kTimerId);
            PumpMessages();
        }
        win::HDC dc = win::GetDC(room.owner.m_hWnd);
        manager.DrawTails(&room.owner, dc);
        win::ReleaseDC(room.owner.m_hWnd, dc);
    }
    PumpMessages();
    return 0;
}
