#pragma once
// A status picture without a window for the program's sites under test: it keeps the state as
// the picture does (state 4 changes nothing, a state beyond the four frames shows the last one).

#include "client/room/chatwnd/IStatusPicture.h"

#include <algorithm>
#include <cstdint>

class KeptStatusPicture : public IStatusPicture
{
public:
    void SetState(uint32_t state) override
    {
        if (state != 4)
            m_state = std::min<uint32_t>(state, 3);
    }
    uint32_t GetState() const override { return m_state; }
    bool IsActive() const override { return m_state == 1 || m_state == 2; }
    void ShowState(int) override {}

private:
    uint32_t m_state = 0;
};
