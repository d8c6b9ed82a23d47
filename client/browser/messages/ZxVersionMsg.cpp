/*
 * Encodes and decodes one number through a single field call, keeping the peer's version apart
 * from the own.
 */
#include "client/browser/messages/ZxVersionMsg.h"

#include "client/browser/messages/ZxDdeFields.h"

void ZxVersionMsg::walkFields(ZxDdeFields& f)
{
    f.u32(f.reading() ? m_peerVersion : m_version, ZxDdeThen::Nothing);
}
