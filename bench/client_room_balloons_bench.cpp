// One tick of the chat balloons' timer with 50 balloons running, headless: every balloon's
// counter, its gesture stepped to the next of four 32 x 32 frames (looping), and the paints of
// the frames it invalidates. The balloons live longer than any run, so every tick does the same
// work. Reported as time per tick.

#include "client/room/CBalloonManager.h"
#include "client/room/CBalloonWnd.h"
#include "client/room/CGesture.h"
#include "platform/user/wm/WinUserWm.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBalloons = 50;
constexpr int kColumns = 10;
constexpr int kFrameSide = 32;

// A 24-bit BMP of four frames side by side, each of its own colour.
std::vector<uint8_t> FourFrameStrip()
{
    const int width = 4 * kFrameSide, height = kFrameSide, stride = width * 3;
    std::vector<uint8_t> file;
    auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(uint8_t(value >> (8 * i)));
    };
    file.push_back('B');
    file.push_back('M');
    put(54 + stride * height, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(stride * height, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int frame = x / kFrameSide;
            file.push_back(uint8_t(40 * frame));
            file.push_back(uint8_t(200 - 40 * frame));
            file.push_back(uint8_t((x + y) % 2 ? 250 : 90));
        }
    return file;
}

void Pump()
{
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&m);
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
        CBalloonManager manager(&chat);
        for (auto& owner : owners)
            manager.AddBalloon(owner.get(), &view, 10'000'000, 0xFFFFFF, 8, "Hi all!", &gesture);
        Pump();
        for (auto _ : state) {
            manager.OnTimer(CBalloonManager::kTimerId);
            Pump();
        }
        state.counters["balloons"] = double(manager.Entries().size());
        if (manager.Entries().size() != size_t(kBalloons))
            state.SkipWithError("not every balloon found a place");
    }
    Pump();
}
BENCHMARK(BM_BalloonTick50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
