/*
 * Joins the group, the host and the saved-game file to the dice table, which holds the rules.
 * Group messages and membership changes pass straight to the table, and its requests come back
 * through the site methods to the group, the service or the file. For the leader, a saved game
 * found at the start is held in m_offered until AnswerSavedGame takes it.
 */
#include "games/dice/game/CDiceGame.h"

#include "games/dice/model/DiceSavedGame.h"
#include "games/framework/CGameGroup.h"

#include <cstdio>

namespace {

GameOptions DiceOptions()
{
    GameOptions options;
    options.gameId = kDiceGameId;
    options.form = GroupForm::FiveDice;
    // The five-dice control reads answers of send types 1 to 7 only.
    options.lastAnswerType = 7;
    return options;
}

} // namespace

CDiceGame::CDiceGame(DiceGameSetup setup) : CGame(DiceOptions()), m_setup(std::move(setup)) {}

std::string CDiceGame::SavedGamePath() const
{
    return m_setup.savedGameFolder() + "/" + kDiceSavedGameName;
}

void CDiceGame::StartGame(CGameGroup* group, bool isLeader)
{
    CGame::StartGame(group, isLeader);
    group->SetGameId(kDiceGameId);
    // The generator is seeded before the table opens, since the table draws its dice from it
    // through NextDieRandom.
    m_dice.SeedRandom(m_setup.entropy());
    m_offered.reset();
    const CGroupMembership& membership = group->GetMembership();
    if (isLeader)
        ServiceOpenWithBuild(kDiceGameId, group->GetHostText(), kDiceBuild);
    m_table.Open(
        {membership.GetMyId(), membership.GetLeaderId(), membership.GetGroupId(), membership.GetSeat()});
    // This must follow Open: LoadSavedGame asks the table whether it is the leader's.
    if (isLeader)
        LoadSavedGame();
}

void CDiceGame::EndGame()
{
    m_table.Close();
    // An answer that arrives after the end finds no offer and is ignored.
    m_offered.reset();
    CGame::EndGame();
}

void CDiceGame::OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId)
{
    m_table.OnGameMessage(std::span(payload, length), type, senderId);
}

void CDiceGame::NewGameDispatch(const uint8_t* payload, uint32_t length)
{
    m_table.NewGameDispatch(std::span(payload, length));
}

void CDiceGame::StateRequest(const StateRequestInfo& info)
{
    m_table.StateRequest(info.senderId, info.senderName, info.versionFlag);
}

void CDiceGame::StateDispatch(const uint8_t* payload, uint32_t length)
{
    m_table.StateDispatch(std::span(payload, length));
}

void CDiceGame::MemberLeft(int32_t, int32_t memberId)
{
    m_table.MemberLeft(memberId);
}

void CDiceGame::MemberJoined(int32_t memberId, int32_t seat)
{
    m_table.MemberJoined(memberId, seat);
}

void CDiceGame::OnMemberEnumerated(int32_t seat, int32_t memberId)
{
    m_table.OnMemberEnumerated(seat, memberId);
}

void CDiceGame::LoadSavedGame()
{
    if (!m_table.IsLeader())
        return;
    DiceSavedGame game;
    // The leading :: reaches the free function, which the member of the same name hides. Any
    // result but Loaded means no question is asked.
    if (::LoadSavedGame(SavedGamePath(), game) != DiceSavedGameLoad::Loaded)
        return;
    // The offer is stored and the table told before the question is shown, so even an immediate
    // answer finds both ready.
    m_offered = game;
    m_table.BeginSavedGameQuestion();
    AskSavedGame();
}

void CDiceGame::AnswerSavedGame(bool yes)
{
    if (!m_offered)
        return;
    const DiceSavedGame game = *m_offered;
    // The offer is cleared before the table is called, so a second answer does nothing. Yes leaves
    // the file in place; No deletes it and passes the table a null.
    m_offered.reset();
    if (!yes)
        RemoveSavedGame();
    m_table.EndSavedGameQuestion(yes ? &game : nullptr);
}

void CDiceGame::SaveGame()
{
    if (m_table.IsLeader())
        KeepSavedGame(m_table.Snapshot());
}

void CDiceGame::KeepSavedGame(const DiceSavedGame& game)
{
    StoreSavedGame(SavedGamePath(), game);
}

void CDiceGame::RemoveSavedGame()
{
    std::remove(SavedGamePath().c_str());
}

void CDiceGame::SendGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t toId)
{
    if (Group())
        Group()->SendGameMessage(payload.data(), uint32_t(payload.size()), type, toId);
}

void CDiceGame::EnumerateMembers()
{
    if (Group())
        Group()->FireEnumMembers(Group()->GetMembership().GetGroupId(), 1);
}

void CDiceGame::ReportMemberJoined(uint32_t seatNumber, int32_t memberId)
{
    GamePresence presence;
    // Without a group the join is still reported, with the nickname of a default presence.
    if (Group())
        Group()->FireGetPresenceInfo(memberId, presence);
    ServiceMemberJoined(seatNumber, presence.nickname);
}

void CDiceGame::ReportGameResult(const std::array<int32_t, kDicePlayerSeats>& results)
{
    std::array<uint32_t, kDicePlayerSeats> values{};
    // A negative result wraps in the unsigned value: -1 is sent as 4294967295.
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        values[seat] = uint32_t(results[seat]);
    ServiceGameResult(kDicePlayerSeats, values);
}
