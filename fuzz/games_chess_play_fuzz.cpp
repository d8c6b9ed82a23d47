// Chess messages arrive from the other members of a table: the chess control must take any
// payload of every chess type and of the state (1010) in each role, from each kind of sender,
// without reading past the payload or writing off the board, and its board may afterwards hold
// only the codes -12 to 12.
//
// Input: byte 0 picks the local role (mod 3: the leader in seat 1 with seat 2 taken, the member in
// seat 2, an observer); then messages, each a type byte (an index into the chess types, 1010 and
// one unused type), a sender byte (mod 4: the leader, seat 2, an observer, a stranger), a length
// of two bytes (little-endian, up to 1023) and that many payload bytes (fewer at the end).

#include "games/chess/board/CChessGame.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameControlInterface.h"
#include "games/framework/GameModuleContext.h"
#include "fuzz/MessagePump.h"
#include "platform/com/Com.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace win;

constexpr int32_t kLeader = 5;
constexpr int32_t kSeatTwo = 6;
constexpr int32_t kObserver = 7;
constexpr int32_t kStranger = 9;
constexpr int32_t kTable = 40;

class QuietSink final : public IGameEventSink
{
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    SHORT LeaveGroup() override { return 0; }
    SHORT Send(LONG, SHORT, GameBytes, GameBytes*) override { return 0; }
    SHORT SendToService(LONG, LONG, GameBytes, GameBytes*, LONG) override { return 0; }
    SHORT EnumMembers(LONG, SHORT) override { return 0; }
    SHORT QueryService(LONG*, SHORT*) override { return 0; }
    SHORT GetPresenceInfo(LONG, BSTR*, BSTR*, BSTR*, BSTR*) override { return 0; }
    LPCSTR GetNickname() override { return "Chess Room"; }
    HWND GetParentWnd(HWND* hWnd) override
    {
        if (hWnd)
            *hWnd = nullptr;
        return nullptr;
    }
    void SetGameWnd(HWND) override {}
    LONG DupAvatar(HWND, LONG) override { return 0; }
    LONG SetAvatarPos(LONG, SHORT, SHORT, SHORT, SHORT) override { return 0; }
};

constexpr uint32_t kTypes[] = {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010,
                               2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 1010, 1003, 1004};
constexpr int32_t kSenders[] = {kLeader, kSeatTwo, kObserver, kStranger};

void Deliver(CGameGroup& group, int32_t sender, uint32_t type, const uint8_t* payload, size_t length)
{
    std::string block(8 + length, '\0');
    const uint32_t header[2] = {CChessGame::kGameId, type};
    std::memcpy(block.data(), header, 8);
    if (length)
        std::memcpy(block.data() + 8, payload, length);
    group.Receive(sender, "x", 0, kTable, 0, "", reinterpret_cast<const uint8_t*>(block.data()),
                  uint32_t(block.size()));
}

void CheckBoard(CChessGame& game)
{
    for (int square = 0; square < 64; ++square) {
        const int32_t code = game.Model().Square(square / 8, square % 8);
        if (code < -12 || code > 12)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int role = data[0] % 3;
    QuietSink sink;
    std::unique_ptr<CGameModuleContext> context;
    context =
        std::make_unique<CGameModuleContext>([&context] { return std::make_unique<CChessGame>(*context); });
    context->AdviseSink(&sink);
    CGameGroup& group = *context->Group();
    const int32_t me = role == 0 ? kLeader : role == 1 ? kSeatTwo : kObserver;
    group.StartGame(me, "me", kTable, "table", kLeader, 6, role + 1);
    if (role == 0) {
        // Seat 2 taken and its state asked for: the leader plays.
        group.JoinGroup(kSeatTwo, "two", 2, 0, kTable, "table");
        Deliver(group, kSeatTwo, 1009, nullptr, 0);
    } else {
        group.EnumMembers(0, 1, kSeatTwo, "two", 0, 2, 0);
    }
    auto& game = static_cast<CChessGame&>(*context->Game());
    size_t at = 1;
    while (at + 4 <= size) {
        const uint32_t type = kTypes[data[at] % std::size(kTypes)];
        const int32_t sender = kSenders[data[at + 1] % 4];
        size_t length = (data[at + 2] | data[at + 3] << 8) & 1023;
        at += 4;
        if (length > size - at)
            length = size - at;
        // The payload in a buffer of its own size, so that a read past it is seen.
        std::unique_ptr<uint8_t[]> payload(length ? new uint8_t[length] : nullptr);
        if (length)
            std::memcpy(payload.get(), data + at, length);
        Deliver(group, sender, type, payload.get(), length);
        at += length;
        PumpMessages();
        CheckBoard(game);
    }
    group.EndGame();
    PumpMessages();
    context->UnadviseSink(&sink);
    context.reset();
    PumpMessages();
    return 0;
}
