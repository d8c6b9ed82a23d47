#pragma once
// A chess game at a table without a program: the game in a context of its own with a clip channel
// of its own (its sounds recorded by the null device), a host sink that gives a visible window as
// the board's parent and notes the avatar and window events, this program's resources (the
// board's pictures) made current, and the virtual clock.

#include "games/chess/board/CChessGame.h"
#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameControlInterface.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Clock.h"
#include "platform/com/Com.h"
#include "platform/framework/COleControlModule.h"
#include "platform/gdi/WinGdi.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/MessageThreads.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chesstest {

using namespace win;

inline COleControlModule& TestProgram()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TestProgram));
    return module;
}

class HostSink final : public IGameEventSink
{
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    SHORT LeaveGroup() override { return Note("LeaveGroup"); }
    SHORT Send(LONG id, SHORT, GameBytes, GameBytes* data) override
    {
        return Note("Send " + std::to_string(id) + " " + std::to_string(BstrToBytes(*data).size()));
    }
    SHORT SendToService(LONG, LONG, GameBytes, GameBytes*, LONG) override { return 0; }
    // Reports the members of `members` as the host does, before returning.
    SHORT EnumMembers(LONG id, SHORT level) override
    {
        Note("EnumMembers " + std::to_string(id) + " " + std::to_string(level));
        for (const auto& [seat, member] : members)
            group->EnumMembers(0, level, member, "", 0, seat, 0);
        return 0;
    }
    SHORT QueryService(LONG*, SHORT*) override { return 703; }
    SHORT GetPresenceInfo(LONG, BSTR*, BSTR*, BSTR*, BSTR*) override { return 0; }
    LPCSTR GetNickname() override { return "Chess Room"; }
    HWND GetParentWnd(HWND* hWnd) override
    {
        if (hWnd)
            *hWnd = parent;
        return parent;
    }
    void SetGameWnd(HWND window) override { Note(std::string("SetGameWnd ") + (window ? "board" : "none")); }
    LONG DupAvatar(HWND, LONG seat) override
    {
        Note("DupAvatar " + std::to_string(seat));
        return 0;
    }
    LONG SetAvatarPos(LONG seat, SHORT left, SHORT top, SHORT width, SHORT height) override
    {
        Note("SetAvatarPos " + std::to_string(seat) + " " + std::to_string(left) + "," + std::to_string(top) +
             " " + std::to_string(width) + "x" + std::to_string(height));
        return 0;
    }

    HWND parent = nullptr;
    CGameGroup* group = nullptr;
    std::vector<std::pair<int32_t, int32_t>> members; // seat, member id
    std::vector<std::string> log;

private:
    SHORT Note(const std::string& line)
    {
        log.push_back(line);
        return 0;
    }
};

inline int Pump()
{
    return test::PumpPending();
}

// The local member 5 at table 40; the leader is 5 unless a seat other than 1 is asked for, then
// member 9 leads.
class ChessTable : public testing::Test
{
protected:
    static constexpr int32_t kMe = 5;
    static constexpr int32_t kOtherLeader = 9;
    static constexpr int32_t kTable = 40;

    void SetUp() override
    {
        clock::UseVirtual();
        m_resources.emplace(TestProgram());
        m_context =
            std::make_unique<CGameModuleContext>([this] { return std::make_unique<CChessGame>(*m_context); });
        m_context->UseOwnSoundChannel();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "ChessTableHost";
        RegisterClass(&wc);
        sink.parent = CreateWindowEx(0, "ChessTableHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                     kChessBoardWidth, kChessBoardHeight, nullptr, nullptr, nullptr, nullptr);
        m_context->AdviseSink(&sink);
        sink.group = m_context->Group();
        media::UseNullAudio();
    }
    void TearDown() override
    {
        if (m_context->Group() && m_context->Group()->IsActive())
            m_context->Group()->EndGame();
        Pump();
        m_context->UnadviseSink(&sink);
        m_context.reset();
        DestroyWindow(sink.parent);
        Pump();
        m_resources.reset();
        media::UseDefaultAudio();
        clock::UseReal();
    }

    // Starts the game at the seat; seat 1 leads.
    CChessGame& Start(int seat = 1)
    {
        m_context->Group()->StartGame(kMe, "me", kTable, "table", seat == 1 ? kMe : kOtherLeader, 6, seat);
        // The host shows the board it adopts.
        Game().Board()->ShowWindow(SW_SHOW);
        Pump();
        return Game();
    }
    CChessGame& Game() { return static_cast<CChessGame&>(*m_context->Game()); }
    CBoardWnd& Board() { return *Game().Board(); }
    CGameModuleContext& Context() { return *m_context; }

    // One 80 ms timer tick of the board window.
    void Tick()
    {
        clock::Advance(80);
        Pump();
    }

    // The list entry a screen square's object shows (its picture n is list entry n + 1), -1 for
    // the empty picture.
    int ListEntryOn(int screenRow, int screenColumn)
    {
        const int state = Game().SquareObject(screenRow, screenColumn)->GetState();
        return state == 0 ? -1 : state + 1;
    }

    COLORREF BoardPixel(int x, int y)
    {
        HDC dc = GetDC(Board().GetSafeHwnd());
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(Board().GetSafeHwnd(), dc);
        return c;
    }

    HostSink sink;

private:
    std::optional<ModuleResourceScope> m_resources;
    std::unique_ptr<CGameModuleContext> m_context;
};

} // namespace chesstest
