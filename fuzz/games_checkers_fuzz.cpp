// The checkers play under peers' messages: a running game in each role (the leader with White and
// a viewer seated, White, a viewer) is fed every checkers type, the framework's 1004, 1009 and
// 1010, and clicks, from any member, each payload in a buffer of its own exact size. Nothing may
// read past a payload, and the board may hold only the codes -4 to 4 afterwards.

#include "games/checkers/game/CCheckersPlay.h"
#include "games/framework/GameMessages.h"

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kLeader = 11, kWhite = 12, kViewer = 13, kGroup = 40;

class QuietLink final : public ICheckersPlayLink
{
public:
    void SendGameMessage(int32_t, uint32_t, std::span<const uint8_t>) override {}
    void RequestState() override {}
    void EnumerateMembers() override {}
    void ServiceOpen() override {}
    void ServiceMemberJoined(int32_t, int32_t) override {}
    void ServiceGameStarted() override {}
    void ServiceSessionEnd(uint32_t) override {}
    void ServiceGameResult(uint32_t, uint32_t) override {}
};

class QuietView final : public ICheckersPlayView
{
public:
    void PlaySound(const char*) override {}
    void StopSound() override {}
    void ShowDialog(int) override {}
    void CloseDialog(int) override {}
    void ShowRulesDialog(const CheckersOptions&, bool) override {}
    void ShowNotice(const std::string&) override {}
    void BoardReset() override {}
    void SquareChanged(int, int) override {}
    void MoveShown(const CheckersMove&, bool) override {}
    void TurnChanged() override {}
    void DrawAndResignUsable(bool) override {}
    void GameEnded(bool) override {}
};

void Feed(CCheckersPlay& play, uint32_t type, int32_t sender, const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> payload(data, data + size);
    const std::span<const uint8_t> bytes(payload);
    if (type == gamemsg::MSG_NEW_GAME_DISPATCH)
        play.OnNewGameDispatch();
    else if (type == gamemsg::MSG_STATE_REQUEST)
        play.OnStateRequest(sender);
    else if (type == gamemsg::MSG_STATE_DISPATCH)
        play.OnStateDispatch(bytes);
    else
        play.OnGameMessage(type, bytes, sender);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    QuietLink link;
    QuietView view;
    CCheckersPlay play(link, view);
    const int role = data[0] % 3;
    const int32_t myId = role == 0 ? kLeader : role == 1 ? kWhite : kViewer;
    play.StartTable({myId, kLeader, kGroup, role + 1});
    play.OnMemberJoined(kWhite, 2);
    play.OnMemberJoined(kViewer, 3);
    play.OnStateRequest(kWhite);
    if (data[0] & 4) {
        // A well-formed state first, so the non-leaders take messages.
        CCheckersRules initial;
        initial.SetInitialPosition();
        play.OnStateDispatch(WriteCheckersState({0, initial.Board(), {}}));
    }
    // Records: type (0-13 checkers types from 2000, 14 1004, 15 1009, 16 1010, else a click),
    // sender, length (16 bits), payload.
    const int32_t senders[] = {kLeader, kWhite, kViewer, myId};
    size_t at = 1;
    while (at + 4 <= size) {
        const uint8_t kind = data[at];
        const int32_t sender = senders[data[at + 1] % 4];
        const size_t length = std::min<size_t>(data[at + 2] | data[at + 3] << 8, size - at - 4);
        const uint8_t* payload = data + at + 4;
        at += 4 + length;
        if (kind < 14)
            Feed(play, 2000 + kind, sender, payload, length);
        else if (kind == 14)
            Feed(play, gamemsg::MSG_NEW_GAME_DISPATCH, sender, payload, length);
        else if (kind == 15)
            Feed(play, gamemsg::MSG_STATE_REQUEST, sender, payload, length);
        else if (kind == 16)
            Feed(play, gamemsg::MSG_STATE_DISPATCH, sender, payload, length);
        else if (length >= 2)
            play.OnSquareClick(payload[0] % 10 - 1, payload[1] % 10 - 1);
        for (int32_t cell : play.Rules().Board())
            if (!IsCellCode(cell))
                __builtin_trap();
    }
    return 0;
}
