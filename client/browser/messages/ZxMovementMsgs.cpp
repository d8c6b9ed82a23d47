/*
 * Walks a move's two coordinates, x then y, in both directions.
 */
#include "client/browser/messages/ZxMovementMsgs.h"

void ZxMoveMsg::walkFields(ZxDdeFields& f)
{
    f.u32(m_x, ZxDdeThen::Comma);
    f.u32(m_y, ZxDdeThen::Nothing);
}
