#pragma once
// The five-dice game with its board: the table's changes shown on the board window (dice, name
// strips, score cells, game number), the player's clicks on dice, cells and buttons, the options
// and the popup menu, the keep tip and the start-over picture, the animations and sounds of the
// game's events, the idle reminders, and the saved-game question as a modeless dialog.
//
// A host without a window (a test's relay) gets no board; the game then plays without showing.
//
//     CDiceBoardGame game(diceSetup, {.soundChannel = &channel, .effectRandom = [&] { return r.NextRandom(); }});

#include "games/dice/board/CDiceBoardWnd.h"
#include "games/dice/game/CDiceGame.h"
#include "games/dice/music/CMidiPlayer.h"
#include "games/framework/CSoundPlayer.h"
#include "platform/user/core/WinUser.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CBoardButton;
class CBoardPiece;
class CGameMessageDlg;
class CSprite;
struct DiceBoardSprite;
struct DiceBoardSpriteSet;
namespace win::media {
class ClipChannel;
}

struct DiceBoardSetup
{
    // The clip channel of the control's module context.
    win::media::ClipChannel* soundChannel = nullptr;
    // The context's generator for the choice of animations, celebrations and reminders.
    std::function<uint32_t()> effectRandom;
};

class CDiceBoardGame : public CDiceGame, public CDiceBoardWnd::ITipListener
{
public:
    static constexpr int kPopupMenu = 129;
    static constexpr int kQuestionDialog = 91;
    static constexpr unsigned kBuildString = 116;
    static constexpr int kBuildControl = 201;
    static constexpr char kMusicName[] = "MID_PEX";
    enum MenuCommand : unsigned
    {
        ID_NEW_GAME = 32777,
        ID_ROLL = 32784,
        ID_MUSIC = 32781,
        ID_SOUND = 32782,
        ID_EFFECTS = 32783,
        ID_HELP_SCORE = 32786,
        ID_EXIT = 57665,
        ID_ABOUT = 57664,
    };

    CDiceBoardGame(DiceGameSetup setup, DiceBoardSetup board);
    ~CDiceBoardGame() override;

    CDiceBoardWnd* DiceBoard() const;

    // ---- options (ToggleOption takes a board button's id) ----
    void ToggleOption(int option);
    void ToggleHelpScore();
    bool MusicOn() const { return m_music; }
    bool SoundOn() const { return m_sound; }
    bool EffectsOn() const { return m_effects; }
    bool HelpScoreOn() const { return m_helpScore; }
    // Enables Roll and checks the options in menu 129's popup as they are now.
    void PrepareMenu(win::HMENU popup) const;
    // What a menu command does.
    void OnMenuCommand(unsigned command);

    const CMidiPlayer& Music() const { return m_musicPlayer; }

    // ---- what tests look at ----
    bool IsTipArmed() const { return m_tipArmed; }
    bool IsStartOverShown() const { return m_startOverShown; }
    // The row whose cell shows a preview value, if any.
    std::optional<int> PreviewRow() const { return m_previewRow; }
    // The sprites that run now, by strip id.
    std::vector<int> RunningStrips() const;

    // ---- CGame ----
    void StartGame(CGameGroup* group, bool isLeader) override;
    void EndGame() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnBoardCommand(int command) override { ToggleOption(command); }
    void OnPopupMenu(int x, int y) override;
    void OnAnimationDone(int tag, const uint8_t* data, uint32_t length) override;
    void OnTick() override;
    void OnSize() override { PlaceAvatars(); }
    long OnMciNotify(uintptr_t flags, intptr_t device) override;
    void OnDialogResult(int id, int result) override;
    void OnDialogClosed(int id) override;
    void MemberJoined(int32_t memberId, int32_t seat) override;
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override;

    // ---- IDiceTableSite: the board ----
    void ShowRoll(const DiceValues& dice, const std::array<bool, kDiceCount>& fresh) override;
    void ShowHold(int die, int32_t value) override;
    void ShowDice(const DiceValues& dice) override;
    void RefuseRoll() override;
    void ShowColumn(int seat) override;
    void ShowTurn(int32_t previous, int32_t current) override;
    void ShowSeatWaiting(int seat) override;
    void ShowGameNumber(int32_t number) override;
    void CelebrateScore(const DiceScoreEvents& events) override;
    void CelebrateNewBest() override;
    void ShowReminder(int stage) override;

    // ---- the keep tip's wait ----
    void OnTipTimer() override;

protected:
    void AskSavedGame() override;
    // Plays a "WAVSOUND" resource of the module; called only while sound effects are on.
    virtual void PlayClip(const char* sound);

private:

    void MakeBoard(win::HWND parent);
    void DestroyBoardObjects();
    void UpdateRollButton();
    void ShowCellText(int seat, int row, int32_t value);
    void ShowColumnAs(int seat, bool current);
    void RemovePreview();
    void Play(const char* sound);
    // Starts a sprite of the strip at the place with the frame size; repeats -1 loops.
    void StartSprite(DiceBoardSprite& sprite, int strip, int x, int y, int width, int height, int repeats, int tag);
    void StartIndicators();
    void StopIndicators(bool sound, bool music);
    void ShowAvatar(int32_t hostSeat);
    void PlaceAvatars();
    uint32_t EffectRandom();

    DiceBoardSetup m_boardSetup;
    std::unique_ptr<CSoundPlayer> m_sounds;
    std::vector<std::unique_ptr<CBoardPiece>> m_pieces;
    std::array<CBoardButton*, kDiceCount> m_dice{};
    std::array<CBoardButton*, kDicePlayerSeats> m_strips{};
    CBoardButton* m_startOver = nullptr;
    std::unique_ptr<DiceBoardSpriteSet> m_sprites;
    CGameMessageDlg* m_question = nullptr;
    CMidiPlayer m_musicPlayer;

    bool m_music = true;
    bool m_sound = true;
    bool m_effects = true;
    bool m_helpScore = false;
    bool m_tipArmed = true;
    int m_tipDie = -1;
    win::POINT m_lastPointer{};
    bool m_startOverShown = false;
    std::optional<int> m_previewRow;
    bool m_overCell = false;
    // The players' avatars the host was asked to show, by player seat.
    std::array<bool, kDicePlayerSeats> m_avatars{};
};
