#pragma once
// What the board tests share: the plug-in's resources in this program (Lorvex.zxr), a game that
// writes down the clips it plays and the sprites its chains start, and a host window at the
// screen's corner holding the board of one seat, on the virtual clock.

#include "games/backgammon/board/CTrelvGame.h"
#include "games/backgammon/board/LorvexResources.h"
#include "games/framework/CBoardWnd.h"
#include "platform/base/Clock.h"
#include "platform/framework/COleControlModule.h"
#include "platform/media/ClipChannel.h"
#include "platform/media/NullAudio.h"
#include "platform/user/wm/Presenter.h"
#include "tests/games/backgammon/model/LorvexModelFixture.h"
#include "tests/games/framework/BoardTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lorvextest {

using namespace win;

// This program's module, whose resources are the plug-in's script.
using boardtest::TestProgram;

// One sprite of a chain as it started.
struct SpriteNote
{
    char sprite; // 'A' or 'B'
    int strip;
    int width;
    int height;
    POINT from;
    POINT to;
    int next;

    bool operator==(const SpriteNote& o) const
    {
        return sprite == o.sprite && strip == o.strip && width == o.width && height == o.height &&
               from.x == o.from.x && from.y == o.from.y && to.x == o.to.x && to.y == o.to.y && next == o.next;
    }
};

inline std::ostream& operator<<(std::ostream& out, const SpriteNote& n)
{
    return out << n.sprite << " " << n.strip << " " << n.width << "x" << n.height << " (" << n.from.x << ","
               << n.from.y << ")->(" << n.to.x << "," << n.to.y << ") next " << n.next;
}

inline SpriteNote At(char sprite, int strip, int width, int height, LorvexPoint p, int next)
{
    return {sprite, strip, width, height, {p.x, p.y}, {p.x, p.y}, next};
}

// A host window at the screen's corner, the size of the board, for a board to live in.
inline HWND MakeHostWindow()
{
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "LorvexTestHost";
    RegisterClass(&wc);
    return CreateWindowEx(0, "LorvexTestHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, lorvex::kBoardWidth,
                          lorvex::kBoardHeight, nullptr, nullptr, nullptr, nullptr);
}

class WatchedGame : public CTrelvGame
{
public:
    WatchedGame(media::ClipChannel& channel, uint32_t seed) : CTrelvGame(channel, [seed] { return seed; }) {}

    std::vector<std::string> sounds;
    std::vector<SpriteNote> sprites;

protected:
    void PlayClip(const char* sound) override
    {
        sounds.push_back(sound);
        CTrelvGame::PlayClip(sound);
    }
    void StartSprite(CSprite& sprite, int strip, SIZE size, POINT from, POINT to, int next, const uint8_t* data,
                     int length) override
    {
        sprites.push_back({IsSpriteA(sprite) ? 'A' : 'B', strip, int(size.cx), int(size.cy), from, to, next});
        CTrelvGame::StartSprite(sprite, strip, size, from, to, next, data, length);
    }
};

// Message pumping and window pixels as the framework's board tests have them.
using boardtest::Pixel;
using boardtest::Pump;

class LorvexBoardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
        m_resources.emplace(TestProgram());
        m_channel = std::make_unique<media::ClipChannel>();
    }
    void TearDown() override
    {
        EndTable();
        m_channel.reset();
        m_resources.reset();
        clock::UseReal();
    }

    // The board of the seat (1, 2, or 3 for a viewer) in the starting position, shown.
    WatchedGame& Seat(int seat, uint32_t seed = 7)
    {
        EndTable();
        m_host = MakeHostWindow();
        game = std::make_unique<WatchedGame>(*m_channel, seed);
        game->SetupBoard(CWnd::FromHandle(m_host), seat);
        game->Board()->MoveWindow(0, 0, lorvex::kBoardWidth, lorvex::kBoardHeight);
        game->Board()->ShowWindow(SW_SHOW);
        game->ResetPosition();
        Pump();
        game->sounds.clear();
        game->sprites.clear();
        return *game;
    }
    // A position of the local side set at once, with the dice and their uses.
    void Position(std::initializer_list<LorvexPlacement> placements, int32_t die1, int32_t die2)
    {
        game->Model() = LorvexPosition(game->Model().MySide(), placements, die1, die2);
        game->Model().Dice().SetUp(7);
        game->ShowBoard();
        Pump();
    }
    HWND BoardWindow() const { return game->Board()->GetSafeHwnd(); }

    // One period of the animation list.
    static void Tick()
    {
        clock::Advance(CAnimationList::kPeriodMs);
        Pump();
    }
    // Ticks until no sprite runs (a bounded number).
    void RunChain()
    {
        for (int i = 0; i < 400 && game->AnimationRunning(); ++i)
            Tick();
        ASSERT_FALSE(game->AnimationRunning());
    }

    void EndTable()
    {
        if (game) {
            game->EndGame();
            Pump();
            game.reset();
        }
        if (m_host)
            DestroyWindow(m_host);
        m_host = nullptr;
        Pump();
    }

    std::unique_ptr<WatchedGame> game;

private:
    std::optional<ModuleResourceScope> m_resources;
    std::unique_ptr<media::ClipChannel> m_channel;
    HWND m_host = nullptr;
};

} // namespace lorvextest
