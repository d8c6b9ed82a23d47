/*
 * Keeps the last state set, except 4: state 1 followed by 4 still reads 1, and IsActive stays
 * true.
 */
#include "client/app/StatusPictureStandIn.h"

namespace {

constexpr int kNoPictureState = 4;

} // namespace

void StatusPictureStandIn::SetState(int state)
{
    if (state != kNoPictureState)
        m_state = state;
}
