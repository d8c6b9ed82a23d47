// The turn cycle at a table: whose turn it is and what the local player may do, clicks on the
// board's locations, and the 80 ms tick with its blink, reminder, pass countdown and the roll of a
// doublet that is due.

#include "games/backgammon/board/CDoubletDlg.h"
#include "games/backgammon/board/CTrelvGame.h"
#include "games/backgammon/board/LorvexResources.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "platform/base/Clock.h"

using namespace lorvex;

namespace {

// With 80 ms ticks the light is dark at counts 22 and 23 and returns at 24, which becomes 0. That
// is about 160 ms of darkness in every 1.9 seconds.
constexpr int kBlinkDark = 21;  // above it the light goes off
constexpr int kBlinkPeriod = 23; // above it the counter starts again
constexpr uint64_t kReminderSeconds = 10;
// TickTable picks one with a mask of 3, so this list must keep four entries unless the mask
// changes with it.
constexpr const char* kReminderSounds[] = {"WAV_YGO", "WAV_YMOVE", "WAV_YTURN", "WAV_YMOVE2"};
constexpr char kLockSound[] = "WAV_LOCK";
constexpr char kUnlockSound[] = "WAV_UNLOCK";

uint64_t NowSeconds()
{
    return win::clock::NowMs() / 1000;
}

} // namespace

// Sets the opening position first, then replaces it where there is something newer: the leader
// looks for its saved game, and the other members ask for the current state.
void CTrelvGame::NewBoard()
{
    m_mayAct = false;
    SetHoverCursor(0);
    m_selected = kLorvexNoLocation;
    StartPosition();
    if (m_leader)
        LoadSavedGame();
    else
        RequestState(/*withVersion=*/true);
}

void CTrelvGame::StartPosition()
{
    ResetPosition();
    m_selected = kLorvexNoLocation;
    m_gameStartedReported = false;
    m_passCountdown = 0;
    m_rolled = false;
    m_rollPending = false;
    m_ownMoveUnderWay = false;
    m_model.SetDoubletState(kLorvexNoDoublet);
    // Only the leader decides who begins. Another member gives side 0 the turn here just until it
    // has accepted its first state; after that, the caller or a dispatch sets the turn.
    if (m_leader) {
        if (m_startingToggle == 0)
            SendToTable(kLorvexTurnDispatch, WriteLorvexWords({1}));
        else
            SetTurn(0);
    } else if (!m_acceptMessages) {
        SetTurn(0);
    }
    m_blink = 0;
}

// Turns a side into a view: 0 for the player's own turn, 1 for the opponent's, 2 for a viewer.
// ShowTurn then sets the lights, buttons and permissions for it.
void CTrelvGame::SetTurn(int side)
{
    m_sideToMove = side;
    Trace("side " + std::to_string(side) + " to move");
    int view = 2;
    if (m_player) {
        m_blink = 0;
        view = side == OwnSide() ? 0 : 1;
    }
    ShowTurn(view);
    SetHoverCursor(0);
}

void CTrelvGame::ShowTurn(int view)
{
    m_turnView = view;
    switch (view) {
    case 0:
        SetLights(true, false);
        // Set before BeginOwnTurn, which takes it back when the player cannot enter.
        m_mayAct = true;
        m_passCountdown = 0;
        BeginOwnTurn();
        return;
    case 1:
        SetLights(false, true);
        DeselectPoint(true, false);
        // A countdown left from the previous turn would otherwise send a pass during this one.
        m_passCountdown = 0;
        m_mayAct = false;
        SetRollButtonReady(false);
        HideDice();
        return;
    case 2:
    case 3:
        // Viewers see the board from side 0, so the lower light stands for that side.
        SetLights(m_sideToMove == 0, m_sideToMove != 0);
        m_mayAct = false;
        SetRollButtonReady(false);
        HideDice();
        return;
    default:
        m_turnView = -1;
        return;
    }
}

// Starts the own turn with cleared dice, an enabled roll button and a fresh reminder. Code that
// restores dice for a turn in progress must do so after this has run.
void CTrelvGame::BeginOwnTurn()
{
    m_rollPending = false;
    if (!m_model.CanEnter()) {
        // Every entry point is closed: the turn is given up after the short countdown, so that
        // two players closed out do not bounce the turn through the server without pause.
        m_mayAct = false;
        // TickTable rolls as long as a doublet is set, so it must be gone before the pass.
        m_model.SetDoubletState(kLorvexNoDoublet);
        StartPassCountdown(kPassAfterMove);
        return;
    }
    DeselectPoint(true, false);
    m_rolled = false;
    SetRollButtonReady(true);
    m_turnStartSeconds = NowSeconds();
    m_reminderPending = true;
    m_model.Dice().Clear();
    HideDice();
    m_model.RecomputeAllHome();
}

void CTrelvGame::SetLights(bool lower, bool upper)
{
    if (m_lights[0])
        m_lights[0]->SetState(lower ? 1 : 0);
    if (m_lights[1])
        m_lights[1]->SetState(upper ? 1 : 0);
}

void CTrelvGame::SetRollButtonReady(bool ready)
{
    if (!Board())
        return;
    if (ready)
        Board()->EnableButton(kRollButton);
    else
        Board()->DisableButton(kRollButton);
}

void CTrelvGame::HideDice()
{
    SetDie(0, 0, false);
    SetDie(1, 0, false);
}

// Index 0 is the arrow and 1 the target cursor, as loaded by SetupBoard. An unchanged index is
// skipped, which spares a call on each mouse move.
void CTrelvGame::SetHoverCursor(int cursor)
{
    if (cursor == m_hoverCursor)
        return;
    m_hoverCursor = cursor;
    if (Board())
        Board()->SetCursorByIndex(cursor);
}

// Highlights the top piece of a location and remembers the place. An empty location leaves nothing
// selected, since the old selection has already been dropped.
void CTrelvGame::SelectPoint(int location, bool picture, bool sound)
{
    // A selection shows on the board as it stands after any running chain.
    FastForward();
    DeselectPoint(true, false);
    const int32_t count = m_model.Board().Count(location);
    if (count == 0)
        return;
    m_selected = location;
    if (picture)
        if (CLorvexPicture* top = m_pieces[size_t(LorvexSideOfCount(count))][size_t(m_model.Board().TopIdentity(location))])
            top->SetState(kPieceHighlighted);
    if (sound)
        Play(kLockSound);
}

// Finds the highlighted piece as the top one at m_selected, so call it before the board changes,
// or another piece would be reset. If the location is empty, only the selection is cleared.
void CTrelvGame::DeselectPoint(bool picture, bool sound)
{
    if (m_selected == kLorvexNoLocation)
        return;
    const int32_t count = m_model.Board().Count(m_selected);
    if (picture && count != 0)
        if (CLorvexPicture* top = m_pieces[size_t(LorvexSideOfCount(count))][size_t(m_model.Board().TopIdentity(m_selected))])
            top->SetState(kPieceNormal);
    m_selected = kLorvexNoLocation;
    if (sound)
        Play(kUnlockSound);
}

// The first click selects a location, a second on the same one deselects it, and a click elsewhere
// tries a move. Clicks count only after the roll and while no animation, pending roll or doublet
// dialog is in the way.
void CTrelvGame::OnLButtonDown(int x, int y)
{
    if (!AtTable() || !m_mayAct || !m_opponentPresent || !m_rolled || m_rollPending || AnimationRunning() ||
        m_doubletDlg)
        return;
    const int location = m_geometry.LocationAt(x, y);
    if (location == kLorvexNoLocation)
        return;
    if (m_selected == kLorvexNoLocation) {
        if (!m_model.MaySelect(location))
            return;
        SendToLeader(kLorvexSelectRequest, WriteLorvexWords({OwnSide(), location}));
        // The start is reported at the first selection of a game; a restored game has the flag set
        // already and is not reported again.
        if (!m_gameStartedReported) {
            ServiceGameStarted();
            m_gameStartedReported = true;
        }
        SelectPoint(location, true, true);
        return;
    }
    if (location == m_selected) {
        SendToLeader(kLorvexDeselectRequest, WriteLorvexWords({OwnSide(), location}));
        DeselectPoint(true, true);
        return;
    }
    OnPlayerMove(location);
}

void CTrelvGame::OnPlayerMove(int target)
{
    const int from = m_selected;
    const std::optional<LorvexMoveRecord> record = MoveLocally(from, target);
    // A refused move leaves the selection in place, so the player can try another target.
    if (!record)
        return;
    SetHoverCursor(0);
    const std::array<uint8_t, kLorvexMoveBytes> bytes = WriteLorvexMoveRecord(*record);
    SendToLeader(kLorvexMoveRequest, bytes);
    m_ownMoveUnderWay = m_leader;
    // MoveLocally sets this when another roll follows; here the tick starts that roll instead.
    m_rollDue = false;
    switch (m_afterMove) {
    case LorvexNextStep::RollAgain:
        // The chosen doublet comes next, or the roll after it: the tick rolls.
        m_mayAct = true;
        m_rolled = false;
        HideDice();
        break;
    case LorvexNextStep::Pass:
        m_mayAct = false;
        StartPassCountdown(kPassAfterMove);
        break;
    // Dice remain to be played, so m_mayAct and m_rolled stay as they are.
    case LorvexNextStep::Move:
        break;
    default:
        m_mayAct = false;
        break;
    }
}

void CTrelvGame::OnMouseMove(int x, int y)
{
    if (!AtTable() || !m_mayAct || m_selected == kLorvexNoLocation)
        return;
    // The target cursor shows only over a location the selected piece may move to; the distance
    // CanMove returns is not needed here.
    const int location = m_geometry.LocationAt(x, y);
    int distance = 0;
    const bool legal = location != kLorvexNoLocation && location != m_selected &&
                       m_model.CanMove(m_selected, location, distance) != kLorvexMoveRefused;
    SetHoverCursor(legal ? 1 : 0);
}

void CTrelvGame::StartPassCountdown(int ticks)
{
    m_passCountdown = ticks;
}

// The light blinks even during an animation, but the reminder, the pass countdown and the doublet
// roll wait until it ends and no roll is pending.
void CTrelvGame::TickTable()
{
    if (m_mayAct && m_opponentPresent) {
        ++m_blink;
        if (m_blink > kBlinkPeriod) {
            m_blink = 0;
            SetLights(true, false);
        } else if (m_blink > kBlinkDark) {
            SetLights(false, false);
        }
    }
    if (!m_player || AnimationRunning() || m_rollPending)
        return;
    // Plays once per turn, and only while the player has yet to roll. Whole seconds are compared
    // strictly: a turn begun at second 100 is reminded from second 111.
    if (m_mayAct && m_opponentPresent && !m_rolled && m_model.DoubletState() == kLorvexNoDoublet &&
        m_reminderPending && NowSeconds() > m_turnStartSeconds + kReminderSeconds) {
        Play(kReminderSounds[m_model.Dice().Generator().NextRandom() & 3]);
        m_reminderPending = false;
    }
    // A countdown of 3 sends the pass on the third tick, then rests at 0 and does not send it
    // again.
    if (m_passCountdown > 0 && --m_passCountdown == 0)
        SendToLeader(kLorvexPassRequest, {});
    // Reached on every free tick while a doublet is set; once m_rollPending is true, the return
    // above prevents a second request.
    if (m_model.DoubletState() != kLorvexNoDoublet)
        Roll();
}
