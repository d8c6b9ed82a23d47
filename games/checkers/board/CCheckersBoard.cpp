/*
 * Builds and tears down the board window and chooses the picture each widget shows. Build clears
 * any earlier board, fixes the geometry, makes the window with its widgets, and then draws squares
 * and lamps from the current play. A square's picture comes from ShownCode, which prefers the
 * running animation step to the play's cell, and goes through ShownImage to become the widget's
 * state. Tick moves the blink state on and then brings the lamps and the sparkle into line with
 * it. While there is no window the widget pointers are null, and the drawing methods leave them
 * alone.
 */
#include "games/checkers/board/CCheckersBoard.h"

#include "games/checkers/game/CCheckersPlay.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGame.h"
#include "games/framework/CGameMessageDlg.h"
#include "games/framework/CSprite.h"
#include "games/framework/CToggleButton.h"

#include <string>

namespace {

// The piece pictures' names in image order: 0 empty, then men and kings of both colours at the
// four sizes, then the same in hand.
std::vector<std::string> PieceImageNames()
{
    // A name's index is 1, plus 16 if in hand, plus 4 for each kind before it, plus size - 1:
    // GIF_K_W_2_H is 1 + 16 + 8 + 1 = 26. The order must agree with
    // CheckersBoardGeometry::PieceImageIndex, whose result becomes the widget's state.
    std::vector<std::string> names{"GIF_EMPTY"};
    for (const char* suffix : {"", "_H"})
        for (const char* kind : {"W", "B", "K_W", "K_B"})
            for (int size = 1; size <= 4; ++size)
                names.push_back(std::string("GIF_") + kind + "_" + std::to_string(size) + suffix);
    return names;
}

struct ButtonPlace
{
    int command;
    int left;
    int top;
    int width;
    int height;
    bool twoState;
    const char* faces[4];
};

const ButtonPlace kButtons[] = {
    {CCheckersBoard::kSoundCommand,
     387,
     56,
     32,
     32,
     true,
     {"GIF_SFX_UR", "GIF_SFX_UH", "GIF_SFX_DR", "GIF_SFX_DH"}},
    {CCheckersBoard::kVisualCommand,
     350,
     105,
     32,
     32,
     true,
     {"GIF_GFX_UR", "GIF_GFX_UH", "GIF_GFX_DR", "GIF_GFX_DH"}},
    {CCheckersBoard::kDrawCommand,
     436,
     34,
     24,
     48,
     false,
     {"GIF_DRAW_R", "GIF_DRAW_H", "GIF_DRAW_P", "GIF_DRAW_D"}},
    {CCheckersBoard::kResignCommand,
     436,
     161,
     24,
     48,
     false,
     {"GIF_RESIGN_R", "GIF_RESIGN_H", "GIF_RESIGN_P", "GIF_RESIGN_D"}},
};

constexpr int kLampSize = 12;
constexpr CheckersPoint kLowerLamp{372, 207};
constexpr CheckersPoint kUpperLamp{341, 9};
// A widget's state with no picture: shows nothing.
constexpr int kNoPicture = 99;

int SquareIndex(int row, int column)
{
    return row * kCheckersColumns + column;
}

} // namespace

CCheckersBoard::CCheckersBoard(CGame& game, win::media::ClipChannel& soundChannel,
                               CCheckersBlink::Random random)
    : m_game(game), m_sound(soundChannel), m_blink(std::move(random))
{
}

CCheckersBoard::~CCheckersBoard()
{
    Destroy();
}

void CCheckersBoard::Build(win::CWnd* parent, bool whiteView)
{
    Destroy();
    // The geometry is set before the pictures are made, because their places and their drawing
    // order are read from it.
    m_geometry = CheckersBoardGeometry(whiteView);
    m_window = new CBoardWnd(&m_game, parent, win::RECT{0, 0, kWidth, kHeight}, kBackground,
                             win::RECT{1, 5, 201, 204}, /*resizable=*/true, /*popup=*/true);
    // The game holds the board from here on: Destroy ends it through the game and then just
    // forgets the pointer.
    m_game.SetBoard(m_window);
    MakePictures();
    MakeButtons();
    ShowAllSquares();
    ShowLamps();
}

void CCheckersBoard::MakePictures()
{
    // The pieces and their sparkles are round on black, their transparent colour: the board shows
    // around them.
    if (m_pieceImages.empty()) {
        // These lists are filled once and kept through Destroy, so a later Build reuses them. The
        // widgets get plain pointers to the pictures, which stay owned here.
        for (const std::string& name : PieceImageNames())
            m_pieceImages.emplace_back(m_game.CreatePieceWithTransparency(name.c_str(), win::RGB(0, 0, 0)));
        for (int row = 0; row < kCheckersRows; ++row)
            for (int column = 0; column < kCheckersColumns; ++column)
                if (IsDarkSquare(row, column))
                    m_sparkleImages.emplace_back(m_game.CreatePieceWithTransparency(
                        ("GIF_DISCO" + std::to_string(row) + std::to_string(column)).c_str(), win::RGB(0, 0, 0)));
    }
    // The far rows first, so that a nearer piece covers the one behind it.
    m_squares.fill(nullptr);
    for (int displayRow = 0; displayRow < kCheckersRows; ++displayRow)
        for (int displayColumn = 0; displayColumn < kCheckersColumns; ++displayColumn) {
            const int row = m_geometry.DisplayRow(displayRow); // the mapping is its own inverse
            const int column = m_geometry.DisplayColumn(displayColumn);
            if (!IsDarkSquare(row, column))
                continue;
            const CheckersRect r = m_geometry.PieceRect(row, column);
            auto* widget = new CBoardButton(r.left, r.top, r.right, r.bottom, m_window);
            // Every widget gets the pictures in list order, so its state number is the picture's
            // index.
            for (auto& image : m_pieceImages)
                widget->AddImage(image.get());
            m_window->AddPicture(widget);
            m_squares[size_t(SquareIndex(row, column))] = widget;
        }
    // A lamp has a single picture: state 0 shows it and kNoPicture shows none.
    auto lamp = [this](CheckersPoint at, const char* name) {
        m_faces.emplace_back(m_game.CreatePiece(name));
        auto* widget = new CBoardButton(at.x, at.y, at.x + kLampSize, at.y + kLampSize, m_window);
        widget->AddImage(m_faces.back().get());
        m_window->AddPicture(widget);
        return widget;
    };
    m_lowerLamp = lamp(kLowerLamp, "GIF_LAVATAR2");
    m_upperLamp = lamp(kUpperLamp, "GIF_LAVATAR1");
}

void CCheckersBoard::MakeButtons()
{
    for (const ButtonPlace& place : kButtons) {
        auto* button = new CToggleButton(place.command, place.left, place.top, place.left + place.width,
                                         place.top + place.height, m_window, place.twoState);
        for (const char* face : place.faces) {
            m_faces.emplace_back(m_game.CreatePiece(face));
            button->AddImage(m_faces.back().get());
        }
        m_window->AddButton(button);
        // The two options outlive the window, so a new button may have to start switched off: it
        // is set to its normal state and then advanced once.
        const bool off = place.command == kSoundCommand    ? !SoundOn()
                         : place.command == kVisualCommand ? !m_visualEffects
                                                           : false;
        button->SetState(CToggleButton::kNormal);
        if (off)
            button->Advance();
    }
    DrawAndResignUsable(m_play && m_play->IsStarted() && m_play->IsPlayer());
}

void CCheckersBoard::Destroy()
{
    // The sprite is stopped before the window goes, and without a notice, which would lead to
    // OnSpriteDone and start the next step of the show.
    if (m_sprite)
        m_sprite->Stop(/*notify=*/false, /*repaint=*/false);
    m_sprite.reset();
    m_retired.clear();
    m_show.reset();
    // The loop walks a copy, because the closed hook set in KeepDialog erases a dialog's entry
    // from m_dialogs.
    for (auto& [id, dialog] : std::map<int, CGameMessageDlg*>(m_dialogs))
        if (dialog)
            dialog->DestroyWindow();
    m_dialogs.clear();
    if (m_window) {
        m_game.DestroyBoard();
        m_window = nullptr;
    }
    m_squares.fill(nullptr);
    m_lowerLamp = m_upperLamp = m_sparkle = nullptr;
    m_sparkleAt.reset();
}

std::optional<CheckersSquare> CCheckersBoard::SquareAt(int x, int y) const
{
    if (m_show)
        return std::nullopt;
    return m_geometry.SquareAt(x, y);
}

int32_t CCheckersBoard::ShownCode(int row, int column) const
{
    // The field next counts the steps already started, so the running one is next - 1: with next
    // at 2, steps[1] decides. Squares which that step does not name show the play's cell, as all
    // do before the first step.
    if (m_show && m_show->next > 0)
        for (const CheckersShownSquare& s : m_show->steps[m_show->next - 1].shown)
            if (s.row == row && s.column == column)
                return s.code;
    return m_play ? m_play->Rules().Cell(row, column) : kCheckersEmpty;
}

int CCheckersBoard::ShownImage(int row, int column) const
{
    const int32_t code = ShownCode(row, column);
    // The display row is passed, not the board's row, so one square can need a different picture
    // when the board is seen from the other side.
    return code == kCheckersEmpty ? 0
                                  : CheckersBoardGeometry::PieceImageIndex(code, m_geometry.DisplayRow(row));
}

void CCheckersBoard::ShowSquare(int row, int column)
{
    // Light squares have no widget, and without a window no square has one; the call then does
    // nothing.
    if (CBoardButton* widget = m_squares[size_t(SquareIndex(row, column))])
        widget->SetState(ShownImage(row, column));
}

void CCheckersBoard::ShowAllSquares()
{
    for (int row = 0; row < kCheckersRows; ++row)
        for (int column = 0; column < kCheckersColumns; ++column)
            if (IsDarkSquare(row, column))
                ShowSquare(row, column);
}

void CCheckersBoard::Tick()
{
    m_retired.clear();
    // The blink state moves first, since both calls below read it.
    m_blink.Tick(m_play && m_play->IsOwnTurn() && m_play->IsOpponentPresent());
    ShowLamps();
    ShowSparkle();
}

void CCheckersBoard::ShowLamps()
{
    bool lowerTurn = false;
    bool upperTurn = false;
    if (m_play && !m_play->IsOver()) {
        const bool black = m_play->CurrentSeat() == int32_t(CheckersSide::Black);
        // For a player the lower lamp stands for the player's own seat, whatever its colour; for
        // an onlooker it stands for Black. Only the lower lamp follows the blinking.
        if (m_play->IsPlayer()) {
            const bool own = m_play->CurrentSeat() == int32_t(m_play->OwnSeat());
            lowerTurn = own;
            upperTurn = !own;
        } else {
            lowerTurn = black;
            upperTurn = !black;
        }
    }
    m_lowerLit = lowerTurn && !m_blink.LowerLampDark();
    m_upperLit = upperTurn;
    // The lit flags are kept even without lamps; a widget's state is set only when it differs, so
    // an unchanged lamp is not touched on every tick.
    if (m_lowerLamp && m_lowerLamp->GetState() != (m_lowerLit ? 0 : kNoPicture))
        m_lowerLamp->SetState(m_lowerLit ? 0 : kNoPicture);
    if (m_upperLamp && m_upperLamp->GetState() != (m_upperLit ? 0 : kNoPicture))
        m_upperLamp->SetState(m_upperLit ? 0 : kNoPicture);
}

void CCheckersBoard::ShowSparkle()
{
    const std::optional<CheckersSquare> at = m_blink.Sparkle();
    // Returning before m_sparkleAt is updated means that a sparkle running without a window is
    // still drawn at the first tick after Build.
    if (!m_window || at == m_sparkleAt)
        return;
    if (m_sparkle)
        m_window->RemovePicture(m_sparkle);
    m_sparkle = nullptr;
    m_sparkleAt = at;
    if (!at)
        return;
    // Display row and column to the board's square: the mapping is its own inverse. The pictures
    // lie in the dark squares' row-major order, four to a row.
    const CheckersRect r =
        m_geometry.PieceRect(m_geometry.DisplayRow(at->row), m_geometry.DisplayColumn(at->column));
    m_sparkle = new CBoardButton(r.left, r.top, r.right, r.bottom, m_window);
    // Each pair of neighbouring columns holds one dark square, so halving the index numbers the
    // dark squares alone: row 2, column 2 or 3 is index 18 or 19, and both give picture 9.
    m_sparkle->AddImage(m_sparkleImages[size_t(SquareIndex(at->row, at->column) / 2)].get());
    m_window->AddPicture(m_sparkle);
    m_sparkle->SetState(0);
}
