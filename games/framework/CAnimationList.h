#pragma once
// The module's running sprites: 30 slots stepped together on the board window's 80 ms timer,
// after which the game's OnTick runs.

#include "platform/user/core/WinUser.h"

#include <array>

class CGame;
class CSprite;

class CAnimationList
{
public:
    static constexpr int kSlots = 30;
    static constexpr win::UINT kPeriodMs = 80;
    static constexpr win::UINT_PTR kTimerId = 1;

    // Clears the slots and sets the timer on the board window.
    void Start(win::HWND board, CGame* game);
    // toBack (a sprite with a clip rectangle): the highest free slot; else the lowest. False
    // when all slots are taken.
    bool Add(CSprite* sprite, bool toBack);
    void Remove(CSprite* sprite);
    // Steps every sprite in slot order over a copy of the slots, so sprites that start during
    // the pass wait for the next one, then calls the game's OnTick.
    void StepAll();
    bool Holds(const CSprite* sprite) const;
    int Count() const;

private:
    std::array<CSprite*, kSlots> m_slots{};
    win::HWND m_board = nullptr;
    CGame* m_game = nullptr;
};
