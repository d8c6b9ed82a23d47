#pragma once
// The five-dice board's sprites, made with the board and gone before it: the dice's roll
// animations, the two sound indicators and the music indicator, the roll's dust, the shared
// celebration-and-reminder sprite and the crash pair of the upper bonus.

#include "games/dice/model/DiceCodes.h"
#include "games/framework/CSprite.h"

#include <array>
#include <functional>

class CBoardWnd;

// A sprite and the strip it last started with.
struct DiceBoardSprite
{
    explicit DiceBoardSprite(CBoardWnd* board) : sprite(board) {}
    CSprite sprite;
    int strip = 0;
};

struct DiceBoardSpriteSet
{
    explicit DiceBoardSpriteSet(CBoardWnd* board)
        : dice{DiceBoardSprite(board), DiceBoardSprite(board), DiceBoardSprite(board), DiceBoardSprite(board),
               DiceBoardSprite(board)},
          soundIndicators{DiceBoardSprite(board), DiceBoardSprite(board)}, musicIndicator(board),
          rollDust(board), celebration(board), crash{DiceBoardSprite(board), DiceBoardSprite(board)}
    {
    }

    void ForEach(const std::function<void(DiceBoardSprite&)>& visit)
    {
        for (auto& s : dice)
            visit(s);
        for (auto& s : soundIndicators)
            visit(s);
        visit(musicIndicator);
        visit(rollDust);
        visit(celebration);
        for (auto& s : crash)
            visit(s);
    }

    std::array<DiceBoardSprite, kDiceCount> dice;
    std::array<DiceBoardSprite, 2> soundIndicators;
    DiceBoardSprite musicIndicator;
    DiceBoardSprite rollDust;
    DiceBoardSprite celebration;
    std::array<DiceBoardSprite, 2> crash;
};
