#pragma once
// The automation messages of topic "ZX_Movemant".

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessageBases.h"

// 256 "EnterRoom": an element entered the place.
class ZxEnterRoomMsg : public ZxRoomEventMsg
{
public:
    explicit ZxEnterRoomMsg(int32_t form) : ZxRoomEventMsg(form) {}
    ZxEnterRoomMsg(uint32_t elementId, uint32_t elementCode, const char* elementName)
        : ZxRoomEventMsg(kServiceForm, elementId, elementCode, elementName)
    {
    }
    int32_t typeCode() const override { return kZxDdeEnterRoom; }
};

// 257 "LeaveRoom": an element left.
class ZxLeaveRoomMsg : public ZxRoomEventMsg
{
public:
    explicit ZxLeaveRoomMsg(int32_t form) : ZxRoomEventMsg(form) {}
    ZxLeaveRoomMsg(uint32_t elementId, uint32_t elementCode, const char* elementName)
        : ZxRoomEventMsg(kServiceForm, elementId, elementCode, elementName)
    {
    }
    int32_t typeCode() const override { return kZxDdeLeaveRoom; }
};

// 258 "Move": the local member's position, divided by 100.
class ZxMoveMsg : public ZxDdeMessage
{
public:
    explicit ZxMoveMsg(uint32_t x = 0, uint32_t y = 0) : ZxDdeMessage(kSingleForm), m_x(x), m_y(y) {}
    int32_t typeCode() const override { return kZxDdeMove; }

    uint32_t m_x = 0;
    uint32_t m_y = 0;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 259 "MoveError": the reason a move was refused.
class ZxMoveErrorMsg : public ZxTextMsg
{
public:
    explicit ZxMoveErrorMsg(const char* reason = nullptr) : ZxTextMsg(kSingleForm, reason) {}
    int32_t typeCode() const override { return kZxDdeMoveError; }
};
