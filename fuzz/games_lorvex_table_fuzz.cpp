// A running backgammon-variant game takes whatever the other members send: every game type, the
// new-game, state request and state messages and the service's texts, with any payload from any
// member, through the group's checked receive, in each role (the leader, the opponent, a viewer),
// mixed with the local player's clicks and ticks. What the game sends to itself or the table
// comes back to it, as the host delivers it. Nothing may read or write outside the board, the
// stacks, the pictures or the seat table.
//
// Input: byte 0 picks the role (mod 3); then records of a selector byte, a sender byte, a length
// byte and that many payload bytes. The selector's low 5 bits pick the type (table below; the
// last two are a click at the payload's first two bytes and a tick), bit 5 breaks the checksum.

#include "fuzz/ScriptResources.h"

#include "games/backgammon/board/CTrelvGame.h"
#include "games/backgammon/model/LorvexStateRecord.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CMessageChecksum.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Clock.h"
#include "platform/com/Com.h"
#include "platform/media/NullAudio.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace win;

constexpr int32_t kGroupId = 40;
constexpr int32_t kLeaderId = 11;
constexpr int32_t kMembers[] = {kLeaderId, 12, 13, 0, -1, 99};
constexpr uint32_t kTypes[] = {1003, 1004, 1009, 1010, 1100, 1999, 2000, 2001, 2002, 2003, 2004,
                               2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012};

class QuietSink final : public IGameEventSink
{
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    SHORT LeaveGroup() override { return 0; }
    SHORT Send(LONG id, SHORT, GameBytes, GameBytes* data) override
    {
        sent.push_back({int32_t(id), BstrToBytes(*data)});
        return 0;
    }
    SHORT SendToService(LONG, LONG, GameBytes, GameBytes*, LONG) override { return 0; }
    SHORT EnumMembers(LONG, SHORT) override { return 0; }
    SHORT QueryService(LONG* id, SHORT*) override { return *id = 7, SHORT(0); }
    SHORT GetPresenceInfo(LONG, BSTR*, BSTR*, BSTR*, BSTR*) override { return 0; }
    LPCSTR GetNickname() override { return "fuzz"; }
    HWND GetParentWnd(HWND* hWnd) override { return *hWnd = parent; }
    void SetGameWnd(HWND) override {}
    LONG DupAvatar(HWND, LONG) override { return 0; }
    LONG SetAvatarPos(LONG, SHORT, SHORT, SHORT, SHORT) override { return 0; }

    struct Sent
    {
        int32_t to;
        std::string bytes;
    };
    std::deque<Sent> sent;
    HWND parent = nullptr;
};

std::string Checked(uint32_t type, const uint8_t* payload, size_t length, bool broken)
{
    std::string bytes(8 + length + 4, '\0');
    const uint32_t gameId = CTrelvGame::kGameId;
    std::memcpy(bytes.data(), &gameId, 4);
    std::memcpy(bytes.data() + 4, &type, 4);
    if (length)
        std::memcpy(bytes.data() + 8, payload, length);
    CMessageChecksum checksum;
    checksum.AddBytes(bytes.data(), uint32_t(8 + length));
    const uint32_t sum = checksum.GetSum() ^ (broken ? 1u : 0u);
    std::memcpy(bytes.data() + 8 + length, &sum, 4);
    return bytes;
}

struct Bench
{
    CWnd parent;
    std::string folder = "/tmp/zxlorvexfuzz-" + std::to_string(getpid());
    Bench()
    {
        UseScriptResources(ZX_SOURCE_DIR "/games/backgammon/plugin/Lorvex.zxr");
        media::UseNullAudio();
        clock::UseVirtual();
        parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 320, nullptr, nullptr);
        ::mkdir(folder.c_str(), 0700);
    }
};

void Receive(CGameGroup& group, int32_t sender, const std::string& bytes)
{
    group.Receive(sender, "m", 0, kGroupId, 0, "", reinterpret_cast<const uint8_t*>(bytes.data()),
                  uint32_t(bytes.size()));
}

// The game's own sends to the table or to itself come back, a bounded number of times.
void Echo(QuietSink& sink, CGameGroup& group, int32_t myId)
{
    for (int n = 0; n < 64 && !sink.sent.empty(); ++n) {
        const QuietSink::Sent s = sink.sent.front();
        sink.sent.pop_front();
        if (s.to == kGroupId || s.to == myId)
            Receive(group, myId, s.bytes);
    }
    sink.sent.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Bench bench;
    if (size < 1)
        return 0;
    const int role = data[0] % 3;
    const int32_t myId = role == 0 ? kLeaderId : role == 1 ? 12 : 13;
    const int32_t seat = role + 1;
    QuietSink sink;
    sink.parent = bench.parent.GetSafeHwnd();
    const std::string folder = bench.folder;
    std::unique_ptr<CGameModuleContext> context;
    context = std::make_unique<CGameModuleContext>([&context, folder] {
        return std::make_unique<CTrelvGame>(context->SoundChannel(), [] { return 5u; }, [folder] { return folder; });
    });
    context->AdviseSink(&sink);
    CGameGroup& group = *context->Group();
    auto& game = static_cast<CTrelvGame&>(*context->Game());
    if (role == 0)
        group.JoinGroup(12, "m", 2, 0, kGroupId, "table");
    group.StartGame(myId, "me", kGroupId, "table", kLeaderId, 6, seat);
    // No sound: a clip device left playing outlives the run's end.
    game.OnBoardCommand(0);
    if (role == 0) {
        group.JoinGroup(13, "m", 3, 0, kGroupId, "table");
        const uint32_t one = 1;
        Receive(group, 12, Checked(1009, reinterpret_cast<const uint8_t*>(&one), 4, false));
    } else {
        group.EnumMembers(0, 1, kLeaderId, "m", 0, 1, 0);
        group.EnumMembers(0, 1, 12, "m", 0, 2, 0);
        // The leader's state of a game at its start, so that messages are taken.
        LorvexBoard board;
        board.ResetPosition(nullptr);
        LorvexStateRecord state;
        state.position = PositionOf(board);
        const std::vector<uint8_t> bytes = WriteLorvexStateRecord(state);
        Receive(group, kLeaderId, Checked(1010, bytes.data(), bytes.size(), false));
    }
    Echo(sink, group, myId);

    size_t at = 1;
    int steps = 0;
    while (at + 3 <= size && steps++ < 200) {
        const uint8_t selector = data[at];
        const int32_t sender = kMembers[data[at + 1] % std::size(kMembers)];
        const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        at += 3;
        const uint8_t* payload = data + at;
        at += length;
        const size_t pick = selector & 31;
        if (pick < std::size(kTypes)) {
            Receive(group, sender, Checked(kTypes[pick], payload, length, selector & 32));
        } else if (pick == std::size(kTypes) && length >= 2) {
            game.OnLButtonDown(payload[0] * 2, payload[1] + payload[1] / 3);
            game.OnMouseMove(payload[1] * 2, payload[0] + payload[0] / 3);
        } else {
            game.OnTick();
            game.OnTimer();
            if (selector & 64)
                game.OnBoardCommand(1 + (selector & 1));
        }
        Echo(sink, group, myId);
    }
    group.EndGame();
    context->UnadviseSink(&sink);
    context.reset();
    return 0;
}
