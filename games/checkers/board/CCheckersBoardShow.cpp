// What the board shows of the play: sounds, dialogs, squares, moves with their animations, the
// turn lamps and the game's end.
#include "games/checkers/board/CCheckersBoard.h"

#include "games/checkers/board/CCheckersRulesDlg.h"
#include "games/checkers/game/CCheckersPlay.h"
#include "games/checkers/game/CheckersPlayIds.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGame.h"
#include "games/framework/CGameMessageDlg.h"
#include "games/framework/CSprite.h"
#include "platform/base/Trace.h"

namespace {

// A slide takes this many timer steps whatever its length.
constexpr int kSlideSteps = 8;

} // namespace

void CCheckersBoard::PlaySound(const char* name)
{
    m_sound.Play(name, /*interrupt=*/true);
}

void CCheckersBoard::StopSound()
{
    m_sound.StopSound();
}

void CCheckersBoard::ToggleSound()
{
    if (m_sound.IsMuted())
        m_sound.Unmute();
    else
        m_sound.Mute();
}

void CCheckersBoard::ToggleVisualEffects()
{
    m_visualEffects = !m_visualEffects;
    if (!m_visualEffects)
        FinishShow();
}

void CCheckersBoard::KeepDialog(int id, CGameMessageDlg* dialog)
{
    dialog->SetGame(&m_game);
    dialog->SetClosedHook([this, id, dialog] {
        if (auto it = m_dialogs.find(id); it != m_dialogs.end() && it->second == dialog)
            m_dialogs.erase(it);
    });
    m_dialogs[id] = dialog;
    if (!dialog->Create()) {
        m_dialogs.erase(id);
        delete dialog; // no window was made
        win::trace::Write("checkers: dialog " + std::to_string(id) + " not shown");
    }
}

void CCheckersBoard::ShowDialog(int id)
{
    CloseDialog(id);
    if (m_window)
        KeepDialog(id, new CGameMessageDlg(win::UINT(id), m_window));
}

void CCheckersBoard::CloseDialog(int id)
{
    if (auto it = m_dialogs.find(id); it != m_dialogs.end())
        it->second->DestroyWindow();
}

void CCheckersBoard::ShowRulesDialog(const CheckersOptions& options, bool editable)
{
    CloseDialog(checkers::kRulesDialog);
    if (!m_window)
        return;
    KeepDialog(checkers::kRulesDialog,
               new CCheckersRulesDlg(m_window, options, editable, [this](const CheckersOptions& chosen) {
                   if (m_play)
                       m_play->ConfirmRules(chosen);
               }));
}

void CCheckersBoard::ShowNotice(const std::string& text)
{
    m_game.ShowNotice(text);
}

void CCheckersBoard::BoardReset()
{
    // A new game's position: running animations end without their own end being shown.
    if (m_show)
        m_show->endFanfare.reset();
    FinishShow();
    m_blink.Reset();
    ShowAllSquares();
    ShowLamps();
}

void CCheckersBoard::SquareChanged(int row, int column)
{
    ShowSquare(row, column);
}

void CCheckersBoard::MoveShown(const CheckersMove& move, bool received)
{
    FinishShow();
    CheckersMoveShow show = PlanMoveShow(move, m_geometry, received && m_visualEffects && m_window);
    PlaySound(show.sound);
    if (show.steps.empty()) {
        ShowSquare(move.fromRow, move.fromColumn);
        ShowSquare(move.toRow, move.toColumn);
        if (move.kind == 2)
            ShowSquare(move.capturedRow, move.capturedColumn);
        TraceMoveShown();
        return;
    }
    // The piece has left its square: only the squares the steps name wait for them.
    ShowSquare(move.fromRow, move.fromColumn);
    m_show = RunningShow{std::move(show.steps), 0, std::nullopt};
    StartNextStep();
}

const CheckersShowStep* CCheckersBoard::RunningStep() const
{
    return m_show && m_show->next > 0 ? &m_show->steps[m_show->next - 1] : nullptr;
}

void CCheckersBoard::StartNextStep()
{
    do {
        m_stepEnded = false;
        const CheckersShowStep* previous = RunningStep();
        std::vector<CheckersShownSquare> redraw =
            previous ? previous->shown : std::vector<CheckersShownSquare>{};
        if (m_show->next == m_show->steps.size()) {
            FinishShow();
            return;
        }
        const CheckersShowStep& step = m_show->steps[m_show->next++];
        redraw.insert(redraw.end(), step.shown.begin(), step.shown.end());
        for (const CheckersShownSquare& s : redraw)
            ShowSquare(s.row, s.column);
        SpriteStart start;
        start.stripId = step.stripId;
        start.rect = win::RECT{step.rect.left, step.rect.top, step.rect.right, step.rect.bottom};
        start.stationary = step.slide ? 0 : 1;
        start.masked = 1;
        start.rate = CSprite::kFastRate;
        start.endX = step.end.x;
        start.endY = step.end.y;
        start.tag = kShowTag;
        start.steps = step.slide ? kSlideSteps : 0;
        // The sprite whose end brought us here may still be on the stack: it goes at the next tick.
        if (m_sprite)
            m_retired.push_back(std::move(m_sprite));
        m_sprite = std::make_unique<CSprite>(m_window);
        m_startingSprite = true;
        m_sprite->Start(start);
        m_startingSprite = false;
    } while (m_stepEnded && m_show);
}

void CCheckersBoard::OnSpriteDone()
{
    if (!m_show)
        return;
    if (m_startingSprite) {
        // A sprite that could not start ends inside Start: the loop there goes on.
        m_stepEnded = true;
        return;
    }
    StartNextStep();
}

void CCheckersBoard::FinishShow()
{
    if (!m_show)
        return;
    const std::optional<bool> endFanfare = m_show->endFanfare;
    m_show.reset();
    TraceMoveShown();
    if (m_sprite) {
        m_sprite->Stop(/*notify=*/false, /*repaint=*/true);
        m_retired.push_back(std::move(m_sprite));
    }
    // Every square as its cell says, whatever step the show had reached.
    ShowAllSquares();
    if (endFanfare)
        ShowGameEnd(*endFanfare);
}

void CCheckersBoard::TraceMoveShown()
{
    // The board takes clicks again, for whoever reads the trace (a test clicking on a display).
    win::trace::Write("checkers board: move shown");
}

void CCheckersBoard::TurnChanged()
{
    ShowLamps();
}

void CCheckersBoard::DrawAndResignUsable(bool usable)
{
    if (!m_window)
        return;
    for (int command : {kDrawCommand, kResignCommand})
        usable ? m_window->EnableButton(command) : m_window->DisableButton(command);
}

void CCheckersBoard::GameEnded(bool fanfare)
{
    if (m_show)
        m_show->endFanfare = fanfare;
    else
        ShowGameEnd(fanfare);
}

void CCheckersBoard::ShowGameEnd(bool fanfare)
{
    if (fanfare) {
        PlaySound(checkers::kSoundVictory);
        m_blink.StartSparkle();
    }
    ShowLamps();
}
