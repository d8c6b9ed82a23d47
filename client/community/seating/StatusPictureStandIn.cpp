/*
 * Keeps a picture state in memory, limited to the last frame.
 */
#include "client/community/seating/StatusPictureStandIn.h"

#include <algorithm>

void StatusPictureStandIn::SetState(uint32_t state)
{
    if (state == kNotAPictureState)
        return;
    m_state = std::min(state, kFrames - 1);
}
