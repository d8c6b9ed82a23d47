#pragma once
// The backgammon variant's game object: the board window of the local seat with its pieces,
// dice, toggles, roll button and turn lights; the rules model behind it; rolls and move records
// shown at once or through the chains of sprite animations; the sounds, the popup menu, the
// About box and the doublet choice.
//
// Split by concern: CTrelvGame.cpp (host calls, commands, rolls), CTrelvGameSetup.cpp (the board
// and its objects), CTrelvGameMoves.cpp (pieces and move records), CTrelvGameChains.cpp (the
// animation chains), CTrelvGameMenu.cpp (popup menu and About).

#include "games/backgammon/game/CLorvexPicture.h"
#include "games/backgammon/model/CLorvexModel.h"
#include "games/backgammon/model/ILorvexPieceDisplay.h"
#include "games/backgammon/model/LorvexBoardGeometry.h"
#include "games/framework/CGame.h"
#include "games/framework/CSoundPlayer.h"
#include "games/framework/CSprite.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CBoardPiece;
class CDoubletDlg;
class CToggleButton;

class CTrelvGame : public CGame, private ILorvexPieceDisplay
{
public:
    using SeedSource = std::function<uint32_t()>;
    static constexpr uint32_t kGameId = 33005;
    static constexpr uint32_t kServiceGameCode = 33006;

    // Sounds play on the channel; every set-up seeds the dice from the seed source.
    explicit CTrelvGame(win::media::ClipChannel& channel, SeedSource seeds = LorvexEntropySeed);
    ~CTrelvGame() override;

    // ---- the host's calls ----
    void StartGame(CGameGroup* group, bool isLeader) override;
    void EndGame() override;
    void OnBoardCommand(int command) override;
    void OnPopupMenu(int x, int y) override;
    void OnTimer() override;
    void OnTick() override;
    void OnSize() override;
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

protected:
    const win::MessageMap* GetMessageMap() const override;
    // Every clip heard (sound effects on) goes through here.
    virtual void PlayClip(const char* sound);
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
    std::array<bool, 3> m_seatOccupied{};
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
};
