/*
 * Walks the fields of the three game messages, whose layout is the same in both directions. The
 * slot list carries no count, so a reader takes record after record until one marks the end.
 */
#include "client/browser/messages/ZxGameMsgs.h"

#include "client/browser/messages/ZxDdeFields.h"

using Then = ZxDdeThen;

namespace {

void walkGameSlot(ZxDdeFields& f, ZxGameSlot& slot)
{
    for (uint16_t& value : slot.values)
        f.u16(value, Then::Nothing);
}

bool endsGameSlots(const ZxGameSlot& slot)
{
    // Only the fifth number counts: {1, 2, 3, 4, 0} ends the list, {0, 0, 0, 0, 1} does not.
    return slot.values[4] == 0;
}

} // namespace

void ZxGameHandleMsg::walkFields(ZxDdeFields& f)
{
    f.u16(m_number, Then::Comma);
    f.u32(m_first, Then::Comma);
    f.u32(m_second, Then::Nothing);
}

void ZxGameSlotsMsg::walkFields(ZxDdeFields& f)
{
    if (f.reading()) {
        m_slots.clear();
        for (;;) {
            ZxGameSlot slot;
            walkGameSlot(f, slot);
            // A record cut short is dropped; the whole ones before it stay in m_slots.
            if (!f.ok())
                return;
            m_slots.append(slot);
            if (endsGameSlots(slot))
                return;
        }
    }
    for (ZxGameSlot& slot : m_slots)
        walkGameSlot(f, slot);
    // A default slot is all zeros and so serves as the end. A list that was read already has its
    // end and gets no second one.
    if (m_slots.empty() || !endsGameSlots(*m_slots.last())) {
        ZxGameSlot end;
        walkGameSlot(f, end);
    }
}

void ZxGameStateMsg::walkFields(ZxDdeFields& f)
{
    f.u16(m_state, Then::Nothing);
}
