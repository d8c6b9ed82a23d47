#pragma once
// The automation messages of topic "ZX_GameInfo". The chat client neither advises nor answers
// them; they exist so that every item of the service has its class.

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessage.h"
#include "client/browser/messages/ZxDdeRecordList.h"

// 2304 "GameHandle": a 16-bit number and two 32-bit ones.
class ZxGameHandleMsg : public ZxDdeMessage
{
public:
    ZxGameHandleMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdeGameHandle; }

    uint16_t m_number = 1;
    uint32_t m_first = 0;
    uint32_t m_second = 0;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

struct ZxGameSlot
{
    uint16_t values[5] = {};
};

// 2305 "GameSlots": records of five 16-bit numbers with no separators, up to and including
// the one whose fifth number is 0 (written even when the list lacks it, and kept when read).
class ZxGameSlotsMsg : public ZxDdeMessage
{
public:
    ZxGameSlotsMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdeGameSlots; }

    ZxDdeRecordList<ZxGameSlot> m_slots;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 2306 "GameState": one 16-bit number.
class ZxGameStateMsg : public ZxDdeMessage
{
public:
    ZxGameStateMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdeGameState; }

    uint16_t m_state = 0;

protected:
    void walkFields(ZxDdeFields& fields) override;
};
