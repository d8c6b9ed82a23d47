#pragma once
// The chess control's game object: the rules model of its board, the board
// window with its 64 square objects, the captured strips, buttons, toggles, turn markers and clock
// labels, the capture and king-fall animations, the check and last-move flashes, the turn
// markers' blink and the sounds. It is the model's display: every write with display reaches a
// square object here.
//
// Split by concern: CChessGame.cpp (start, end, roles, seats and avatars, commands, game over),
// CChessGameSetUp.cpp (the board's objects), CChessGameDisplay.cpp (squares, strips, sounds and
// animations), CChessGameFeedback.cpp (flashes, turn markers, the tick).

#include "games/chess/game/ChessBoardGeometry.h"
#include "games/chess/model/CChessModel.h"
#include "games/framework/CGame.h"
#include "games/framework/CSoundPlayer.h"

#include <array>
#include <memory>
#include <optional>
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

    // The context gives the sound channel the game's sounds play on.
    explicit CChessGame(CGameModuleContext& context);
    ~CChessGame() override;

    // ---- the host's game ----
    void StartGame(CGameGroup* group, bool isLeader) override;
    void EndGame() override;
    void OnBoardCommand(int command) override;
    void MemberJoined(int32_t memberId, int32_t seat) override;
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override;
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
    // The checked king's square blinks; a peer's plain move's target square blinks.
    void FlashCheck(int row, int column);
    void FlashLastMove(int row, int column, int32_t code);

    CChessModel& Model() { return m_model; }
    int PlayerNumber() const { return m_player; }
    bool IsWhiteSide() const { return m_whiteSide; }
    bool IsLeaderFlag() const { return m_leader; }
    bool IsPlayerFlag() const { return m_playerFlag; }
    bool HasOpponent() const { return m_opponent; }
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
};
