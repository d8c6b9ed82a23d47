#pragma once
// A five-dice game with its board in a host window at the screen's corner (board, window and
// screen coordinates agree), its group on a sink that gives the window and notes what goes out,
// the sounds it plays written down, the dice and effect generators fixed, and the clock virtual.

#include "games/dice/board/CDiceBoardGame.h"
#include "games/dice/board/DiceBoardLayout.h"
#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardLabel.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameControlInterface.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Clock.h"
#include "platform/com/Com.h"
#include "platform/framework/COleControlModule.h"
#include "platform/media/ClipChannel.h"
#include "platform/media/NullAudio.h"
#include "platform/user/wm/Presenter.h"
#include "testing/support/TempFolder.h"
#include "tests/games/framework/BoardTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace diceboardtest {

using namespace win;

// This program's module, whose resources (DiceBoardTests.zxr) are the plug-in's.
using boardtest::TestProgram;

// The board game with every sound it plays noted.
class HeardDiceGame final : public CDiceBoardGame
{
public:
    HeardDiceGame(DiceGameSetup setup, DiceBoardSetup board, std::vector<std::string>& heard)
        : CDiceBoardGame(std::move(setup), std::move(board)), m_heard(heard)
    {
    }

protected:
    void PlayClip(const char* sound) override { m_heard.emplace_back(sound); }

private:
    std::vector<std::string>& m_heard;
};

// The host: gives the parent window, notes the types it is asked to send and keeps what it
// would hand back to this member (sent to its own id or, as the only member, to the table).
class WindowSink final : public IGameEventSink
{
public:
    WindowSink(HWND parent, LONG selfId, LONG tableId) : m_parent(parent), m_self(selfId), m_table(tableId) {}

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    SHORT LeaveGroup() override
    {
        ++leaves;
        return 0;
    }
    SHORT Send(LONG id, SHORT, GameBytes, GameBytes* data) override
    {
        const std::string bytes = BstrToBytes(*data);
        if (bytes.size() >= 8)
            sentTypes.push_back(uint8_t(bytes[4]) | uint8_t(bytes[5]) << 8);
        if (id == m_self || (id == m_table && toTableComesBack))
            backToSelf.push_back(bytes);
        return 0;
    }
    SHORT SendToService(LONG, LONG, GameBytes, GameBytes*, LONG) override { return 0; }
    SHORT EnumMembers(LONG, SHORT) override { return 0; }
    SHORT QueryService(LONG*, SHORT*) override { return 0; }
    SHORT GetPresenceInfo(LONG, BSTR*, BSTR*, BSTR*, BSTR*) override { return 0; }
    LPCSTR GetNickname() override { return "me"; }
    HWND GetParentWnd(HWND* hWnd) override
    {
        *hWnd = m_parent;
        return m_parent;
    }
    void SetGameWnd(HWND) override {}
    LONG DupAvatar(HWND, LONG) override { return 0; }
    LONG SetAvatarPos(LONG, SHORT, SHORT, SHORT, SHORT) override { return 0; }

    std::vector<uint32_t> sentTypes;
    std::vector<std::string> backToSelf;
    bool toTableComesBack = true;
    int leaves = 0;

private:
    HWND m_parent;
    LONG m_self;
    LONG m_table;
};

// The windows' messages until none is left.
inline int PumpWindows()
{
    return boardtest::Pump();
}

inline POINT Middle(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class DiceBoardTest : public testing::Test
{
protected:
    static constexpr int32_t kMe = 5;
    static constexpr int32_t kLeader = 6;
    static constexpr int32_t kTable = 40;

    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
        m_resources.emplace(TestProgram());
        std::filesystem::create_directories(m_folder);
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "DiceBoardTestHost";
        RegisterClass(&wc);
        m_host = CreateWindowEx(0, "DiceBoardTestHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                diceboard::kBoardWidth, diceboard::kBoardHeight, nullptr, nullptr, nullptr, nullptr);
        m_sink.emplace(m_host, kMe, kTable);
        m_context.emplace([this] {
            DiceGameSetup setup{[this] { return m_folder.string(); }, [] { return 42u; }, [] { return int64_t(clock::NowMs() / 1000); }};
            DiceBoardSetup board{nullptr, [this] { return effectRandom; }};
            return std::make_unique<HeardDiceGame>(std::move(setup), std::move(board), heard);
        });
        m_context->UseOwnSoundChannel();
        m_context->AdviseSink(&*m_sink);
    }
    void TearDown() override
    {
        if (m_context->Group())
            m_context->Group()->EndGame();
        Pump();
        m_context->UnadviseSink(&*m_sink);
        m_context.reset();
        DestroyWindow(m_host);
        ReleaseCapture();
        PumpWindows();
        m_resources.reset();
        std::filesystem::remove_all(m_folder);
        clock::UseReal();
    }

    // The windows' messages, and what the host hands back to this member, until none is left.
    void Pump()
    {
        for (int round = 0; round < 1000; ++round) {
            PumpWindows();
            if (m_sink->backToSelf.empty())
                return;
            const std::vector<std::string> messages = std::move(m_sink->backToSelf);
            m_sink->backToSelf.clear();
            for (const std::string& bytes : messages)
                if (CGameGroup* group = m_context->Group())
                    group->Receive(kMe, "me", 0, kTable, 0, "", reinterpret_cast<const uint8_t*>(bytes.data()),
                                   uint32_t(bytes.size()));
        }
    }
    void Move(POINT p)
    {
        wm::InjectMouseMove(p);
        Pump();
    }
    // A click that is never the second of a double click.
    void Click(POINT p)
    {
        clock::Advance(1000);
        wm::InjectMouseMove(p);
        wm::InjectMouseButton(wm::MouseButton::Left, true, p);
        wm::InjectMouseButton(wm::MouseButton::Left, false, p);
        Pump();
    }

    // The table opens: alone as its leader at seat 1, or as a member at a host seat (2 a player,
    // 5 to 8 a viewer) under another leader.
    void Open(bool leader, int32_t memberSeat = 2)
    {
        m_sink->toTableComesBack = leader;
        m_context->Group()->StartGame(kMe, "me", kTable, "table", leader ? kMe : kLeader, 8, leader ? 1 : memberSeat);
        CBoardWnd* board = Game().Board();
        ASSERT_NE(board, nullptr);
        board->MoveWindow(0, 0, diceboard::kBoardWidth, diceboard::kBoardHeight);
        board->ShowWindow(SW_SHOW);
        Pump();
        heard.clear();
    }

    // A message of the leader's to this member: the game's header, then the payload.
    void FromLeader(uint32_t type, const std::vector<uint8_t>& payload)
    {
        const int32_t header[] = {int32_t(kDiceGameId), int32_t(type)};
        std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(header), reinterpret_cast<const uint8_t*>(header) + 8);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        m_context->Group()->Receive(kLeader, "leader", 0, kMe, 0, "", bytes.data(), uint32_t(bytes.size()));
        Pump();
    }

    CGameGroup& GroupOfTable() { return *m_context->Group(); }

    CDiceBoardGame& Game() { return static_cast<CDiceBoardGame&>(*m_context->Game()); }
    CDiceBoardWnd& Board() { return *Game().DiceBoard(); }
    HWND BoardWindow() { return Board().GetSafeHwnd(); }
    // The picture a die shows (the board's first five pictures are the dice).
    int DieState(int die) { return Board().Pictures()[size_t(die)]->GetState(); }
    std::string CellText(int seat, int row)
    {
        return Board().FindLabel(diceboard::CellLabelId(seat, row))->Text();
    }
    bool Running(int strip)
    {
        const std::vector<int> strips = Game().RunningStrips();
        return std::find(strips.begin(), strips.end(), strip) != strips.end();
    }
    void ClickRoll()
    {
        const POINT at = diceboard::ButtonPlace(diceboard::kRollButton);
        Click({at.x + 10, at.y + 10});
    }
    // Lets the animation timer run for ms.
    void Pass(uint64_t ms)
    {
        for (uint64_t t = 0; t < ms; t += 80) {
            clock::Advance(80);
            Pump();
        }
    }

    // The home of the music's private folder.
    test::TempHome m_home{"zxdiceboard"};
    std::vector<std::string> heard;
    uint32_t effectRandom = 0;
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("dice_board_" + std::to_string(getpid()));

private:
    std::optional<ModuleResourceScope> m_resources;
    HWND m_host = nullptr;
    std::optional<WindowSink> m_sink;
    std::optional<CGameModuleContext> m_context;
};

} // namespace diceboardtest
