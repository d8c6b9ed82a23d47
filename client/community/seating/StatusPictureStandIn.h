#pragma once
// The status picture until its window is built: it keeps the state as the picture would (state
// 4 changes nothing, a state beyond the strip's four frames shows the last one) and answers
// IsActive from it. It draws nothing, posts nothing and tells the people manager nothing; it
// does not tell "in the room" (1) from "outside the room" (2), which IsActive treats alike.

#include "client/room/chatwnd/IStatusPicture.h"

class StatusPictureStandIn : public IStatusPicture
{
public:
    static constexpr uint32_t kFrames = 4;
    static constexpr uint32_t kNotAPictureState = 4;

    void SetState(uint32_t state) override;
    uint32_t GetState() const override { return m_state; }
    bool IsActive() const override { return m_state == 1 || m_state == 2; }

private:
    uint32_t m_state = 0;
};
