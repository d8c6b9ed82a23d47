// CChessGame's board set-up: the pictures, the board window, the square objects, the strips, the
// buttons, toggles, turn markers and labels, cursors and sprites.

#include "games/chess/board/CChessGame.h"
#include "games/chess/board/ChessPictureList.h"

#include "games/framework/CBoardLabel.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CSprite.h"
#include "games/framework/CToggleButton.h"

namespace {

// The captured strips' places by slot: the upper strip (pieces taken from the opponent) and the
// lower one (the local side's lost pieces).
constexpr int kUpperX[15] = {12, 3, 26, 5, 29, 16, 15, 4, 5, 6, 7, 26, 26, 25, 25};
// Paired with kUpperX by slot: slot 0 of the upper strip stands at (12, 106). Slots follow the
// order of the loss pictures, so neither array can be reordered alone.
constexpr int kUpperY[15] = {106, 91, 94, 81, 83, 86, 97, 103, 110, 116, 122, 107, 113, 119, 125};
constexpr int kLowerX[15] = {427, 424, 434, 415, 442, 424, 433, 419, 414, 413, 412, 440, 445, 446, 446};
constexpr int kLowerY[15] = {284, 292, 292, 277, 277, 275, 275, 285, 290, 297, 303, 285, 289, 295, 301};

struct LabelPlace
{
    int id;
    win::RECT rect;
    win::COLORREF text;
};
constexpr win::COLORREF kTimeColour = win::RGB(0, 255, 0);
constexpr win::COLORREF kMovesColour = win::RGB(218, 218, 170);
// Rectangles are left, top, right, bottom in board pixels: the own time label is 46 wide and 10
// high. The local side's labels lie at the lower right, the opponent's at the upper left.
constexpr LabelPlace kLabels[] = {
    {CChessGame::kOwnTimeLabel, {411, 208, 457, 218}, kTimeColour},
    {CChessGame::kOwnMovesLabel, {424, 262, 448, 274}, kMovesColour},
    {CChessGame::kOpponentTimeLabel, {11, 15, 57, 25}, kTimeColour},
    {CChessGame::kOpponentMovesLabel, {19, 69, 43, 81}, kMovesColour},
};

// An object as large as its main picture, at (x, y).
CBoardButton* PictureObject(CBoardWnd* board, int x, int y, const CBoardPiece* main)
{
    return new CBoardButton(x, y, x + main->GetWidth(), y + main->GetHeight(), board);
}

} // namespace

void CChessGame::LoadPictures()
{
    // The pictures' index 0 is black, which nothing drawn on them uses: what lies around a piece
    // or a marker's ring lets the board show through.
    m_pictures.clear();
    // A picture's place in this list is its index in m_pictures, which the constants in this
    // set-up rely on. The list is cleared first so that loading again starts at index 0.
    for (const std::string& name : ChessPictureNames())
        m_pictures.emplace_back(CreatePieceWithTransparency(name.c_str(), win::RGB(0, 0, 0)));
}

// The order matters: pictures come first because objects take their size from them, the role is
// settled before the flags that depend on it, and the window is registered before the helpers
// fetch it through Board().
void CChessGame::SetUpBoard()
{
    LoadPictures();
    m_leader = false;
    m_playerFlag = false;
    AssignRole();
    // The leader always plays, so it is a player even before an opponent arrives.
    if (m_leader)
        m_playerFlag = true;

    const win::HWND parent = Group()->FireGetParentWnd();
    auto* board = new CBoardWnd(this, win::CWnd::FromHandle(parent),
                                win::RECT{0, 0, kChessBoardWidth, kChessBoardHeight},
                                m_whiteSide ? kWhiteBackground : kBlackBackground, /*resizable=*/true,
                                /*popup=*/true);
    SetBoard(board);
    board->InvalidateBoard();
    Sprites().List().Start(board->GetSafeHwnd(), this);

    AddSquareObjects();
    AddStrips();
    AddButtonsAndMarkers();
    AddLabels();

    m_soundEffects = true;
    m_visualEffects = true;
    m_sounds->Unmute();
    // OnMouseMove switches between these two by index: 0 in general, 1 over a square where the
    // lifted piece may go.
    board->LoadSystemCursorAt(0, win::IDC_ARROW);
    board->LoadModuleCursorAt(1, kCursorResource);
    m_captureSprite = std::make_unique<CSprite>(board);
    m_kingFallSprite = std::make_unique<CSprite>(board);
    m_checkFlash = Flash{};
    m_moveFlash = Flash{};
    // Set once all the board's objects exist. Until then OnGameMessage ignores what arrives, since
    // its handlers draw on them.
    m_boardReady = true;
    Group()->FireSetGameWnd(board->GetSafeHwnd());
}

// Rows and columns here are screen places, not model squares; which side sits at the bottom makes
// no difference to the objects.
void CChessGame::AddSquareObjects()
{
    CBoardWnd* board = Board();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            // As large as the white king of the row's size: list entries 2 to 5, size 1 to 4.
            const CBoardPiece* size =
                m_pictures[kChessFirstPiecePicture + ChessSizeOfScreenRow(row) - 1].get();
            const ChessRect r = ChessSquareRect(row, column);
            auto* square =
                new CBoardButton(r.left, r.top, r.left + size->GetWidth(), r.top + size->GetHeight(), board);
            // Every square gets all the pictures in the same order, so any piece can be shown on
            // it by state alone. Image i is m_pictures[i + 1], because the background at index 0
            // is left out.
            for (int picture = 1; picture <= 97; ++picture)
                square->AddImage(m_pictures[picture].get());
            board->AddPicture(square);
            square->SetState(0);
            // Screen row 2, column 3 is kept at index 19.
            m_squares[row * 8 + column] = square;
        }
}

void CChessGame::AddStrips()
{
    CBoardWnd* board = Board();
    for (int strip = 0; strip < 2; ++strip) {
        const bool upper = strip == kChessOpponentLossStrip;
        // The strips differ only in their first picture and their table of places; slot n uses
        // picture first + n.
        const int first = upper ? kChessFirstOpponentLoss : kChessFirstOwnLoss;
        for (int slot = 0; slot < 15; ++slot) {
            CBoardPiece* piece = m_pictures[first + slot].get();
            CBoardButton* object = PictureObject(board, upper ? kUpperX[slot] : kLowerX[slot],
                                                 upper ? kUpperY[slot] : kLowerY[slot], piece);
            // The empty picture is added first, so state 0 shows nothing and state 1 the captured
            // piece. The object is still as large as the piece, since its size was taken from
            // that.
            object->AddImage(m_pictures[kChessDeadNul].get());
            object->AddImage(piece);
            board->AddPicture(object);
            object->SetState(0);
            m_strips[strip][slot] = object;
        }
    }
}

void CChessGame::AddButtonsAndMarkers()
{
    CBoardWnd* board = Board();
    auto addButton = [&](int command, int x, int y, int firstFace, bool twoState) {
        const CBoardPiece* face = m_pictures[firstFace].get();
        auto* button =
            new CToggleButton(command, x, y, x + face->GetWidth(), y + face->GetHeight(), board, twoState);
        // A button's four faces lie one after another in the picture list, so only the first index
        // is passed in.
        for (int i = 0; i < 4; ++i)
            button->AddImage(m_pictures[firstFace + i].get());
        board->AddButton(button);
        // A new button shows no picture until it is given its resting one.
        button->SetState(CToggleButton::kNormal);
        return button;
    };
    addButton(kDrawCommand, 367, 5, kChessFirstDrawFace, false);
    addButton(kResignCommand, 367, 46, kChessFirstResignFace, false);
    // Drawing and resigning make sense only in a running game; MarkGameStarted enables the two for
    // players.
    board->DisableButton(kDrawCommand);
    board->DisableButton(kResignCommand);

    auto addMarker = [&](int x, int y, int picture) {
        CBoardButton* marker = PictureObject(board, x, y, m_pictures[picture].get());
        // As in the strips, image 0 is the empty picture and image 1 the marker, so both markers
        // start out hidden.
        marker->AddImage(m_pictures[kChessEmptyPicture].get());
        marker->AddImage(m_pictures[picture].get());
        board->AddPicture(marker);
        marker->SetState(0);
        return marker;
    };
    m_ownMarker = addMarker(412, 224, kChessOwnTurnMarker);
    m_opponentMarker = addMarker(7, 31, kChessOpponentTurnMarker);

    // These two keep their state when clicked, and they are enabled at once because they do not
    // depend on a game being in progress.
    addButton(kSoundCommand, 420, 95, kChessFirstSoundFace, true);
    addButton(kVisualCommand, 384, 95, kChessFirstVisualFace, true);
    board->EnableButton(kSoundCommand);
    board->EnableButton(kVisualCommand);
}

void CChessGame::AddLabels()
{
    CBoardWnd* board = Board();
    for (const LabelPlace& place : kLabels) {
        // A label is added before its colours are set, because SetLabelColors finds it by id.
        board->AddLabel(new CBoardLabel(place.id, place.rect.left, place.rect.top, place.rect.right,
                                        place.rect.bottom, /*style=*/1));
        board->SetLabelColors(place.id, win::RGB(0, 0, 0), place.text);
    }
}
