/*
 * Builds a seat's board window with its pieces, dice, lights and buttons, and takes those objects
 * down again. SetupBoard runs in a fixed order: the pictures and the seat's geometry come first,
 * then the window, because CreateBoardObjects draws on all three. The board's pictures and buttons
 * use images held in m_pictures, while the game keeps plain pointers to the objects for later
 * state changes. ResetPosition returns the same objects to an opening position without building
 * them again.
 */
#include "games/backgammon/board/CTrelvGame.h"

#include "games/backgammon/board/LorvexResources.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CToggleButton.h"

using namespace lorvex;

namespace {

constexpr int kPieceSize = 26;
constexpr int kDieSize = 22;
constexpr win::SIZE kLightSize{34, 42};
constexpr win::SIZE kToggleSize{54, 40};
constexpr win::SIZE kRollSize{52, 36};

} // namespace

void CTrelvGame::SetupBoard(win::CWnd* parent, int seat)
{
    LoadPictures();
    AssignSeat(seat);
    // A seat other than 1 or 2 is a viewer and gets the viewers' background.
    const int background = seat == 1 ? kSeatOneBoard : seat == 2 ? kSeatTwoBoard : kViewerBoard;
    ClearClosing();
    auto* board = new CBoardWnd(this, parent, win::RECT{0, 0, kBoardWidth, kBoardHeight}, background,
                                /*resizable=*/true, /*popup=*/true);
    SetBoard(board);
    board->InvalidateBoard();
    Sprites().List().Start(board->GetSafeHwnd(), this);
    CreateBoardObjects();
    board->LoadSystemCursorAt(0, win::IDC_ARROW);
    board->LoadModuleCursorAt(1, kTargetCursor);
    m_soundOn = true;
    m_visualOn = true;
    m_sounds.Unmute();
    // Must follow AssignSeat, which replaces the whole model and its dice with it.
    m_model.Dice().SetUp(m_seeds());
    // Until this is set, state requests, state records, new games and local moves are turned away.
    m_boardReady = true;
    if (Group())
        Group()->FireSetGameWnd(board->GetSafeHwnd());
}

void CTrelvGame::AssignSeat(int seat)
{
    m_seat = seat;
    const int side = seat == 1 ? 0 : seat == 2 ? 1 : kLorvexViewer;
    m_model = CLorvexModel(side);
    m_player = seat == 1 || seat == 2;
    m_leader = Group() && Group()->GetMembership().IsLeader();
    // The first new-game dispatch flips this to 0, which makes the leader send a turn dispatch
    // carrying 1. The next flips it back to 1 and the leader gives side 0 the turn directly.
    m_startingToggle = 1;
    if (seat == 1) {
        // Seat 1 listens from the start; a member that is not the leader is also set to listen
        // once a state record has been applied.
        m_acceptMessages = true;
        if (Group() && Group()->GetMembership().GetLeaderId() == 0)
            ShowNotice("Error : Leader ID is NULL !");
    }
    // Seat 2 counts its opponent as present at once, whereas the leader waits for TakeOpponent.
    if (seat == 2)
        m_opponentPresent = true;
    m_sideToMove = m_model.RuleSide();
    // The side-1 view is seat 2's; seat 1 and the viewers see the board from side 0.
    m_geometry = LorvexBoardGeometry(seat == 2);
}

void CTrelvGame::LoadPictures()
{
    // Pictures are found by their index in this list, so leftovers from an earlier load would
    // shift every entry.
    m_pictures.clear();
    // The pieces' pictures are round on black, their transparent colour; the board shows around
    // them (and through the empty one).
    for (int index = 0; index < kPictureCount; ++index)
        m_pictures.emplace_back(index < kSoundTogglePictures
                                    ? CreatePieceWithTransparency(kPictureNames[index], win::RGB(0, 0, 0))
                                    : CreatePiece(kPictureNames[index]));
}

// A picture's state is the position of its image in the list given here, not the index in
// m_pictures. A side-1 piece gets images 0, 4, 6 and 8: empty, normal, highlighted and edge-on.
CLorvexPicture* CTrelvGame::AddPicture(int x, int y, int width, int height, std::initializer_list<int> states)
{
    auto* picture = new CLorvexPicture(x, y, width, height, Board());
    for (int index : states)
        picture->AddImage(m_pictures[size_t(index)].get());
    Board()->AddPicture(picture);
    picture->SetState(0);
    return picture;
}

void CTrelvGame::CreateBoardObjects()
{
    const LorvexLayout& layout = m_geometry.Layout();
    for (int side = 0; side < 2; ++side)
        for (int identity = 0; identity < kLorvexPiecesPerSide; ++identity) {
            // The pieces start in their side's start tray, with the identity from 0 serving as the
            // place in the stack.
            const LorvexPoint at = m_geometry.PiecePosition(LorvexStartTrayOf(side), identity);
            m_pieces[side][identity] =
                AddPicture(at.x, at.y, kPieceSize, kPieceSize,
                           {kEmptyPicture, kSidePiecePicture + side, kSidePiecePicture + 2 + side,
                            kSidePiecePicture + 4 + side});
        }
    // The empty picture comes first so that state n shows face n, which SetDie relies on.
    const std::initializer_list<int> faces{kEmptyPicture,      kDiePictures,     kDiePictures + 1, kDiePictures + 2,
                                           kDiePictures + 3, kDiePictures + 4, kDiePictures + 5};
    // SetDie moves the dice to these same offsets; change both places together.
    m_dice[0] = AddPicture(layout.bar + 119, 159, kDieSize, kDieSize, faces);
    m_dice[1] = AddPicture(layout.bar + 157, 146, kDieSize, kDieSize, faces);

    // Each button takes four consecutive pictures from firstPicture on, so the roll button uses 17
    // to 20.
    auto addToggle = [this](int command, Place at, win::SIZE size, int firstPicture, bool twoState) {
        auto* button = new CToggleButton(command, at.x, at.y, at.x + size.cx, at.y + size.cy, Board(), twoState);
        for (int i = 0; i < 4; ++i)
            button->AddImage(m_pictures[size_t(firstPicture + i)].get());
        Board()->AddButton(button);
        return button;
    };
    // Two-state buttons show their "on" picture at state 0 (up) and "off" at 2 (down).
    m_soundToggle = addToggle(kSoundToggle, kSoundTogglePlace, kToggleSize, kSoundTogglePictures, true);
    m_visualToggle = addToggle(kVisualToggle, kVisualTogglePlace, kToggleSize, kVisualTogglePictures, true);
    m_rollButton = addToggle(kRollButton, kRollButtonPlace, kRollSize, kRollPictures, false);
    m_soundToggle->SetState(0);
    m_visualToggle->SetState(0);
    m_rollButton->SetState(CToggleButton::kNormal);
    // The roll button stays disabled until BeginOwnTurn enables it.
    Board()->DisableButton(kRollButton);

    m_lights[0] = AddPicture(layout.turnLightsX, kLowerLightY, kLightSize.cx, kLightSize.cy,
                             {kEmptyPicture, kLowerLightPicture});
    m_lights[1] = AddPicture(layout.turnLightsX, kUpperLightY, kLightSize.cx, kLightSize.cy,
                             {kEmptyPicture, kUpperLightPicture});
    m_spriteA = std::make_unique<CSprite>(Board());
    m_spriteB = std::make_unique<CSprite>(Board());
}

// The board drops its buttons and pictures before m_pictures is cleared, because they hold plain
// pointers to those images.
void CTrelvGame::DeleteBoardObjects()
{
    m_spriteA.reset();
    m_spriteB.reset();
    if (CBoardWnd* board = Board()) {
        board->ClearButtons();
        board->ClearPictures();
    }
    // With null entries, PieceShown, SetDie and SetLights simply skip the missing objects.
    m_pieces = {};
    m_dice = {};
    m_lights = {};
    m_soundToggle = m_visualToggle = m_rollButton = nullptr;
    m_pictures.clear();
}

win::POINT CTrelvGame::AvatarPlace(int seat) const
{
    const win::POINT origin = Board() ? win::POINT(Board()->GetOrigin()) : win::POINT{0, 0};
    // The own seat sits at the bottom: seat 1 in the side-0 view, seat 2 in the side-1 view.
    const bool bottom = (seat == 2) == (m_geometry.ViewSide() == 1);
    // The layout is relative to the board, so the window's origin is added. For a viewer in the
    // side-0 view, seat 1 is placed low and seat 2 high.
    return {origin.x + m_geometry.Layout().avatarX, origin.y + (bottom ? kLowerAvatarY : kUpperAvatarY)};
}

void CTrelvGame::PlaceAvatars(bool duplicate)
{
    if (!Group() || !Board())
        return;
    for (int seat = 1; seat <= 2; ++seat) {
        // Zero or below means an empty seat; MemberLeft writes -1.
        if (m_seatIds[size_t(seat)] <= 0)
            continue;
        const win::POINT at = AvatarPlace(seat);
        if (duplicate)
            Group()->FireDupAvatar(Board()->GetSafeHwnd(), seat);
        Group()->FireSetAvatarPos(seat, int16_t(at.x), int16_t(at.y), kSeatAvatarWidth, kSeatAvatarHeight);
    }
}

void CTrelvGame::ResetPosition()
{
    // Stop the animations first, so that a running chain cannot go on changing the position being
    // reset.
    StopAnimations();
    m_gameOver = false;
    m_rollDue = false;
    m_model.ResetPosition(Board() ? this : nullptr);
    SetDie(0, 0, false);
    SetDie(1, 0, false);
}
