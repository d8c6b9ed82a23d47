/*
 * Shows a dice game on a board window and passes the answer to the saved-game question back to the
 * game. StartGame builds the board with its pictures, buttons, labels and sprites, and the Show
 * methods then turn the table's changes into picture states and label texts. They test for the
 * board or its pictures first, so the game also runs without a window. DestroyBoardObjects undoes
 * the building in a fixed order and clears the borrowed pointers, which lets both EndGame and the
 * destructor call it.
 */
#include "games/dice/board/CDiceBoardGame.h"

#include "games/dice/board/DiceBoardLayout.h"
#include "games/dice/board/DiceBoardSprites.h"
#include "games/framework/CBoardLabel.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CGameMessageDlg.h"
#include "games/framework/CToggleButton.h"
#include "platform/media/ClipChannel.h"

#include <cstdio>
#include <string>

using namespace diceboard;

namespace {

// The game's pictures in their load order; the dice's, strips' and buttons' lists index it.
enum Picture : int
{
    kBlankDie = 1, // the second "GIF_DICE0"
    kFirstFace = 2,
    kFirstHeldFace = 8,
    kCurrentStrip = 14,
    kFirstStrip = 15,
    kFirstRoll = 19,
    kFirstSound = 23,
    kFirstEffects = 27,
    kFirstMusic = 31,
    kFirstWaitingStrip = 35,
};

// The order must match the Picture values, which are positions in this list: faces at 2 to 7, held
// faces at 8 to 13, the current strip at 14, seat strips at 15 to 18, roll looks at 19 to 22, the
// three option buttons at 23 to 34 and waiting strips at 35 to 38. A name inserted in the middle
// shifts everything after it.
std::vector<std::string> PictureNames()
{
    std::vector<std::string> names{"GIF_DICE0", "GIF_DICE0"};
    for (int face = 1; face <= 6; ++face)
        names.push_back("GIF_DICE" + std::to_string(face));
    for (int face = 1; face <= 6; ++face)
        names.push_back("GIF_DICE" + std::to_string(face) + "LCK");
    names.push_back("GIF_HSTRIP");
    for (int seat = 1; seat <= 4; ++seat)
        names.push_back("GIF_STRIP0" + std::to_string(seat));
    for (const char* look : {"R", "H", "P", "D"})
        names.push_back(std::string("GIF_ROLL_") + look);
    for (const char* button : {"SOUND", "GFX", "MUSIC"})
        for (const char* look : {"UR", "UH", "DR", "DH"})
            names.push_back(std::string("GIF_") + button + "_" + look);
    for (int seat = 1; seat <= 4; ++seat)
        names.push_back("GIF_STRIP0" + std::to_string(seat) + "W");
    return names;
}

// Indexed by button id, so the entries must follow the ids' values.
constexpr int kButtonWidth[] = {56, 34, 34, 34};
constexpr int kButtonHeight = 24;
constexpr int kStripWidth = 30;
constexpr int kStripHeight = 35;

} // namespace

CDiceBoardGame::CDiceBoardGame(DiceGameSetup setup, DiceBoardSetup board)
    : CDiceGame(std::move(setup)), m_boardSetup(std::move(board))
{
    m_sounds = std::make_unique<CSoundPlayer>(m_boardSetup.soundChannel ? *m_boardSetup.soundChannel
                                                                         : win::media::ClipChannel::instance());
}

CDiceBoardGame::~CDiceBoardGame()
{
    DestroyBoardObjects();
}

// The cast relies on MakeBoard, which installs a CDiceBoardWnd; without a board the result is
// null.
CDiceBoardWnd* CDiceBoardGame::DiceBoard() const
{
    return static_cast<CDiceBoardWnd*>(Board());
}

void CDiceBoardGame::StartGame(CGameGroup* group, bool isLeader)
{
    // The board is there before the table opens, so that the table's first state shows on it.
    if (const win::HWND parent = group->FireGetParentWnd(); parent && !Board())
        MakeBoard(parent);
    CDiceGame::StartGame(group, isLeader);
    if (Board()) {
        group->FireSetGameWnd(Board()->GetSafeHwnd());
        ShowAvatar(group->GetMembership().GetSeat());
        UpdateRollButton();
        if (m_music)
            m_musicPlayer.Play(kMusicName);
    }
}

long CDiceBoardGame::OnMciNotify(uintptr_t flags, intptr_t device)
{
    m_musicPlayer.OnNotify(flags, device);
    return 0;
}

// The board goes first, so a Show call during the base class's ending finds no board and does
// nothing.
void CDiceBoardGame::EndGame()
{
    DestroyBoardObjects();
    CDiceGame::EndGame();
}

void CDiceBoardGame::MakeBoard(win::HWND parent)
{
    // The tip, avatar, start-over and preview state belongs to one board, so a new board starts
    // without what the last one left.
    m_tipArmed = true;
    m_tipDie = -1;
    m_avatars.fill(false);
    m_startOverShown = false;
    m_previewRow.reset();
    m_overCell = false;
    auto* board = new CDiceBoardWnd(this, *this, win::CWnd::FromHandle(parent));
    SetBoard(board);
    m_pieces.clear();
    for (const std::string& name : PictureNames())
        m_pieces.emplace_back(CreatePiece(name.c_str()));
    // Gives out borrowed pointers; m_pieces keeps ownership, so the pieces must stay there as long
    // as the pictures use them.
    const auto piece = [this](int index) { return m_pieces[size_t(index)].get(); };

    // The order of the images sets the meaning of a die's state: 0 is blank, 1 to 6 are the faces
    // and 7 to 12 the held faces. State 3 shows picture 4, GIF_DICE3, and state 9 shows picture
    // 10, GIF_DICE3LCK.
    for (int die = 0; die < kDiceCount; ++die) {
        const win::RECT r = DieRect(die);
        auto* picture = new CBoardButton(r.left, r.top, r.right, r.bottom, board);
        picture->AddImage(piece(kBlankDie));
        for (int face = 0; face < 6; ++face)
            picture->AddImage(piece(kFirstFace + face));
        for (int face = 0; face < 6; ++face)
            picture->AddImage(piece(kFirstHeldFace + face));
        board->AddPicture(picture);
        picture->SetState(0);
        m_dice[size_t(die)] = picture;
    }
    // A strip's state 0 is the seat's own picture, 1 the current player's and 2 the waiting one.
    // ShowTurn and ShowSeatWaiting set these numbers.
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        const win::POINT p = NameStripPlace(seat);
        auto* strip = new CBoardButton(p.x, p.y, p.x + kStripWidth, p.y + kStripHeight, board);
        strip->AddImage(piece(kFirstStrip + seat));
        strip->AddImage(piece(kCurrentStrip));
        strip->AddImage(piece(kFirstWaitingStrip + seat));
        board->AddPicture(strip);
        strip->SetState(0);
        m_strips[size_t(seat)] = strip;
    }
    // Indexed by button id like the widths, so its order follows the ids' values and not the order
    // of the loop below.
    const int firstLook[] = {kFirstRoll, kFirstMusic, kFirstSound, kFirstEffects};
    for (int id : {kRollButton, kSoundButton, kEffectsButton, kMusicButton}) {
        const win::POINT p = ButtonPlace(id);
        auto* button = new CToggleButton(id, p.x, p.y, p.x + kButtonWidth[id], p.y + kButtonHeight, board,
                                         /*twoState=*/id != kRollButton);
        for (int look = 0; look < 4; ++look)
            button->AddImage(piece(firstLook[id] + look));
        board->AddButton(button);
        button->SetState(0);
    }
    // The start-over picture shows as state 0; state 1 has no picture.
    const win::RECT area = StartOverArea();
    // Growing the vector moves only the owning pointers, not the pieces, so the addresses already
    // given to the pictures stay valid.
    m_pieces.emplace_back(CreatePiece("GIF_STARTOVER"));
    m_startOver = new CBoardButton(area.left, area.top, area.right, area.bottom, board);
    m_startOver->AddImage(m_pieces.back().get());
    board->AddPicture(m_startOver);
    m_startOver->SetState(1);

    auto* number = new CBoardLabel(kGameNumberLabel, 60, 82, 80, 102, /*style=*/2);
    number->SetColors(win::RGB(128, 0, 0), win::RGB(128, 0, 0));
    board->AddPiece(number);
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        for (int row = 0; row < kDiceRows; ++row) {
            const win::RECT r = CellRect(seat, row);
            board->AddPiece(new CBoardLabel(CellLabelId(seat, row), r.left, r.top, r.right, r.bottom, /*style=*/1));
        }
    board->LoadIconAt(0, win::IDC_ARROW);
    board->LoadCursorAt(1, kPenCursor);
    board->SetCursorByIndex(0);

    m_musicPlayer.Attach(board->GetSafeHwnd());
    m_sprites = std::make_unique<DiceBoardSpriteSet>(board);
    Sprites().List().Start(board->GetSafeHwnd(), this);
    StartIndicators();
}

// Also runs when there is no board or it is already gone, as when the destructor follows EndGame.
// The sprites were made with the board and the timer belongs to its window, so both end before the
// window does.
void CDiceBoardGame::DestroyBoardObjects()
{
    // A question still open goes with the table, unanswered, and no longer tells this game.
    if (CGameMessageDlg* question = m_question) {
        m_question = nullptr;
        question->SetGame(nullptr);
        question->SetClosedHook(nullptr);
        question->DestroyWindow();
    }
    m_musicPlayer.Shutdown();
    m_sprites.reset();
    if (Board()) {
        win::KillTimer(Board()->GetSafeHwnd(), CDiceBoardWnd::kTipTimer);
        DestroyBoard();
    }
    // These pointers are borrowed and must not outlive the board; the Show methods take null to
    // mean there is no picture to change.
    m_dice.fill(nullptr);
    m_strips.fill(nullptr);
    m_startOver = nullptr;
}

void CDiceBoardGame::MemberJoined(int32_t memberId, int32_t seat)
{
    CDiceGame::MemberJoined(memberId, seat);
    ShowAvatar(seat);
}

void CDiceBoardGame::OnMemberEnumerated(int32_t seat, int32_t memberId)
{
    CDiceGame::OnMemberEnumerated(seat, memberId);
    ShowAvatar(seat);
}

// The same seat can be reported by StartGame, by a join and by the enumeration, so the flag keeps
// the host from being asked twice. Host seats count from 1 and the flags from 0.
void CDiceBoardGame::ShowAvatar(int32_t hostSeat)
{
    // Host seats 1 to 4 are the players'; their avatars stand in the name strips, once each.
    if (!Board() || !Group() || hostSeat < 1 || hostSeat > kDicePlayerSeats || m_avatars[size_t(hostSeat - 1)])
        return;
    m_avatars[size_t(hostSeat - 1)] = true;
    Group()->FireDupAvatar(Board()->GetSafeHwnd(), hostSeat);
    PlaceAvatars();
}

// Places every avatar shown so far, as a change of the board's size calls this too. Strips are 31
// apart: player seat 2, which is host seat 3, stands at 88 + 62 = 150 from the origin.
void CDiceBoardGame::PlaceAvatars()
{
    if (!Board() || !Group())
        return;
    const win::CPoint origin = Board()->GetOrigin();
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        if (m_avatars[size_t(seat)])
            Group()->FireSetAvatarPos(seat + 1, int16_t(origin.x + 88 + 31 * seat), int16_t(origin.y + 70), kSeatAvatarWidth,
                                      kSeatAvatarHeight);
}

void CDiceBoardGame::UpdateRollButton()
{
    if (!Board())
        return;
    if (Table().CanRoll())
        Board()->EnableButton(kRollButton);
    else
        Board()->DisableButton(kRollButton);
}

// ---- the table's changes ----

void CDiceBoardGame::ShowDice(const DiceValues& dice)
{
    // Die animations still running are stopped before the still pictures are set.
    if (m_sprites)
        for (auto& s : m_sprites->dice)
            s.sprite.Stop(false, true);
    for (int die = 0; die < kDiceCount; ++die)
        if (m_dice[size_t(die)])
            m_dice[size_t(die)]->SetState(DieState(dice[size_t(die)]));
    UpdateRollButton();
}

void CDiceBoardGame::ShowCellText(int seat, int row, int32_t value)
{
    if (Board())
        Board()->SetPieceImage(CellLabelId(seat, row), CellText(row, value));
}

void CDiceBoardGame::ShowColumn(int seat)
{
    ShowColumnAs(seat, seat == Table().CurrentPlayer());
}

void CDiceBoardGame::ShowColumnAs(int seat, bool current)
{
    if (!Board() || !IsDicePlayerSeat(seat))
        return;
    // Redrawing the player's own column writes the card's value into each cell, the previewed one
    // included, so the preview is no longer there to be remembered.
    if (m_previewRow && seat == Table().OwnSeat())
        m_previewRow.reset();
    const DiceColumn& column = Table().Card().Column(seat);
    for (int row = 0; row < kDiceRows; ++row) {
        const win::COLORREF colour = CellColour(row, current);
        // The two arguments after the label id are its colours here, not a position.
        Board()->MovePiece(CellLabelId(seat, row), colour, colour);
        ShowCellText(seat, row, column[size_t(row)]);
    }
}

void CDiceBoardGame::ShowTurn(int32_t previous, int32_t current)
{
    // The table tells the change before it takes it: the columns go by the seats given.
    for (int32_t seat : {previous, current})
        if (IsDicePlayerSeat(seat)) {
            ShowColumnAs(seat, seat == current);
            // A waiting seat keeps its waiting strip whatever happens to the turn.
            if (m_strips[size_t(seat)] && Table().SeatState(seat) != kDiceSeatWaiting)
                m_strips[size_t(seat)]->SetState(seat == current ? 1 : 0);
        }
    // With no player on turn, no strip may stay marked as current, not even one that was not among
    // the two seats given.
    if (!IsDicePlayerSeat(current))
        for (int seat = 0; seat < kDicePlayerSeats; ++seat)
            if (m_strips[size_t(seat)] && Table().SeatState(seat) != kDiceSeatWaiting)
                m_strips[size_t(seat)]->SetState(0);
    UpdateRollButton();
}

void CDiceBoardGame::ShowSeatWaiting(int seat)
{
    if (IsDicePlayerSeat(seat) && m_strips[size_t(seat)])
        m_strips[size_t(seat)]->SetState(2);
}

void CDiceBoardGame::ShowGameNumber(int32_t number)
{
    char text[16];
    // Pads to two digits, so 7 shows as "07"; the buffer holds the longest 32-bit number with its
    // sign.
    std::snprintf(text, sizeof text, "%02d", number);
    if (Board())
        Board()->SetPieceImage(kGameNumberLabel, text);
}

// ---- the saved-game question ----

void CDiceBoardGame::AskSavedGame()
{
    auto* question = new CGameMessageDlg(kQuestionDialog, Board());
    question->SetGame(this);
    question->SetText(kSavedGameQuestion);
    // The dialog can close on its own, so the hook clears the pointer, which DestroyBoardObjects
    // would otherwise use after the dialog has gone.
    question->SetClosedHook([this] { m_question = nullptr; });
    m_question = question;
    // Without its window nobody could answer: the game is then not continued.
    if (!question->Create()) {
        m_question = nullptr;
        delete question;
        AnswerSavedGame(false);
    }
}

// Only result 1 continues the saved game; every other result declines it.
void CDiceBoardGame::OnDialogResult(int id, int result)
{
    if (id == kQuestionDialog)
        AnswerSavedGame(result == 1);
}

void CDiceBoardGame::OnDialogClosed(int id)
{
    // Closed without an answer: any answer but Yes.
    if (id == kQuestionDialog && SavedGameQuestionOpen())
        AnswerSavedGame(false);
}
