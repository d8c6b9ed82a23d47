/*
 * Runs the sprites in play by keeping their bare pointers in a fixed array and stepping them in
 * index order on each pass, with the game's own tick last. Front adds fill from slot 0 up and back
 * adds from slot 29 down, so the slot also fixes a sprite's turn. Nothing here deletes a sprite,
 * so its owner must call Remove before destroying it.
 */
#include "games/framework/CAnimationList.h"

#include "games/framework/CGame.h"
#include "games/framework/CSprite.h"

#include <algorithm>

void CAnimationList::Start(win::HWND board, CGame* game)
{
    m_slots.fill(nullptr);
    m_board = board;
    m_game = game;
    if (board)
        win::SetTimer(board, kTimerId, kPeriodMs, nullptr);
}

bool CAnimationList::Add(CSprite* sprite, bool toBack)
{
    if (toBack) {
        for (int i = kSlots - 1; i >= 0; --i)
            if (!m_slots[size_t(i)]) {
                m_slots[size_t(i)] = sprite;
                return true;
            }
    } else {
        for (auto& slot : m_slots)
            if (!slot) {
                slot = sprite;
                return true;
            }
    }
    return false;
}

void CAnimationList::Remove(CSprite* sprite)
{
    // Add does not look for duplicates, so the whole array is searched. The other sprites keep
    // their slots and their order.
    for (auto& slot : m_slots)
        if (slot == sprite)
            slot = nullptr;
}

bool CAnimationList::Holds(const CSprite* sprite) const
{
    return sprite && std::find(m_slots.begin(), m_slots.end(), sprite) != m_slots.end();
}

int CAnimationList::Count() const
{
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](CSprite* s) { return s != nullptr; }));
}

void CAnimationList::StepAll()
{
    const auto pass = m_slots;
    for (CSprite* sprite : pass)
        // One that another sprite's end removed (and perhaps deleted) in this pass is skipped.
        if (sprite && Holds(sprite))
            sprite->Step();
    if (m_game)
        m_game->OnTick();
}
