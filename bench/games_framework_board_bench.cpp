// The game board's drawing, headless: a full repaint of a 500 x 320 board holding 60 pictures and
// 10 labels (background, pictures, labels through the off-screen bitmap, then one copy to the
// window), against the limit of one SRCCOPY BitBlt of the same area to the window; and one pass
// of the animation list with 30 masked stationary sprites, which must stay a small part of the
// list's 80 ms period.

#include "bench/MessagePump.h"
#include "games/framework/CBoardLabel.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGame.h"
#include "games/framework/CSprite.h"
#include "games/framework/CToggleButton.h"
#include "platform/framework/COleControlModule.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace win;

constexpr int kWidth = 500;
constexpr int kHeight = 320;

COleControlModule& ThisProgram()
{
    static COleControlModule module(reinterpret_cast<const void*>(&ThisProgram));
    return module;
}

class BenchGame : public CGame
{
public:
    BenchGame() : CGame(GameOptions{}) {}
};

// A shown host window with a board over its client area, its pictures and labels.
struct BoardScene
{
    explicit BoardScene(int pictures, int labels)
    {
        SetCurrentResourceModule(ThisProgram().ResourceModule());
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "BoardBenchHost";
        RegisterClass(&wc);
        host = CreateWindowEx(0, "BoardBenchHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, nullptr, nullptr);
        board = new CBoardWnd(&game, CWnd::FromHandle(host), RECT{0, 0, kWidth, kHeight}, 500, true, true);
        for (int i = 0; i < 4; ++i)
            faces.emplace_back(game.CreatePieceOfType(("ECHO_BUTTON" + std::to_string(i)).c_str(), "DIB"));
        for (int i = 0; i < pictures; ++i) {
            const int x = (i % 6) * 80 + 4, y = (i / 6) * 30 + 4;
            auto* button = new CToggleButton(i + 1, x, y, x + 72, y + 24, board, false);
            for (auto& f : faces)
                button->AddImage(f.get());
            board->AddButton(button);
            button->SetState(i % 4);
        }
        for (int i = 0; i < labels; ++i) {
            auto* label = new CBoardLabel(i, 10 + (i % 2) * 250, 10 + (i / 2) * 60, 240, 30 + (i / 2) * 60, i % 3);
            label->SetText("Label " + std::to_string(i));
            board->AddLabel(label);
        }
        board->MoveWindow(0, 0, kWidth, kHeight);
        board->ShowWindow(SW_SHOW);
        bench::PumpAll();
    }
    ~BoardScene()
    {
        delete board;
        DestroyWindow(host);
        bench::PumpAll();
    }

    BenchGame game;
    HWND host = nullptr;
    CBoardWnd* board = nullptr;
    std::vector<std::unique_ptr<CBoardPiece>> faces;
};

void BM_FullRepaint(benchmark::State& state)
{
    BoardScene scene(60, 10);
    for (auto _ : state) {
        scene.board->InvalidateBoard();
        scene.board->UpdateWindow();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_OneBitBlt(benchmark::State& state)
{
    BoardScene scene(0, 0);
    const HDC window = GetDC(scene.board->GetSafeHwnd());
    const HDC memory = CreateCompatibleDC(window);
    const HBITMAP bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    for (auto _ : state)
        BitBlt(window, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(scene.board->GetSafeHwnd(), window);
}
BENCHMARK(BM_OneBitBlt)->Unit(benchmark::kMicrosecond);

void BM_StepAll30MaskedSprites(benchmark::State& state)
{
    BoardScene scene(60, 10);
    scene.game.Sprites().List().Start(nullptr, &scene.game);
    std::vector<std::unique_ptr<CSprite>> sprites;
    for (int i = 0; i < CAnimationList::kSlots; ++i) {
        sprites.push_back(std::make_unique<CSprite>(scene.board));
        SpriteStart s;
        s.stripId = 601;
        const int x = (i % 10) * 48 + 8, y = (i / 10) * 100 + 20;
        s.rect = {x, y, x + 16, y + 16};
        s.stationary = 1;
        s.masked = 1;
        s.repeats = -1;
        sprites.back()->Start(s);
    }
    for (auto _ : state)
        scene.game.Sprites().List().StepAll();
}
BENCHMARK(BM_StepAll30MaskedSprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
