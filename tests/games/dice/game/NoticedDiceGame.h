#pragma once
// The five-dice game with every notice it shows written down, for the tests to read back: the
// framework's notices are windows that close.

#include "games/dice/game/CDiceGame.h"

#include <string>
#include <vector>

class NoticedDiceGame : public CDiceGame
{
public:
    using CDiceGame::CDiceGame;

    void ShowNotice(const std::string& text) override
    {
        m_shown.push_back(text);
        CDiceGame::ShowNotice(text);
    }
    const std::vector<std::string>& Notices() const { return m_shown; }

private:
    std::vector<std::string> m_shown;
};
