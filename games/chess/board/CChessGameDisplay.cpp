// CChessGame as the model's display: square pictures, the captured strips, sounds, and the capture
// and king-fall animations with their end hooks.

#include "games/chess/board/CChessGame.h"
#include "games/chess/board/ChessSpriteStarts.h"

#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CSprite.h"
#include "platform/base/Trace.h"

#include <cstring>
#include <string>

namespace {

// Picture numbers above 48 have a counterpart exactly 48 lower; StartKingFall uses that to find
// the picture to put back.
constexpr int kLiftedPictures = 48;

} // namespace

// Squares are stored row by row in screen order, so row 2, column 3 is index 19. The result is
// null off the board and also before the set-up has filled the array, so callers test it.
CBoardButton* CChessGame::SquareObject(int screenRow, int screenColumn) const
{
    if (screenRow < 0 || screenRow > 7 || screenColumn < 0 || screenColumn > 7)
        return nullptr;
    return m_squares[screenRow * 8 + screenColumn];
}

CBoardButton* CChessGame::StripObject(int strip, int slot) const
{
    if (strip < 0 || strip > 1 || slot < 0 || slot > 14)
        return nullptr;
    return m_strips[strip][slot];
}

void CChessGame::ShowOnScreenSquare(ChessScreenSquare square, int picture)
{
    if (CBoardButton* object = SquareObject(square.row, square.column))
        object->SetState(picture);
}

// A result of 0 means an empty square or no square object; callers cannot tell the two apart.
int CChessGame::PictureOn(ChessScreenSquare square) const
{
    const CBoardButton* object = SquareObject(square.row, square.column);
    return object ? object->GetState() : 0;
}

void CChessGame::SquareSet(int row, int column, int32_t code, bool display)
{
    // Flashes end before the new picture is set, and also for writes without display. Stopping one
    // puts its saved picture back, which would overwrite the new picture if it came afterwards.
    StopFlashing();
    if (!display)
        return;
    // The conversion comes first because the picture depends on the screen row as well as on the
    // code.
    const ChessScreenSquare screen = ChessScreenOf(row, column, m_whiteSide);
    ShowOnScreenSquare(screen, ChessSquarePicture(code, screen.row));
}

void CChessGame::PlaySound(const char* name)
{
    // Who heard what shows in the trace (the sounds themselves go to the device).
    Trace(std::string("sound ") + name);
    if (m_sounds)
        m_sounds->Play(name, /*interrupt=*/true);
}

void CChessGame::Trace(const std::string& what) const
{
    // The line is headed by the member's id, which comes from the group, so without a group
    // nothing is written.
    if (Group())
        win::trace::Write("chess member " + std::to_string(Group()->GetMembership().GetMyId()) + ": " + what);
}

void CChessGame::TraceWhenTakingMove() const
{
    if (m_input && m_opponent && m_playerFlag)
        Trace("player " + std::to_string(m_player) + " may move");
}

void CChessGame::ClearCapturedStrips()
{
    for (auto& strip : m_strips)
        for (CBoardButton* object : strip)
            if (object)
                object->SetState(0);
}

// Returns whether a sprite was started. The strip slot changes to state 1 either way, but with
// visual effects off, or without sprite or board, the result is false and no end hook will follow.
bool CChessGame::StartCaptureAnimation(const ChessCapture& capture)
{
    if (CBoardButton* slot = StripObject(capture.strip, capture.slot))
        slot->SetState(1);
    if (!m_visualEffects || !m_captureSprite || !Board())
        return false;
    // The start record holds a pointer to these bytes, so the capture is kept in a member that
    // outlives this call.
    m_runningCapture = capture;
    SpriteStart start = ChessCaptureStart(capture, m_whiteSide);
    // OnAnimationDone tells the two sprites apart by this tag, together with the length of the
    // data.
    start.tag = kCaptureTag;
    start.data = reinterpret_cast<const uint8_t*>(&m_runningCapture);
    // The target square shows empty under the sprite from its first frame on.
    Board()->UpdateWindow();
    m_captureSprite->Start(start);
    return true;
}

void CChessGame::StartKingFall(ChessSquare king, bool blackFalls)
{
    if (!IsOnBoard(king.row, king.column) || !m_kingFallSprite || !Board())
        return;
    const ChessScreenSquare screen = ChessScreenOf(king.row, king.column, m_whiteSide);
    // The picture is read before the square is emptied below, otherwise 0 would be saved. A number
    // above 48 is brought down to its counterpart: 50 becomes 2, while 48 stays 48.
    int saved = PictureOn(screen);
    if (saved > kLiftedPictures)
        saved -= kLiftedPictures;
    m_fallenKingPicture = saved;
    ShowOnScreenSquare(screen, 0);
    // The emptied square is painted now, before the sprite starts over it.
    Board()->UpdateWindow();
    m_kingFallTraced = false;
    m_kingRecord[0] = king.row;
    m_kingRecord[1] = king.column;
    SpriteStart start = ChessKingFallStart(king, blackFalls, m_whiteSide);
    start.tag = kKingFallTag;
    start.data = reinterpret_cast<const uint8_t*>(m_kingRecord);
    m_kingFallSprite->Start(start);
}

// Only active sprites are stopped. The notify flag runs their end hook, through which
// OnAnimationDone completes the capture or puts the fallen king's picture back.
void CChessGame::FinishAnimations()
{
    for (CSprite* sprite : {m_captureSprite.get(), m_kingFallSprite.get()})
        if (sprite && sprite->IsActive())
            sprite->Stop(/*notify=*/true, /*repaint=*/true);
}

void CChessGame::OnAnimationDone(int tag, const uint8_t* data, uint32_t length)
{
    if (tag == kCaptureTag && length == sizeof(ChessCapture)) {
        ChessCapture capture;
        // The length was checked against the struct before this copy. The model works on the local
        // copy, so a later change to m_runningCapture cannot alter the capture it is finishing.
        std::memcpy(&capture, data, sizeof capture);
        m_model.OnCaptureAnimationDone(capture);
    } else if (tag == kKingFallTag && length == sizeof m_kingRecord) {
        int32_t square[2];
        std::memcpy(square, data, sizeof square);
        if (IsOnBoard(square[0], square[1]))
            ShowOnScreenSquare(ChessScreenOf(square[0], square[1], m_whiteSide), m_fallenKingPicture);
    }
}

void CChessGame::InvalidPieceId()
{
    ShowNotice("Invalid piece ID !");
}
