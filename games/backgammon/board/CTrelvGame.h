#pragma once
// The backgammon variant's game object: the board window of the local seat with its pieces,
// dice, toggles, roll button and turn lights; the rules model behind it; rolls and move records
// shown at once or through the chains of sprite animations; the sounds, the popup menu, the
// About box and the doublet choice.
//
// At a table the leader referees and relays: a player's action goes to the leader as a request,
// and the leader's dispatch to the table is what every member applies. A board set up without a
// table (SetupBoard alone) rolls and moves for itself.
//
// Split by concern: CTrelvGame.cpp (host calls, commands, rolls), CTrelvGameSetup.cpp (the board
// and its objects), CTrelvGameMoves.cpp (pieces and move records), CTrelvGameChains.cpp (the
// animation chains), CTrelvGameMenu.cpp (popup menu and About), CTrelvGameTurns.cpp (turns,
// clicks and the tick at a table), CTrelvGameMessages.cpp (the game messages),
// CTrelvGameTable.cpp (members, state exchange, new games, the service), CTrelvGameSaved.cpp
// (the saved game).

#include "games/backgammon/board/CLorvexPicture.h"
#include "games/backgammon/model/CLorvexModel.h"
#include "games/backgammon/model/ILorvexPieceDisplay.h"
#include "games/backgammon/model/LorvexBoardGeometry.h"
#include "games/backgammon/model/LorvexMessages.h"
#include "games/backgammon/model/LorvexStacks.h"
#include "games/framework/CGame.h"
#include "games/framework/CSoundPlayer.h"
#include "games/framework/CSprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CBoardPiece;
class CDoubletDlg;
class CServiceTextDlg;
class CToggleButton;
struct LorvexSavedGame;
struct LorvexStateRecord;

// Per side, what the game service is told at the end of a game.
struct LorvexStatistics
{
    std::array<uint32_t, 2> rolls{};
    std::array<uint32_t, 2> doublets{};
    std::array<uint32_t, 2> oneTwos{};

    bool operator==(const LorvexStatistics&) const = default;
};

// The suite's games folder in the user's home, made when it is missing.
std::string LorvexGamesFolder();

class CTrelvGame : public CGame, private ILorvexPieceDisplay
{
public:
    using SeedSource = std::function<uint32_t()>;
    using FolderSource = std::function<std::string()>;
    static constexpr uint32_t kGameId = 33005;
    static constexpr uint32_t kServiceGameCode = 33006;
    // Ticks before a pass: after a roll without a legal move, after a move that leaves none.
    static constexpr int kPassAfterRoll = 30;
    static constexpr int kPassAfterMove = 7;

    // Sounds play on the channel; every set-up seeds the dice from the seed source; the saved
    // game lives in the folder the folder source names (the suite's games folder by default).
    explicit CTrelvGame(win::media::ClipChannel& channel, SeedSource seeds = LorvexEntropySeed,
                        FolderSource savedGameFolder = LorvexGamesFolder);
    ~CTrelvGame() override;

    // ---- the host's calls ----
    void StartGame(CGameGroup* group, bool isLeader) override;
    void EndGame() override;
    void OnBoardCommand(int command) override;
    void OnPopupMenu(int x, int y) override;
    void OnTimer() override;
    void OnTick() override;
    void OnSize() override;
    void OnLButtonDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnNewGame() override;
    void OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId) override;
    void NewGameRequest(int32_t senderId) override;
    void NewGameReject() override;
    void NewGameDispatch(const uint8_t* payload, uint32_t length) override;
    void StateRequest(const StateRequestInfo& info) override;
    void StateDispatch(const uint8_t* payload, uint32_t length) override;
    void MemberJoined(int32_t memberId, int32_t seat) override;
    void MemberLeft(int32_t leaderId, int32_t memberId) override;
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override;
    void SetResumeValue(uint32_t value) override { m_resumeValue = value; }
    // The service's text in dialog 204, modeless; a new text replaces the one shown.
    void ShowText(const std::string& text) override;
    void SaveGame() override;
    void LoadSavedGame() override;
    void RemoveSavedGame() override;
    void OnAnimationDone(int step, const uint8_t* data, uint32_t length) override
    {
        OnAnimationStep(step, data, length);
    }

    // ---- the board ----
    // The pictures, the board window of the seat (1, 2, or a viewer's 3 to 6) in the parent with
    // all its objects, the seeded dice; the position is not yet set.
    void SetupBoard(win::CWnd* parent, int seat);
    // The starting position shown, the dice hidden, game over cleared.
    void ResetPosition();
    // Every piece's picture shown where the model's board has it (a position set at once).
    void ShowBoard();
    // Where the avatar of seat 1 or 2 sits on the board window.
    win::POINT AvatarPlace(int seat) const;

    // ---- rolls and moves ----
    // The local player's roll: the doublet dialog during a roll of 1 and 2, else the dice shown.
    // Nothing while a roll or a move is still shown, the dialog is open or the game is over.
    void Roll();
    void ShowDice(int32_t die1, int32_t die2, bool show, bool animate, bool sound);
    void ApplyMove(const LorvexMoveRecord& record, bool show);
    // The local player's move from a location to a target, shown; the record, or nothing when
    // the rules refuse it. A doublet that is due is rolled by the tick.
    std::optional<LorvexMoveRecord> MoveLocally(int from, int to);
    // Runs a running chain to its end at once.
    void FastForward();
    // Stops the sprites without finishing their chains (a new game).
    void StopAnimations();
    void PlayGroan();
    void OnAnimationStep(int step, const uint8_t* data, uint32_t length);

    // ---- what the board shows ----
    CLorvexModel& Model() { return m_model; }
    const CLorvexModel& Model() const { return m_model; }
    const LorvexBoardGeometry& Geometry() const { return m_geometry; }
    CLorvexPicture* PiecePicture(int side, int identity) const { return m_pieces[side][identity]; }
    CLorvexPicture* DiePicture(int index) const { return m_dice[index]; }
    CLorvexPicture* LightPicture(bool upper) const { return m_lights[upper ? 1 : 0]; }
    bool IsSpriteA(const CSprite& sprite) const { return &sprite == m_spriteA.get(); }
    CToggleButton* SoundToggle() const { return m_soundToggle; }
    CToggleButton* VisualToggle() const { return m_visualToggle; }
    CToggleButton* RollButton() const { return m_rollButton; }
    const std::vector<std::unique_ptr<CBoardPiece>>& Pictures() const { return m_pictures; }
    bool SoundOn() const { return m_soundOn; }
    bool VisualOn() const { return m_visualOn; }
    bool GameOver() const { return m_gameOver; }
    bool AnimationRunning() const;
    CDoubletDlg* DoubletDialog() const { return m_doubletDlg; }
    CSoundPlayer& Sounds() { return m_sounds; }

    // ---- the table ----
    bool IsLeader() const { return m_leader; }
    bool IsPlayer() const { return m_player; }
    int SideToMove() const { return m_sideToMove; }
    int TurnView() const { return m_turnView; }
    bool MayAct() const { return m_mayAct; }
    bool Rolled() const { return m_rolled; }
    bool RollPending() const { return m_rollPending; }
    bool OpponentPresent() const { return m_opponentPresent; }
    bool AcceptsMessages() const { return m_acceptMessages; }
    int Selected() const { return m_selected; }
    int PassCountdown() const { return m_passCountdown; }
    int32_t OpponentId() const { return m_opponentId; }
    uint32_t ResumeValue() const { return m_resumeValue; }
    bool SavedFlag() const { return m_saved; }
    const LorvexStatistics& Statistics() const { return m_statistics; }
    std::string SavedGamePath() const;
    CServiceTextDlg* ServiceTextDialog() const { return m_serviceText; }
    // The game's notices, by text, while they are open.
    using CGame::OpenNotices;

protected:
    const win::MessageMap* GetMessageMap() const override;
    // Every clip heard (sound effects on) goes through here.
    virtual void PlayClip(const char* sound);
    // The dice of the local player's roll: LorvexRoll::ChooseDoublet during a roll of 1 and 2.
    virtual LorvexRoll RollDice() { return m_model.Roll(); }
    // Every sprite of a chain starts here: a stationary one when from equals to.
    virtual void StartSprite(CSprite& sprite, int strip, win::SIZE size, win::POINT from, win::POINT to, int next,
                             const uint8_t* data, int length);

private:
    // ILorvexPieceDisplay: the piece's picture follows the model.
    void PieceShown(int side, int32_t identity, int location, int slot) override;
    void PieceHidden(int side, int32_t identity) override;

    void AssignSeat(int seat);
    void LoadPictures();
    void CreateBoardObjects();
    CLorvexPicture* AddPicture(int x, int y, int width, int height, std::initializer_list<int> states);
    void DeleteBoardObjects();
    // The avatars of the occupied seats 1 and 2 at their places; duplicate: onto the board first.
    void PlaceAvatars(bool duplicate);
    void SetDie(int index, int32_t value, bool show);
    void Play(const char* sound);

    // The chains: each step starts a sprite whose end runs the next step.
    void RunDiceStep(int step);
    void RunMoveStep(int step, const LorvexMoveRecord& record);
    void EndOfGame(int32_t kind);
    win::POINT SlotPosition(int location, int32_t count) const;

    void OnDoubletChosen(int value);
    // The roll made (dice or chosen doublet): shown at once without a table, else sent.
    void RollMade(int32_t die1, int32_t die2);

    // Turns (CTrelvGameTurns.cpp).
    bool AtTable() const { return Group() != nullptr && m_boardReady; }
    void NewBoard();
    void StartPosition();
    void SetTurn(int side);
    void ShowTurn(int view);
    void BeginOwnTurn();
    void SetLights(bool lower, bool upper);
    void SetRollButtonReady(bool ready);
    void HideDice();
    void SelectPoint(int location, bool picture, bool sound);
    void DeselectPoint(bool picture, bool sound);
    void SetHoverCursor(int cursor);
    void OnPlayerMove(int target);
    void StartPassCountdown(int ticks);
    void TickTable();

    // Messages (CTrelvGameMessages.cpp).
    bool IsEntitled(uint32_t type, std::span<const uint8_t> payload, int32_t senderId) const;
    void OnRequest(uint32_t type, std::span<const uint8_t> payload, int32_t senderId);
    void OnDispatch(uint32_t type, std::span<const uint8_t> payload);
    void OnMoveDispatch(const LorvexMoveRecord& record);
    void OnRollDispatch(const LorvexRollRecord& roll);
    bool IsLegalOpponentMove(const LorvexMoveRecord& record);
    void ReportResult(const LorvexMoveRecord& record);
    void Drop(uint32_t type, int32_t senderId, const char* why) const;
    void Trace(const std::string& what) const;
    void SendToLeader(uint32_t type, std::span<const uint8_t> payload);
    void SendToTable(uint32_t type, std::span<const uint8_t> payload);
    int NextSide() const { return (m_sideToMove + 1) % 2; }
    int OwnSide() const { return m_model.MySide(); }

    // Members and state (CTrelvGameTable.cpp).
    void NoteSeat(int32_t memberId, int32_t seat);
    void TakeOpponent(int32_t memberId, uint32_t resumeValue);
    int32_t IdAtSeat(int seat) const { return m_seatIds[size_t(seat)]; }
    LorvexStateRecord MakeStateRecord() const;
    void ApplyPosition(const LorvexStacks& position);
    void ApplyDice(int32_t die1, int32_t die2, int32_t uses1, int32_t uses2);
    void CloseServiceText();
    // The board as it stands once a running move chain has ended.
    const LorvexBoard& SettledBoard() const { return m_moveChainActive ? m_settledBoard : m_model.Board(); }

    // Saved game (CTrelvGameSaved.cpp).
    void OnRestoreFailed();
    // A string of the module's table; the fallback where it is missing.
    static std::string ModuleText(unsigned id, const char* fallback);
    void OnSoundCommand();
    void OnVisualCommand();
    void OnRollCommand();
    void OnNewGameCommand();
    void OnExitCommand();
    void OnAboutCommand();

    CSoundPlayer m_sounds;
    SeedSource m_seeds;
    CLorvexModel m_model{0};
    LorvexBoardGeometry m_geometry{false};
    int m_seat = 0;
    int m_sideToMove = 0;
    std::vector<std::unique_ptr<CBoardPiece>> m_pictures;
    std::array<std::array<CLorvexPicture*, kLorvexPiecesPerSide>, 2> m_pieces{};
    std::array<CLorvexPicture*, 2> m_dice{};
    std::array<CLorvexPicture*, 2> m_lights{};
    CToggleButton* m_soundToggle = nullptr;
    CToggleButton* m_visualToggle = nullptr;
    CToggleButton* m_rollButton = nullptr;
    std::unique_ptr<CSprite> m_spriteA;
    std::unique_ptr<CSprite> m_spriteB;
    CDoubletDlg* m_doubletDlg = nullptr;
    bool m_boardReady = false;
    bool m_soundOn = true;
    bool m_visualOn = true;
    bool m_gameOver = false;
    bool m_fastForward = false;
    bool m_rollDue = false;
    std::array<int32_t, 2> m_shownDice{};
    LorvexNextStep m_afterMove = LorvexNextStep::Move;
    // While a move's chain runs, the board it is showing its way to.
    LorvexBoard m_settledBoard;
    bool m_moveChainActive = false;

    // The table.
    FolderSource m_savedGameFolder;
    bool m_leader = false;
    bool m_player = false;
    bool m_mayAct = false;
    bool m_opponentPresent = false;
    bool m_acceptMessages = false;
    int m_startingToggle = 1;
    int m_turnView = -1;
    bool m_rolled = false;
    // The local roll is on its way through the leader; nothing more is rolled or moved until its
    // dispatch is applied.
    bool m_rollPending = false;
    // The leader's own move request is on its way back to it. The leader sends its rolls to the
    // table directly, so a roll due after the move waits for it: sent before, it would overtake
    // the move's dispatch and the other members would take the new dice before that move.
    bool m_ownMoveUnderWay = false;
    int m_selected = kLorvexNoLocation;
    int m_hoverCursor = 0;
    int m_passCountdown = 0;
    uint64_t m_turnStartSeconds = 0;
    bool m_reminderPending = false;
    bool m_gameStartedReported = false;
    int m_blink = 0;
    // Member ids of seats 1 to 6 (index 0 unused), 0 while unknown, -1 after the member left.
    std::array<int32_t, 7> m_seatIds{};
    int32_t m_opponentId = 0;
    uint32_t m_resumeValue = 0;
    bool m_saved = false;
    LorvexStatistics m_statistics;
    // State requests whose sender's seat the leader did not know yet: id and resume value.
    std::map<int32_t, uint32_t> m_unseatedRequests;
    CServiceTextDlg* m_serviceText = nullptr;
};
