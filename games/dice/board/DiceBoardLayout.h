#pragma once
// Where the five-dice board shows things and how a score cell reads: the dice and their
// animation places, the buttons, name strips and score cells, the start-over area, and the
// texts and colours of a column's cells. Board coordinates, 420 x 320.

#include "games/dice/model/DiceCodes.h"
#include "platform/gdi/WinGdi.h"

#include <optional>
#include <string>

namespace diceboard {

inline constexpr int kBoardWidth = 420;
inline constexpr int kBoardHeight = 320;
inline constexpr int kBackgroundDib = 536;
inline constexpr int kPaletteDib = 527;
inline constexpr int kDieSize = 30;
inline constexpr int kPenCursor = 131;

// Board buttons: the ids ToggleOption takes.
enum DiceButton : int
{
    kRollButton = 0,
    kMusicButton = 1,
    kSoundButton = 2,
    kEffectsButton = 3,
};

// Labels: the game number, then one per score cell.
inline constexpr int kGameNumberLabel = 0;
constexpr int CellLabelId(int seat, int row)
{
    return 1 + kDiceRows * seat + row;
}

win::RECT DieRect(int die);
// The place of a die's roll animation (35 x 35 frames).
win::POINT DieAnimationPlace(int die);
// The die under a board point (edges included); nothing elsewhere.
std::optional<int> DieAt(int x, int y);
win::POINT ButtonPlace(int button);
win::POINT NameStripPlace(int seat);
win::RECT CellRect(int seat, int row);
win::RECT StartOverArea();
bool InStartOverArea(int x, int y);

// The picture state of a die: v shows v, a held -v shows v + 6, blank 0.
int DieState(int32_t value);
// A cell's text: blank when empty, and for 0 in the sums' rows 6 and 14-16; else the value
// right-aligned in four places by leading blanks.
std::string CellText(int row, int32_t value);
// A cell's text colour: the current player's column light blue in the sums' rows and white
// elsewhere; other columns black in the sums' rows and grey elsewhere.
win::COLORREF CellColour(int row, bool currentPlayer);

} // namespace diceboard
