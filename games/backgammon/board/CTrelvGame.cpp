/*
 * Starts and ends the game on its board, handles the menu and board commands, and carries a roll
 * from request to shown dice. Roll checks the guards, takes the dice from RollDice and passes them
 * to RollMade, with the doublet dialog and OnDoubletChosen in between when a choice is due.
 * Without a table RollMade shows the dice at once; at a table it sends them and leaves
 * m_rollPending set. OnTick starts a due roll only when there is no table.
 */
#include "games/backgammon/board/CTrelvGame.h"

#include "games/backgammon/board/CDoubletDlg.h"
#include "games/backgammon/board/LorvexResources.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CToggleButton.h"
#include "platform/framework/MessageMap.h"
#include "platform/resources/Resources.h"

using namespace lorvex;

CTrelvGame::CTrelvGame(win::media::ClipChannel& channel, SeedSource seeds, FolderSource savedGameFolder)
    : CGame(GameOptions{kGameId, GroupForm::Checked, 8, true}), m_sounds(channel), m_seeds(std::move(seeds)),
      m_savedGameFolder(std::move(savedGameFolder))
{
}

CTrelvGame::~CTrelvGame()
{
    CloseServiceText();
    DeleteBoardObjects();
}

const win::MessageMap* CTrelvGame::GetMessageMap() const
{
    using win::MapCommand;
    // Built on the first call and shared by all instances; commands not listed go on to the base
    // class's map.
    static const win::MessageMap map(CGame::GetMessageMap(), {
        MapCommand(kNewGameCommand, &CTrelvGame::OnNewGameCommand),
        MapCommand(kRollCommand, &CTrelvGame::OnRollCommand),
        MapCommand(kSoundCommand, &CTrelvGame::OnSoundCommand),
        MapCommand(kVisualCommand, &CTrelvGame::OnVisualCommand),
        MapCommand(kExitCommand, &CTrelvGame::OnExitCommand),
        MapCommand(kAboutCommand, &CTrelvGame::OnAboutCommand),
    });
    return &map;
}

void CTrelvGame::StartGame(CGameGroup* group, bool isLeader)
{
    CGame::StartGame(group, isLeader);
    group->SetGameId(kGameId);
    // The previous table's state is cleared before the check for a parent and an existing board,
    // so it is reset even when the start ends there.
    m_seatIds = {};
    m_opponentId = 0;
    m_unseatedRequests.clear();
    m_acceptMessages = false;
    m_opponentPresent = false;
    m_passCountdown = 0;
    m_resumeValue = 0;
    m_saved = false;
    m_rollPending = false;
    m_ownMoveUnderWay = false;
    const win::HWND parent = group->FireGetParentWnd();
    if (!parent || Board())
        return;
    const CGroupMembership& membership = group->GetMembership();
    SetupBoard(win::CWnd::FromHandle(parent), membership.GetSeat());
    m_statistics = {};
    NewBoard();
    // The leader enters itself at seat 1 directly; other members ask the host to enumerate the
    // group.
    if (m_leader)
        m_seatIds[1] = membership.GetMyId();
    else
        group->FireEnumMembers(membership.GetGroupId(), 1);
    PlaceAvatars(true);
    if (m_leader)
        ServiceOpenWithBuild(kServiceGameCode, group->GetHostText(), kBuild);
}

void CTrelvGame::EndGame()
{
    if (m_leader && InGame())
        ServiceSessionEnd(1);
    CloseServiceText();
    // Dismiss reports 0, so the hook clears m_doubletDlg without choosing a doublet.
    if (m_doubletDlg)
        m_doubletDlg->Dismiss();
    StopAnimations();
    DeleteBoardObjects();
    DestroyBoard();
    // With this false, AtTable is false and both Roll and OnDoubletChosen return early.
    m_boardReady = false;
    m_acceptMessages = false;
    m_mayAct = false;
    CGame::EndGame();
}

void CTrelvGame::OnBoardCommand(int command)
{
    switch (command) {
    case kSoundToggle:
        m_soundOn = !m_soundOn;
        if (m_soundOn) {
            m_sounds.Unmute();
        } else {
            m_sounds.Mute();
        }
        break;
    case kVisualToggle:
        m_visualOn = !m_visualOn;
        break;
    case kRollButton:
        Roll();
        break;
    default:
        break;
    }
}

// The menu's Sound and Visual also turn their toggle's picture over.
void CTrelvGame::OnSoundCommand()
{
    OnBoardCommand(kSoundToggle);
    if (m_soundToggle)
        m_soundToggle->Advance();
}

void CTrelvGame::OnVisualCommand()
{
    OnBoardCommand(kVisualToggle);
    if (m_visualToggle)
        m_visualToggle->Advance();
}

void CTrelvGame::OnRollCommand()
{
    OnBoardCommand(kRollButton);
}

void CTrelvGame::OnNewGameCommand()
{
    OnNewGame();
}

void CTrelvGame::OnExitCommand()
{
    if (Group())
        Group()->FireLeaveGroup();
}

void CTrelvGame::OnTimer()
{
    // The chains' strips and sounds, the doublet dialog and the notices of the tick.
    Sprites().List().StepAll();
}

void CTrelvGame::OnTick()
{
    if (AtTable()) {
        TickTable();
        return;
    }
    // A doublet that is due (the choice after a 1 and 2, or the roll after the chosen doublet).
    if (m_rollDue && !m_doubletDlg && !AnimationRunning()) {
        // Cleared before the call, so a request raised during Roll is not wiped out afterwards.
        m_rollDue = false;
        Roll();
    }
}

void CTrelvGame::OnSize()
{
    PlaceAvatars(false);
}

bool CTrelvGame::AnimationRunning() const
{
    // Either sprite pointer may be null, which counts as not running.
    return (m_spriteA && m_spriteA->IsActive()) || (m_spriteB && m_spriteB->IsActive());
}

void CTrelvGame::Roll()
{
    // The rolling guard: one roll at a time, and never a second dialog.
    if (!m_boardReady || m_gameOver || m_doubletDlg || AnimationRunning())
        return;
    // At a table: the own turn, the opponent there, once per turn, and never while the own roll
    // is still on its way through the leader.
    if (AtTable() && (!m_mayAct || !m_opponentPresent || m_rolled || m_rollPending || m_ownMoveUnderWay))
        return;
    if (RollDice() == LorvexRoll::ChooseDoublet) {
        m_doubletDlg = CDoubletDlg::Open(Board(), [this](int value) {
            // The dialog has already been deleted when this runs, so the pointer is cleared for
            // every outcome, including 0.
            m_doubletDlg = nullptr;
            if (value != 0)
                OnDoubletChosen(value);
        });
        return;
    }
    RollMade(m_model.Dice().Die1(), m_model.Dice().Die2());
}

void CTrelvGame::OnDoubletChosen(int value)
{
    // The turn guards are checked again because the dialog is modeless: the board may have gone or
    // the turn changed while it was open.
    if (!m_boardReady || (AtTable() && (!m_mayAct || m_rolled || m_rollPending)))
        return;
    // The model takes the choice first, since RollMade reads the next step and the doublet state
    // from it. A choice of 5 goes on as dice 5 and 5.
    m_model.ChooseDoublet(value);
    RollMade(value, value);
}

void CTrelvGame::RollMade(int32_t die1, int32_t die2)
{
    // The result matters only at a table; the branch without one shows the dice whatever the next
    // step is.
    const bool pass = m_model.StepAfterRoll() == LorvexNextStep::Pass;
    if (!AtTable()) {
        ShowDice(die1, die2, true, true, true);
        return;
    }
    if (pass) {
        // Acting is blocked at once, so the player cannot move or roll again while the 30 ticks of
        // the countdown run.
        m_mayAct = false;
        StartPassCountdown(kPassAfterRoll);
    }
    // The roller shows its dice when the leader's dispatch comes back, like every member.
    m_rollPending = true;
    // The word order is side, first die, second die, doublet state; the request and the dispatch
    // carry the same payload.
    const std::vector<uint8_t> payload = WriteLorvexWords({OwnSide(), die1, die2, m_model.DoubletState()});
    if (m_leader)
        SendToTable(kLorvexRollDispatch, payload);
    else
        SendToLeader(kLorvexRollRequest, payload);
}

void CTrelvGame::ShowDice(int32_t die1, int32_t die2, bool show, bool animate, bool sound)
{
    // A chain still running is brought to its end first, so that its remaining steps do not work
    // on the new dice.
    FastForward();
    SetDie(0, die1, false);
    SetDie(1, die2, false);
    m_model.Dice().Show(die1, die2);
    if (sound)
        Play(kDiceSound);
    // Without show, the pictures and the model still take the values and the sound may still play,
    // but m_shownDice stays as it was and no dice step runs.
    if (!show)
        return;
    m_shownDice = {die1, die2};
    // The dice chain is entered at step 0 only when both the visual switch and the caller want
    // animation; otherwise it is entered at step 3.
    if (m_visualOn && animate)
        RunDiceStep(0);
    else
        RunDiceStep(3);
}

void CTrelvGame::PlayGroan()
{
    // The number is drawn from the dice's generator before Play looks at the sound switch, so
    // muting does not change how many numbers are drawn.
    Play(kGroanSounds[m_model.Dice().Generator().NextRandom() % 3]);
}

void CTrelvGame::Play(const char* sound)
{
    if (m_soundOn)
        PlayClip(sound);
}

void CTrelvGame::PlayClip(const char* sound)
{
    m_sounds.Play(sound, true);
}
