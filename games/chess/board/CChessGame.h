#pragma once
// The chess control's game object: the rules model of its board, the board
// window with its 64 square objects, the captured strips, buttons, toggles, turn markers and clock
// labels, the capture and king-fall animations, the check and last-move flashes, the turn
// markers' blink and the sounds. It is the model's display: every write with display reaches a
// square object here.
//
// Split by concern: CChessGame.cpp (start, end, roles, seats and avatars, commands, game over),
// CChessGameSetUp.cpp (the board's objects), CChessGameDisplay.cpp (squares, strips, sounds and
// animations), CChessGameFeedback.cpp (flashes, turn markers, the tick), CChessGamePlay.cpp (the
// local member's clicks, promotion, draw, resignation, new games and the state for late members),
// CChessGameMessages.cpp (the other members' messages with their sender and record checks),
// CChessGameClock.cpp (the clock), CChessGameMenu.cpp (the popup menu and its commands).

#include "games/chess/board/ChessBoardGeometry.h"
#include "games/chess/model/CChessModel.h"
#include "games/framework/CGame.h"
#include "games/framework/CGameDialogSlots.h"
#include "games/framework/CSoundPlayer.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CBoardButton;
class CBoardPiece;
class CGameModuleContext;
class CSprite;

class CChessGame : public CGame, private IChessBoardDisplay
{
public:
    static constexpr uint32_t kGameId = 33003;
    // The board's commands (buttons and menu).
    static constexpr int kSoundCommand = 0;
    static constexpr int kVisualCommand = 1;
    static constexpr int kDrawCommand = 2;
    static constexpr int kResignCommand = 3;
    // Sprite tags: a capture ended; the fallen king was stopped.
    static constexpr uint16_t kCaptureTag = 1;
    static constexpr uint16_t kKingFallTag = 2;
    static constexpr int kCursorResource = 131;
    static constexpr int kPaletteResource = 503;
    static constexpr int kWhiteBackground = 211;
    static constexpr int kBlackBackground = 210;
    // The four labels: own time, own move count, the opponent's time and move count.
    static constexpr int kOwnTimeLabel = 0;
    static constexpr int kOwnMovesLabel = 1;
    static constexpr int kOpponentTimeLabel = 2;
    static constexpr int kOpponentMovesLabel = 3;
    // Dialogs: draw proposal, its outcomes, resignation notices, the restart notice, the clock and
    // the promotion.
    static constexpr int kDrawProposalDialog = 203;
    static constexpr int kDrawAcceptedDialog = 204;
    static constexpr int kDrawDeclinedDialog = 205;
    static constexpr int kOpponentResignedDialog = 206;
    static constexpr int kGameDrawnDialog = 209;
    static constexpr int kWhiteResignedDialog = 210;
    static constexpr int kBlackResignedDialog = 211;
    static constexpr int kRestartDialog = 214;
    static constexpr int kClockDialog = 187;
    static constexpr int kPromotionDialog = 208;
    // The popup menu's commands.
    static constexpr int kNewGameMenu = 32777;
    static constexpr int kDrawMenu = 32768;
    static constexpr int kResignMenu = 32769;
    static constexpr int kExitMenu = 57665;
    static constexpr int kSoundMenu = 32782;
    static constexpr int kVisualMenu = 32783;
    static constexpr int kClockMenu = 187;
    static constexpr int kAboutMenu = 57664;

    // The context gives the sound channel the game's sounds play on.
    explicit CChessGame(CGameModuleContext& context);
    ~CChessGame() override;

    // ---- the host's game ----
    void StartGame(CGameGroup* group, bool isLeader) override;
    void EndGame() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId) override;
    void OnNewGame() override;
    void OnBoardCommand(int command) override;
    void NewGameRequest(int32_t senderId) override;
    void NewGameReject() override;
    void NewGameDispatch(const uint8_t* payload, uint32_t length) override;
    void StateRequest(const StateRequestInfo& info) override;
    void StateDispatch(const uint8_t* payload, uint32_t length) override;
    void MemberLeft(int32_t leaderId, int32_t memberId) override;
    void MemberJoined(int32_t memberId, int32_t seat) override;
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override;
    void OnDialogResult(int id, int result) override;
    void OnDialogClosed(int id) override;
    void OnPopupMenu(int x, int y) override;
    win::BOOL OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* info) override;
    // A command of menu 129, chosen there or sent to the board.
    void RunMenuCommand(int command);
    static bool IsMenuCommand(int command);
    void OnTimer() override;
    void OnSize() override;
    void OnAnimationDone(int tag, const uint8_t* data, uint32_t length) override;
    void OnTick() override;

    // ---- roles and the board ----
    void AssignRole();
    void SetUpBoard();
    void ResetBoard();
    // Stops the running sprites with their end hooks, so the pictures they stand for show.
    void FinishAnimations() override;
    void StopFlashing();
    // 0 the local player's turn, 1 the opponent's, 2 or 3 an observer's view of it.
    void ShowTurn(int state);
    void SetTurn(int player);
    // The game ended: no more input; the losing king falls unless it is a draw.
    void GameOver(int winner, bool draw);
    // A line of the program's trace, headed by the local member's id: what each member played,
    // heard and saw end, for reading a whole table's game back from several programs' traces.
    void Trace(const std::string& what) const;
    // Traces that the board takes the local player's clicks for a move from now on (a test that
    // clicks on a display waits for it).
    void TraceWhenTakingMove() const;
    int NextTurn() const { return (m_turn + 1) % 2; }
    // The board, its flags and the turn as a new game has them; the clock stopped and shown full.
    void SetInitialPosition();
    void OfferDraw();
    void Resign();
    // The leader starts a new game for the table; others are told only the leader may.
    void RestartGame() { OnNewGame(); }
    // The seat index 0 to 5 of the member, or -1.
    int FindSeat(int32_t memberId) const;

    // ---- the clock ----
    struct Clock
    {
        int32_t minutes = 0;         // per player; 0 no clock
        int32_t movesPerPeriod = -1; // 30 or 40 for the competition controls
        bool running = false;
        int32_t seconds[2] = {0, 0}; // remaining, player 0 and 1
        int32_t moves[2] = {0, 0};   // counted by the leader
        uint64_t lastTick = 0;       // the monotonic clock's ms at the last counted second
    };
    const Clock& GetClock() const { return m_clock; }
    // The preset code of the clock dialog for a setting: -2 and -1 the competitions, else minutes.
    static int32_t PresetCode(int32_t minutes, int32_t movesPerPeriod);
    // The leader's choice from the clock dialog: the setting goes to the table.
    void ChooseClock(int32_t presetCode);
    void ShowClock(int32_t timeA, int32_t countA, int32_t timeB, int32_t countB);
    void OnClock();
    CGameDialogSlots& Dialogs() { return m_dialogs; }
    // The checked king's square blinks; a peer's plain move's target square blinks.
    void FlashCheck(int row, int column);
    void FlashLastMove(int row, int column, int32_t code);

    CChessModel& Model() { return m_model; }
    int PlayerNumber() const { return m_player; }
    bool IsWhiteSide() const { return m_whiteSide; }
    bool IsLeaderFlag() const { return m_leader; }
    bool IsPlayerFlag() const { return m_playerFlag; }
    bool HasOpponent() const { return m_opponent; }
    bool InProgress() const { return m_inProgress; }
    int32_t OpponentId() const { return m_opponentId; }
    bool InputFlag() const { return m_input; }
    int Turn() const { return m_turn; }
    bool SoundEffects() const { return m_soundEffects; }
    bool VisualEffects() const { return m_visualEffects; }
    bool IsBoardReady() const { return m_boardReady; }
    CSoundPlayer* Sounds() { return m_sounds ? &*m_sounds : nullptr; }
    const std::vector<std::unique_ptr<CBoardPiece>>& Pictures() const { return m_pictures; }

    // The board's objects (null before the set-up).
    CBoardButton* SquareObject(int screenRow, int screenColumn) const;
    CBoardButton* StripObject(int strip, int slot) const;
    CBoardButton* TurnMarker(bool own) const { return own ? m_ownMarker : m_opponentMarker; }
    CSprite* CaptureSprite() const { return m_captureSprite.get(); }
    CSprite* KingFallSprite() const { return m_kingFallSprite.get(); }

    struct Seat
    {
        bool occupied = false;
        int32_t memberId = -1;
    };
    const std::array<Seat, 6>& Seats() const { return m_seats; }

private:
    struct Flash
    {
        bool running = false;
        ChessScreenSquare square;
        int picture = 0;
        int32_t code = 0;
        int ticks = 0;
        int toggles = 0;
    };

    // ---- IChessBoardDisplay ----
    void SquareSet(int row, int column, int32_t code, bool display) override;
    void PlaySound(const char* name) override;
    void ClearCapturedStrips() override;
    bool StartCaptureAnimation(const ChessCapture& capture) override;
    void OpenPromotionDialog() override;
    void InvalidPieceId() override;

    void LoadPictures();
    void AddSquareObjects();
    void AddStrips();
    void AddButtonsAndMarkers();
    void AddLabels();
    void StartKingFall(ChessSquare king, bool blackFalls);
    void ShowOnScreenSquare(ChessScreenSquare square, int picture);
    int PictureOn(ChessScreenSquare square) const;
    void StartFlash(Flash& flash, ChessScreenSquare square, int32_t code);
    void StepFlash(Flash& flash);
    void PlaceAvatar(int seat);
    void OccupySeat(int32_t seat, int32_t memberId);
    // A remembered state request of this member, now seen in seat 2: it is the opponent.
    void TakeWaitingOpponent(int32_t memberId, int32_t seat);

    // ---- play (CChessGamePlay.cpp) ----
    void SendToTable(uint32_t type, std::span<const int32_t> entries);
    void SendToLeader(uint32_t type, std::span<const int32_t> entries);
    // A leader's type to the table, a request to the leader otherwise.
    void SendAction(uint32_t leaderType, uint32_t requestType, std::span<const int32_t> entries);
    // The leader hands the turn on (2006), after a promotion's dispatch (2015) when there is one.
    void PassTurn();
    void DispatchPromotion(std::span<const int32_t> record);
    void LiftOwnPiece(int row, int column);
    void MoveLiftedPiece(int row, int column);
    void MarkGameStarted();
    void OpenDialog(int id);
    void ChoosePromotion(int choice);
    void AnswerDraw(bool accepted);

    // ---- received messages (CChessGameMessages.cpp) ----
    bool IsEntitled(uint32_t type, std::span<const int32_t> entries, int32_t senderId) const;
    int32_t SeatedPlayerNumber(int32_t memberId) const;
    bool IsOwn(std::span<const int32_t> entries) const { return entries[0] == m_player; }
    void OnSeatTwoRequest(uint32_t type, std::span<const int32_t> entries);
    bool IsLegalSeatTwoMove(const ChessMove& move, std::span<const int32_t> entries);
    void RelaySeatTwoMove(std::span<const int32_t> entries);
    void OnMoveDispatch(std::span<const int32_t> entries);
    void AnswerCheck(int32_t mover);
    void OnDrawAnswer(std::span<const int32_t> entries);
    void OnResign(int32_t player);
    void OnCheck(int32_t checkingPlayer);

    // ---- the clock (CChessGameClock.cpp) ----
    void StartClock();
    void OnClockStart();
    void OnClockSetting(int32_t minutes, int32_t movesPerPeriod);
    void TakeClockState(std::span<const int32_t> state);
    void CountMove(int player);
    void ShowClockState();
    void ShowSides(int32_t whiteTime, int32_t blackTime);
    void ShowFullClock();
    void TickClock();
    void OpenClockDialog(bool editable);

    CGameModuleContext& m_context;
    CChessModel m_model;
    std::optional<CSoundPlayer> m_sounds;
    std::vector<std::unique_ptr<CBoardPiece>> m_pictures;
    std::array<CBoardButton*, 64> m_squares{};
    std::array<std::array<CBoardButton*, 15>, 2> m_strips{};
    CBoardButton* m_ownMarker = nullptr;
    CBoardButton* m_opponentMarker = nullptr;
    std::unique_ptr<CSprite> m_captureSprite;
    std::unique_ptr<CSprite> m_kingFallSprite;
    ChessCapture m_runningCapture{};
    int32_t m_kingRecord[2] = {0, 0};
    int m_fallenKingPicture = 0;
    bool m_kingFallTraced = false; // the fallen king's lead-in has played and been traced

    int m_player = 2;
    int m_turn = 0;
    bool m_leader = false;
    bool m_playerFlag = false;
    bool m_whiteSide = true;
    bool m_input = false;
    bool m_hover = false;
    bool m_opponent = false;
    bool m_inProgress = false;
    bool m_soundEffects = true;
    bool m_visualEffects = true;
    bool m_boardReady = false;
    int m_blink = 0;
    Flash m_checkFlash;
    Flash m_moveFlash;
    std::array<Seat, 6> m_seats{};
    int32_t m_opponentId = 0;
    // State requests from members whose seat the leader did not know yet.
    std::vector<int32_t> m_unseatedRequests;
    // Seat 2's promotion the leader waits for (after relaying its pawn's move to the last row).
    ChessSquare m_opponentPromotion = kChessNoSquare;
    // The local player's own promotion: the square until the dialog's choice.
    ChessSquare m_ownPromotion = kChessNoSquare;
    Clock m_clock;
    CGameDialogSlots m_dialogs;
};
