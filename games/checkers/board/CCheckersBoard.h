#pragma once
// The checkers control's board: the perspective board window with a piece widget on each dark
// square, the sound, visual-effects, Draw and Resign buttons, the two turn lamps and the sparkle;
// it shows what the play tells it (ICheckersPlayView), with the moves' sounds and animations, the
// message dialogs and the rules dialog. Every part works without a window too (the play may run
// before the board exists, and a test may run the play with no board at all).
//
//     CCheckersBoard board(game, soundChannel, random);
//     board.Attach(play);
//     board.Build(parentWindow, /*whiteView=*/hostSeat == 2);
//     board.SquareAt(x, y) -> the click's square; board.Tick() on the animation timer

#include "games/checkers/board/CheckersMoveShow.h"
#include "games/checkers/game/CCheckersBlink.h"
#include "games/checkers/game/ICheckersPlayView.h"
#include "games/checkers/model/CheckersBoardGeometry.h"
#include "games/framework/CSoundPlayer.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CBoardButton;
class CBoardPiece;
class CBoardWnd;
class CCheckersPlay;
class CGame;
class CGameMessageDlg;
class CSprite;
namespace win {
class CWnd;
}

class CCheckersBoard final : public ICheckersPlayView
{
public:
    static constexpr int kWidth = 460;
    static constexpr int kHeight = 320;
    static constexpr int kBackground = 527;
    // Board commands, the same as the menu's.
    static constexpr int kDrawCommand = 32768;
    static constexpr int kResignCommand = 32769;
    static constexpr int kSoundCommand = 32782;
    static constexpr int kVisualCommand = 32783;
    // The sprites' tag: the game passes each end back to OnSpriteDone.
    static constexpr uint16_t kShowTag = 1;

    CCheckersBoard(CGame& game, win::media::ClipChannel& soundChannel, CCheckersBlink::Random random);
    ~CCheckersBoard() override;

    void Attach(CCheckersPlay& play) { m_play = &play; }
    // Makes the board window in the parent, drawn from White's side or Black's.
    void Build(win::CWnd* parent, bool whiteView);
    // The window goes (the game's table closes); pictures and dialogs with it.
    void Destroy();
    CBoardWnd* Window() const { return m_window; }
    const CheckersBoardGeometry& Geometry() const { return m_geometry; }

    // A left click's square on the board, or nothing; refused while a move is being animated.
    std::optional<CheckersSquare> SquareAt(int x, int y) const;
    bool IsAnimating() const { return m_show.has_value(); }
    void Tick();
    void OnSpriteDone();
    // The sound and visual-effects options (menu and buttons).
    void ToggleSound();
    void ToggleVisualEffects();
    bool SoundOn() const { return !m_sound.IsMuted(); }
    bool VisualEffectsOn() const { return m_visualEffects; }
    // The picture index a square's widget shows now (0 empty; see CheckersBoardGeometry).
    int ShownImage(int row, int column) const;
    // Lamps as shown: lit or dark.
    bool LowerLampLit() const { return m_lowerLit; }
    bool UpperLampLit() const { return m_upperLit; }
    std::optional<CheckersSquare> SparkleSquare() const { return m_blink.Sparkle(); }
    // The sprite of the running step (its strip and place), for the tests' eyes.
    const CheckersShowStep* RunningStep() const;

    // ---- ICheckersPlayView ----
    void PlaySound(const char* name) override;
    void StopSound() override;
    void ShowDialog(int id) override;
    void CloseDialog(int id) override;
    void ShowRulesDialog(const CheckersOptions& options, bool editable) override;
    void ShowNotice(const std::string& text) override;
    void BoardReset() override;
    void SquareChanged(int row, int column) override;
    void MoveShown(const CheckersMove& move, bool received) override;
    void TurnChanged() override;
    void DrawAndResignUsable(bool usable) override;
    void GameEnded(bool fanfare) override;

private:
    struct RunningShow
    {
        std::vector<CheckersShowStep> steps;
        size_t next = 0;
        // The game's end came with the move: it is shown after the last step.
        std::optional<bool> endFanfare;
    };

    void MakePictures();
    void MakeButtons();
    // The code a square shows: the cell, unless the running step shows another.
    int32_t ShownCode(int row, int column) const;
    void ShowSquare(int row, int column);
    void ShowAllSquares();
    void StartNextStep();
    // Stops a running show and draws its end at once.
    void FinishShow();
    void TraceMoveShown();
    void ShowGameEnd(bool fanfare);
    void ShowLamps();
    void ShowSparkle();
    void KeepDialog(int id, CGameMessageDlg* dialog);

    CGame& m_game;
    CCheckersPlay* m_play = nullptr;
    CSoundPlayer m_sound;
    CCheckersBlink m_blink;
    CheckersBoardGeometry m_geometry{false};
    bool m_visualEffects = true;
    CBoardWnd* m_window = nullptr;
    // The 33 piece pictures and the 32 sparkle pictures, shared by the widgets.
    std::vector<std::unique_ptr<CBoardPiece>> m_pieceImages;
    std::vector<std::unique_ptr<CBoardPiece>> m_sparkleImages;
    std::vector<std::unique_ptr<CBoardPiece>> m_faces;
    std::array<CBoardButton*, kCheckersSquares> m_squares{};
    CBoardButton* m_lowerLamp = nullptr;
    CBoardButton* m_upperLamp = nullptr;
    CBoardButton* m_sparkle = nullptr;
    std::optional<CheckersSquare> m_sparkleAt;
    bool m_lowerLit = false;
    bool m_upperLit = false;
    std::optional<RunningShow> m_show;
    std::unique_ptr<CSprite> m_sprite;
    // Sprites that ended or were stopped; deleted at the next tick, when none is on the stack.
    std::vector<std::unique_ptr<CSprite>> m_retired;
    bool m_startingSprite = false;
    bool m_stepEnded = false;
    std::map<int, CGameMessageDlg*> m_dialogs;
};
