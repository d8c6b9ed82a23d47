// One tick of the chat balloons' timer with 50 balloons running, headless: every balloon's
// counter, its gesture stepped to the next of four 32 x 32 frames (looping), and the paints of
// the frames it invalidates. The balloons live longer than any run, so every tick does the same
// work. Reported as time per tick.

#include "bench/Bmp24.h"
#include "bench/MessagePump.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/balloons/CBalloonWnd.h"
#include "client/room/gestures/CGesture.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/room/FakeRoomApp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBalloons = 50;
constexpr int kColumns = 10;
constexpr int kFrameSide = 32;

// A BMP of four frames side by side, each of its own colour.
std::vector<uint8_t> FourFrameStrip()
{
    return bench::Bmp24(4 * kFrameSide, kFrameSide, [](int x, int y) {
        const int frame = x / kFrameSide;
        return win::RGB(win::BYTE((x + y) % 2 ? 250 : 90), win::BYTE(200 - 40 * frame),
                        win::BYTE(40 * frame));
    });
}

void BM_BalloonTick50(benchmark::State& state)
{
    win::CWnd chat, view;
    chat.CreateEx(0, nullptr, "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 1000, 640, nullptr, nullptr);
    view.CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE, 20, 20, 960, 580, chat.m_hWnd, nullptr);
    std::vector<std::unique_ptr<win::CWnd>> owners;
    for (int i = 0; i < kBalloons; ++i) {
        owners.push_back(std::make_unique<win::CWnd>());
        owners.back()->CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE, 10 + 95 * (i % kColumns),
                                60 + 110 * (i / kColumns), 36, 48, view.m_hWnd, nullptr);
    }
    CGesture gesture;
    gesture.flags = CGesture::kLoop;
    gesture.frameWidth = kFrameSide;
    gesture.animation = FourFrameStrip();
    {
        roomtest::FakeRoomApp app;
        CBalloonManager manager(&chat, app);
        for (auto& owner : owners)
            manager.AddBalloon(owner.get(), &view, 10'000'000, 0xFFFFFF, 8, "Hi all!", &gesture);
        bench::PumpAll();
        for (auto _ : state) {
            manager.OnTimer(CBalloonManager::kTimerId);
            bench::PumpAll();
        }
        state.counters["balloons"] = double(manager.Entries().size());
        if (manager.Entries().size() != size_t(kBalloons))
            state.SkipWithError("not every balloon found a place");
    }
    bench::PumpAll();
}
BENCHMARK(BM_BalloonTick50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
