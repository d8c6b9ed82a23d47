#pragma once
// A piece display that keeps what the model showed and hid, in order.

#include "games/backgammon/model/ILorvexPieceDisplay.h"

#include <string>
#include <vector>

class LorvexRecordingDisplay : public ILorvexPieceDisplay
{
public:
    void PieceShown(int side, int32_t identity, int location, int slot) override
    {
        calls.push_back("show " + std::to_string(side) + ":" + std::to_string(identity) + " at " +
                        std::to_string(location) + "/" + std::to_string(slot));
    }
    void PieceHidden(int side, int32_t identity) override
    {
        calls.push_back("hide " + std::to_string(side) + ":" + std::to_string(identity));
    }

    std::vector<std::string> calls;
};
