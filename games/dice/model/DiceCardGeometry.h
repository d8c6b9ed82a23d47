#pragma once
// Where the score card's cells lie on the board, for the choice of a category by a click: the
// seat's column, and the upper rows above the lower ones with a gap between them.

#include <optional>

// The row under a board point in the seat's column; nothing outside that column and its rows.
std::optional<int> CardRowAt(int x, int y, int seat);
