#pragma once
// The five-dice control's game object: the framework's CGame whose host calls and group messages
// go to the table logic, and the table's site on the group, the host and the game service. The
// leader's saved game lives in a folder the plug-in names; it is offered once the table is set
// up, and the answer comes back through AnswerSavedGame. The board's calls of IDiceTableSite
// keep their empty defaults here; the plug-in's board overrides them.
//
//     CDiceGame game({.savedGameFolder = Folder, .entropy = EntropySeed, .clock = Seconds});
//     // the group calls StartGame, Receive routes messages, the board calls Table().Roll() ...

#include "games/dice/model/CDiceTable.h"
#include "games/dice/model/IDiceTableSite.h"
#include "games/framework/CGame.h"
#include "games/framework/Mt19937.h"

#include <functional>
#include <optional>
#include <string>

struct DiceGameSetup
{
    // The folder of "pexgm.tmp" (the user's own), asked at each use: the game object outlives a
    // change of the home folder (the plug-in keeps one game for the process).
    std::function<std::string()> savedGameFolder;
    // The dice generator's seed at each set-up.
    std::function<uint32_t()> entropy;
    // Calendar seconds.
    std::function<int64_t()> clock;
};

class CDiceGame : public CGame, public IDiceTableSite
{
public:
    static constexpr char kSavedGameQuestion[] = "Your previous game was saved. Continue saved game?";

    explicit CDiceGame(DiceGameSetup setup);

    CDiceTable& Table() { return m_table; }
    const CDiceTable& Table() const { return m_table; }
    std::string SavedGamePath() const;
    bool SavedGameQuestionOpen() const { return m_offered.has_value(); }
    // The user's answer to the saved-game question: Yes continues it, No deletes the file.
    void AnswerSavedGame(bool yes);

    // ---- CGame ----
    void StartGame(CGameGroup* group, bool isLeader) override;
    void EndGame() override;
    void OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId) override;
    void OnNewGame() override { m_table.RequestNewGame(); }
    void LoadSavedGame() override;
    void SaveGame() override;
    void RemoveSavedGame() override;
    void NewGameRequest(int32_t senderId) override { m_table.NewGameRequest(senderId); }
    void NewGameReject() override { m_table.NewGameReject(); }
    void NewGameDispatch(const uint8_t* payload, uint32_t length) override;
    void StateRequest(const StateRequestInfo& info) override;
    void StateDispatch(const uint8_t* payload, uint32_t length) override;
    void MemberLeft(int32_t leaderId, int32_t memberId) override;
    void MemberJoined(int32_t memberId, int32_t seat) override;
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override;
    void ShowNotice(const std::string& text) override { CGame::ShowNotice(text); }

    // ---- IDiceTableSite ----
    void SendGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t toId) override;
    void RequestState() override { CGame::RequestState(/*withVersion=*/true); }
    void EnumerateMembers() override;
    void ReportMemberJoined(uint32_t seatNumber, int32_t memberId) override;
    void ReportGameStarted() override { ServiceGameStarted(); }
    void ReportSessionEnd(uint32_t value) override { ServiceSessionEnd(value); }
    void ReportGameResult(const std::array<int32_t, kDicePlayerSeats>& results) override;
    bool IsServiceOpen() const override { return ServiceState() != 0; }
    void KeepSavedGame(const DiceSavedGame& game) override;
    int64_t Now() const override { return m_setup.clock(); }
    uint32_t NextDieRandom() override { return m_dice.NextRandom(); }

protected:
    // The plug-in shows the modeless question; its answer comes to AnswerSavedGame.
    virtual void AskSavedGame() {}

private:
    DiceGameSetup m_setup;
    CDiceTable m_table{*this};
    Mt19937 m_dice;
    std::optional<DiceSavedGame> m_offered;
};
