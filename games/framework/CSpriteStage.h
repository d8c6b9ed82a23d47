#pragma once
// What a module's sprites share: the animation list, the strip cache and the board they draw on
// (the board of the last sprite made). The game object holds it, once per module context.

#include "games/framework/CAnimationList.h"
#include "games/framework/CStripCache.h"

class CBoardWnd;
class CGame;

class CSpriteStage
{
public:
    explicit CSpriteStage(CGame& game) : m_game(game) {}

    CGame& Game() const { return m_game; }
    CAnimationList& List() { return m_list; }
    CStripCache& Cache() { return m_cache; }
    CBoardWnd* Board() const { return m_board; }
    void SetBoard(CBoardWnd* board) { m_board = board; }
    // A deleted board is no sprite's board any more.
    void BoardGone(CBoardWnd* board)
    {
        if (m_board == board)
            m_board = nullptr;
    }

    void FreeSpriteBitmapCache() { m_cache.FreeAll(); }
    void ReloadSpriteBitmapCache() { m_cache.Reload(m_board); }

private:
    CGame& m_game;
    CAnimationList m_list;
    CStripCache m_cache;
    CBoardWnd* m_board = nullptr;
};
