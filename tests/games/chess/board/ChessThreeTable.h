#pragma once
// A chess table of several members in one process: each member's game in a context of its own
// with its own host window, and a relay as every member's host. A Send to the table's id reaches
// every seated member (the sender too), one to a member id that member, with the sender's id as
// the server attests it; sends are queued and delivered in order by Deliver. The game service
// answers each open with record 1, and every request is noted per member. Clicks are mouse
// messages at a board square's point on the member's board window.

#include "games/chess/board/CChessGame.h"
#include "games/chess/board/ChessBoardGeometry.h"
#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardLabel.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CGameMessageDlg.h"
#include "games/framework/CSprite.h"
#include "platform/controls/Controls.h"
#include "games/framework/GameControlInterface.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "platform/com/Com.h"
#include "platform/framework/COleControlModule.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"
#include "tests/games/chess/ChessWire.h"
#include "tests/games/chess/board/ChessTableFixture.h"
#include "testing/support/MessageThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace chesstable {

using namespace win;

using chesstest::Pump;
using chesstest::TestProgram;

// One message on its way: the whole block (header and payload) as the host carries it.
struct Sent
{
    int32_t senderId;
    int32_t toId;
    std::string bytes;
    int32_t Type() const { return chesswire::TypeOf(bytes); }
    std::vector<int32_t> Entries() const { return chesswire::Entries(bytes); }
};

class Table;

class Member final : public IGameEventSink
{
public:
    Member(Table& table, int32_t id, std::string name, int32_t seat, int index, bool visible);
    ~Member();

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    SHORT LeaveGroup() override
    {
        hostLog.push_back("LeaveGroup");
        return 0;
    }
    SHORT Send(LONG id, SHORT, GameBytes, GameBytes* data) override;
    SHORT SendToService(LONG, LONG type, GameBytes message, GameBytes* data, LONG) override;
    SHORT EnumMembers(LONG id, SHORT level) override;
    SHORT QueryService(LONG* id, SHORT*) override
    {
        *id = 7;
        return 0;
    }
    SHORT GetPresenceInfo(LONG id, BSTR* nickname, BSTR*, BSTR*, BSTR*) override;
    LPCSTR GetNickname() override { return name.c_str(); }
    HWND GetParentWnd(HWND* hWnd) override
    {
        if (hWnd)
            *hWnd = window;
        return window;
    }
    void SetGameWnd(HWND) override {}
    LONG DupAvatar(HWND, LONG) override { return 0; }
    LONG SetAvatarPos(LONG, SHORT, SHORT, SHORT, SHORT) override { return 0; }

    CChessGame& Game() { return static_cast<CChessGame&>(*context->Game()); }
    CGameGroup& Group() { return *context->Group(); }
    CBoardWnd& Board() { return *Game().Board(); }
    // A click at the board square (row, column) of this member's view.
    void Click(int row, int column);
    // The picture the screen square of board square (row, column) shows.
    int PictureAt(int row, int column);
    std::string LabelText(int id);

    int32_t id;
    std::string name;
    int32_t seat;
    HWND window = nullptr;
    std::unique_ptr<CGameModuleContext> context;
    std::vector<std::string> service;
    std::vector<std::string> hostLog;

private:
    Table& m_table;
};

class Table
{
public:
    static constexpr int32_t kTableId = 40;

    Table();
    ~Table();

    // The member takes the seat: the others see it join (unless announce is false), then its
    // game starts. The first member seated leads.
    Member& Seat(int32_t id, const std::string& name, int32_t seat, bool announce = true);
    // JoinGroup for a member seated without it.
    void Announce(int32_t id);
    void Leave(int32_t id);
    Member& At(int32_t id);
    Member* Find(int32_t id);
    int32_t LeaderId() const { return m_leaderId; }
    const std::vector<std::unique_ptr<Member>>& Members() const { return m_members; }

    void Queue(Sent sent);
    // Delivers in order until nothing is left; afterEach sees each delivered message.
    void Deliver(const std::function<void(const Sent&)>& afterEach = {});
    // Delivers only the first queued message.
    bool DeliverOne();
    std::vector<Sent> TakeSent() { return std::exchange(m_sent, {}); }
    size_t Queued() const { return m_queue.size(); }
    void QueueServiceAnswer(int32_t memberId) { m_answers.push_back(memberId); }

    std::vector<std::string> traces;
    // Boards shown (and painted); long runs that only read the models keep them hidden.
    bool visible = true;

private:
    void DeliverTo(Member& member, const Sent& sent);

    std::optional<ModuleResourceScope> m_resources;
    std::vector<std::unique_ptr<Member>> m_members;
    std::deque<Sent> m_queue;
    std::vector<Sent> m_sent;
    std::vector<int32_t> m_answers;
    int32_t m_leaderId = 0;
    int m_windows = 0;
};

inline Member::Member(Table& table, int32_t id, std::string name, int32_t seat, int index, bool visible)
    : id(id), name(std::move(name)), seat(seat), m_table(table)
{
    context = std::make_unique<CGameModuleContext>([this] { return std::make_unique<CChessGame>(*context); });
    context->UseOwnSoundChannel();
    window = CreateWindowEx(0, "ChessThreeTableHost", "",
                            WS_POPUP | (visible ? WS_VISIBLE : 0) | WS_CLIPCHILDREN, index * 470, 0,
                            kChessBoardWidth, kChessBoardHeight, nullptr, nullptr, nullptr, nullptr);
    context->AdviseSink(this);
}

inline Member::~Member()
{
    if (context->Group() && context->Group()->IsActive())
        context->Group()->EndGame();
    Pump();
    context->UnadviseSink(this);
    context.reset();
    DestroyWindow(window);
    Pump();
}

inline SHORT Member::Send(LONG to, SHORT, GameBytes, GameBytes* data)
{
    m_table.Queue(Sent{id, int32_t(to), BstrToBytes(*data)});
    return 0;
}

inline SHORT Member::SendToService(LONG, LONG type, GameBytes message, GameBytes* data, LONG)
{
    std::string line = std::to_string(type);
    const std::string text = BstrToBytes(message);
    if (!text.empty())
        line += " '" + text + "'";
    const std::string bytes = BstrToBytes(*data);
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        line +=
            " " + std::to_string(uint32_t(uint8_t(bytes[i])) << 24 | uint32_t(uint8_t(bytes[i + 1])) << 16 |
                                 uint32_t(uint8_t(bytes[i + 2])) << 8 | uint32_t(uint8_t(bytes[i + 3])));
    service.push_back(line);
    if (type == 1)
        m_table.QueueServiceAnswer(id);
    return 0;
}

inline SHORT Member::EnumMembers(LONG, SHORT level)
{
    for (const auto& m : m_table.Members())
        Group().EnumMembers(0, level, m->id, m->name, 0, m->seat, 0);
    return 0;
}

inline SHORT Member::GetPresenceInfo(LONG who, BSTR* nickname, BSTR*, BSTR*, BSTR*)
{
    if (Member* m = m_table.Find(who))
        BstrReAllocFromBytes(nickname, m->name.data(), uint32_t(m->name.size()));
    return 0;
}

inline void Member::Click(int row, int column)
{
    const ChessScreenSquare screen = ChessScreenOf(row, column, Game().IsWhiteSide());
    const std::optional<ChessPoint> p = ChessSquareToPoint(screen.row, screen.column);
    ASSERT_TRUE(p);
    const CPoint origin = Board().GetOrigin();
    const LPARAM at = MAKELPARAM(p->x + origin.x, p->y - 4 + origin.y);
    SendMessage(Board().GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(Board().GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    Pump();
}

inline int Member::PictureAt(int row, int column)
{
    const ChessScreenSquare screen = ChessScreenOf(row, column, Game().IsWhiteSide());
    return Game().SquareObject(screen.row, screen.column)->GetState();
}

inline std::string Member::LabelText(int labelId)
{
    const CBoardLabel* label = Board().FindLabel(labelId);
    return label ? label->Text() : "(none)";
}

inline Table::Table()
{
    clock::UseVirtual();
    media::UseNullAudio();
    m_resources.emplace(TestProgram());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "ChessThreeTableHost";
    RegisterClass(&wc);
    trace::SetCallback([this](std::string_view line) { traces.emplace_back(line); });
}

inline Table::~Table()
{
    while (!m_members.empty())
        m_members.pop_back();
    trace::SetNone();
    m_resources.reset();
    media::UseDefaultAudio();
    clock::UseReal();
}

inline Member& Table::Seat(int32_t id, const std::string& name, int32_t seat, bool announce)
{
    if (m_members.empty())
        m_leaderId = id;
    m_members.push_back(std::make_unique<Member>(*this, id, name, seat, m_windows++, visible));
    Member& member = *m_members.back();
    if (announce)
        Announce(id);
    member.Group().StartGame(id, name, kTableId, "table", m_leaderId, 6, seat);
    if (visible)
        member.Board().ShowWindow(SW_SHOW);
    Pump();
    return member;
}

inline void Table::Announce(int32_t id)
{
    Member& member = At(id);
    for (auto& other : m_members)
        if (other.get() != &member && other->context->Group() && other->context->Group()->IsActive())
            other->Group().JoinGroup(id, member.name, member.seat, 0, kTableId, "table");
}

inline void Table::Leave(int32_t id)
{
    for (auto& other : m_members)
        if (other->id != id)
            other->Group().LeaveGroup(id, "", kTableId, "table");
    std::erase_if(m_members, [id](const auto& m) { return m->id == id; });
    Pump();
}

inline Member* Table::Find(int32_t id)
{
    for (auto& m : m_members)
        if (m->id == id)
            return m.get();
    return nullptr;
}

inline Member& Table::At(int32_t id)
{
    if (Member* m = Find(id))
        return *m;
    throw std::runtime_error("no member " + std::to_string(id));
}

inline void Table::Queue(Sent sent)
{
    m_sent.push_back(sent);
    m_queue.push_back(std::move(sent));
}

inline bool Table::DeliverOne()
{
    for (int32_t memberId : std::exchange(m_answers, {}))
        if (Member* m = Find(memberId)) {
            // The service opens record 1.
            const uint8_t answer[8] = {0, 0, 0, 1, 0, 0, 0, 1};
            m->Group().SendFromService(7, 0, 1, "", answer, 8, 1);
        }
    if (m_queue.empty())
        return false;
    const Sent sent = m_queue.front();
    m_queue.pop_front();
    for (size_t i = 0; i < m_members.size(); ++i) {
        Member& m = *m_members[i];
        if (sent.toId == kTableId || sent.toId == m.id)
            DeliverTo(m, sent);
    }
    Pump();
    return true;
}

inline void Table::Deliver(const std::function<void(const Sent&)>& afterEach)
{
    while (!m_queue.empty() || !m_answers.empty()) {
        const std::optional<Sent> next =
            m_queue.empty() ? std::nullopt : std::optional<Sent>(m_queue.front());
        if (!DeliverOne())
            continue;
        if (afterEach && next)
            afterEach(*next);
    }
}

inline void Table::DeliverTo(Member& member, const Sent& sent)
{
    member.Group().Receive(sent.senderId, "", 0, sent.toId, 0, "",
                           reinterpret_cast<const uint8_t*>(sent.bytes.data()), uint32_t(sent.bytes.size()));
}

// ---- three members and what the tests ask of them ----

constexpr int32_t kLeader = 5;
constexpr int32_t kBlack = 6;
constexpr int32_t kObserver = 7;

struct Square
{
    int row;
    int column;
};

// "e2" as a board square: row 0 is black's back rank, column 0 the a-file.
inline Square At(const char* name)
{
    return Square{8 - (name[1] - '0'), name[0] - 'a'};
}

inline std::array<int32_t, 64> BoardOf(Member& m)
{
    std::array<int32_t, 64> b{};
    for (int i = 0; i < 64; ++i)
        b[i] = m.Game().Model().Square(i / 8, i % 8);
    return b;
}

class ChessPlay : public testing::Test
{
protected:
    // The leader, then seat 2 and an observer, each with its state request answered.
    void SeatThree()
    {
        table.Seat(kLeader, "ann", 1);
        table.Deliver();
        table.Seat(kBlack, "bob", 2);
        table.Deliver();
        table.Seat(kObserver, "cid", 3);
        table.Deliver();
        table.TakeSent();
    }
    Member& Leader() { return table.At(kLeader); }
    Member& Black() { return table.At(kBlack); }
    Member& Observer() { return table.At(kObserver); }

    // A move by clicks at the mover's board, each click's messages delivered; the boards are
    // compared after every delivered dispatch.
    void Play(Member& mover, const char* from, const char* to)
    {
        const Square a = At(from), b = At(to);
        mover.Click(a.row, a.column);
        DeliverComparing();
        mover.Click(b.row, b.column);
        DeliverComparing();
    }
    void DeliverComparing()
    {
        table.Deliver([this](const Sent& sent) {
            if (sent.Type() == chesswire::MoveDispatch || sent.Type() == chesswire::PromotionDispatch)
                ExpectBoardsEqual();
        });
    }
    void ExpectBoardsEqual()
    {
        const auto leader = BoardOf(Leader());
        for (Member* m : {&Black(), &Observer()})
            EXPECT_EQ(BoardOf(*m), leader) << "member " << m->id;
    }
    // The sends of one type since the last TakeSent.
    static std::vector<Sent> OfType(const std::vector<Sent>& sent, int32_t type)
    {
        std::vector<Sent> found;
        for (const Sent& s : sent)
            if (s.Type() == type)
                found.push_back(s);
        return found;
    }
    bool Heard(int32_t member, const std::string& sound) const
    {
        const std::string line = "chess member " + std::to_string(member) + ": sound " + sound;
        return std::find(table.traces.begin(), table.traces.end(), line) != table.traces.end();
    }
    static bool DialogOpen(Member& m, int id) { return m.Game().Dialogs().IsOpen(id); }
    static HWND DialogWindow(Member& m, int id)
    {
        CGameMessageDlg* dialog = m.Game().Dialogs().Find(id);
        return dialog ? dialog->GetSafeHwnd() : nullptr;
    }
    // Presses a button of an open dialog (IDOK, IDCANCEL or a radio).
    static void Press(Member& m, int dialogId, int button)
    {
        const HWND dialog = DialogWindow(m, dialogId);
        ASSERT_TRUE(dialog) << "dialog " << dialogId << " at " << m.id;
        if (button == IDOK || button == IDCANCEL)
            SendMessage(dialog, WM_COMMAND, WPARAM(button), 0);
        else
            SendMessage(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
        Pump();
    }
    // One 80 ms tick of every board's timer.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            clock::Advance(80);
            Pump();
        }
    }
    // Moves by both players in turn, white first, each delivered.
    void PlayMoves(std::initializer_list<const char*> moves)
    {
        bool white = Leader().Game().Turn() == 0;
        for (const char* move : moves) {
            const std::string text(move);
            Play(white ? Leader() : Black(), text.substr(0, 2).c_str(), text.substr(2, 2).c_str());
            white = !white;
        }
    }
    // The mover's promotion dialog, once its capture has been shown, answered with the choice
    // (1 queen, 2 rook, 3 knight, 4 bishop).
    void Promote(Member& mover, int choice)
    {
        for (int i = 0; i < 200 && !DialogOpen(mover, CChessGame::kPromotionDialog); ++i)
            Tick();
        Press(mover, CChessGame::kPromotionDialog, 999 + choice);
        Press(mover, CChessGame::kPromotionDialog, IDOK);
        DeliverComparing();
    }
    std::vector<Sent> Dispatches()
    {
        std::vector<Sent> found;
        for (const Sent& s : table.TakeSent())
            if (s.senderId == kLeader && s.toId == Table::kTableId)
                found.push_back(s);
        return found;
    }

    Table table;
};

} // namespace chesstable
