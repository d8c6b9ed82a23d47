#pragma once
// The names and numbers of the Lorvex module's resources as the board asks for them, and the
// places of its fixed board objects.

namespace lorvex {

// The 29 pictures in the game's picture list, in this order.
inline constexpr const char* kPictureNames[] = {
    "GIF_EMPTY",   "GIF_EMPTY",   "GIF_EMPTY",   "GIF_W",       "GIF_B",       "GIF_W_H",
    "GIF_B_H",     "GIF_W_S",     "GIF_B_S",     "GIF_SFX_UR",  "GIF_SFX_UH",  "GIF_SFX_DR",
    "GIF_SFX_DH",  "GIF_GFX_UR",  "GIF_GFX_UH",  "GIF_GFX_DR",  "GIF_GFX_DH",  "GIF_ROLL_R",
    "GIF_ROLL_H",  "GIF_ROLL_P",  "GIF_ROLL_D",  "GIF_LAVATAR1", "GIF_LAVATAR2", "GIF_DICE1",
    "GIF_DICE2",   "GIF_DICE3",   "GIF_DICE4",   "GIF_DICE5",   "GIF_DICE6"};
inline constexpr int kPictureCount = 29;
// Indexes into that list.
enum PictureIndex : int
{
    kEmptyPicture = 0,
    kSidePiecePicture = 3, // + side: normal; + 2 highlighted; + 4 edge-on
    kSoundTogglePictures = 9,
    kVisualTogglePictures = 13,
    kRollPictures = 17,
    kLowerLightPicture = 21,
    kUpperLightPicture = 22,
    kDiePictures = 23, // face 1; face n at + n - 1
};

// Board pictures of the seats, the palette picture, the strips, the cursor, the menu.
inline constexpr int kSeatOneBoard = 532;
inline constexpr int kSeatTwoBoard = 531;
inline constexpr int kViewerBoard = 533;
inline constexpr int kPaletteBitmap = 514;
inline constexpr int kTargetCursor = 131;
inline constexpr int kPopupMenu = 129;
inline constexpr int kAboutDialog = 101;
inline constexpr int kAboutBuildText = 202;
inline constexpr int kDoubletDialog = 102;
inline constexpr int kFirstDoubletButton = 132; // "Ones"; "Sixes" is 137
inline constexpr int kBuildFormatString = 114;
inline constexpr int kBuild = 29;

// Menu commands.
inline constexpr unsigned kNewGameCommand = 32777;
inline constexpr unsigned kRollCommand = 32784;
inline constexpr unsigned kSoundCommand = 32782;
inline constexpr unsigned kVisualCommand = 32783;
inline constexpr unsigned kExitCommand = 57665;
inline constexpr unsigned kAboutCommand = 57664;

// Board commands of the toggles and the roll button.
enum BoardCommand : int
{
    kSoundToggle = 0,
    kVisualToggle = 1,
    kRollButton = 2,
};

struct Place
{
    int x;
    int y;
};
inline constexpr Place kSoundTogglePlace{411, 201};
inline constexpr Place kVisualTogglePlace{411, 0};
inline constexpr Place kRollButtonPlace{412, 121};
inline constexpr int kLowerLightY = 163;
inline constexpr int kUpperLightY = 5;
inline constexpr int kLowerAvatarY = 168;
inline constexpr int kUpperAvatarY = 10;
inline constexpr int kBoardWidth = 500;
inline constexpr int kBoardHeight = 320;

// Sounds.
inline constexpr char kDiceSound[] = "WAV_DICE";
inline constexpr char kEatSound[] = "WAV_EAT";
inline constexpr char kMoveSound[] = "WAV_MOVE";
inline constexpr char kOutSound[] = "WAV_OUT";
inline constexpr char kDoubleSixSound[] = "WAV_DBLSIX";
inline constexpr char kOneTwoSound[] = "WAV_LORVEX";
inline constexpr const char* kGroanSounds[] = {"WAV_AWW", "WAV_AWCRAP", "WAV_DANGIT"};
inline constexpr char kVictorySound[] = "WAV_VICTORY";
inline constexpr char kGammonSound[] = "WAV_GAMMON";
inline constexpr char kTripleGameSound[] = "WAV_TRELVAMM";

} // namespace lorvex
