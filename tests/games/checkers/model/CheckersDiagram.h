#pragma once
// A position written as eight rows of eight characters, row 0 first: '.' empty, 'b' and 'w' men,
// 'B' and 'W' kings.

#include "games/checkers/model/CCheckersRules.h"

#include <array>
#include <string_view>

inline CCheckersRules RulesFromDiagram(const std::array<std::string_view, 8>& rows,
                                       const CheckersOptions& options = {})
{
    CCheckersRules rules;
    rules.SetOptions(options);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            int32_t code = kCheckersEmpty;
            switch (rows[row][column]) {
            case 'w':
                code = kCheckersWhiteMan;
                break;
            case 'b':
                code = kCheckersBlackMan;
                break;
            case 'W':
                code = kCheckersWhiteKing;
                break;
            case 'B':
                code = kCheckersBlackKing;
                break;
            default:
                break;
            }
            rules.SetCell(row, column, code);
        }
    return rules;
}

// The eight combinations of the three options, bit 0 men stepping backwards, bit 1 men capturing
// backwards, bit 2 flying kings.
inline CheckersOptions OptionsOfCombination(int combination)
{
    return CheckersOptions{(combination & 1) != 0, (combination & 2) != 0, (combination & 4) != 0};
}
