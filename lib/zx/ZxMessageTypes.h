#pragma once
// Session message types (the u16 at the start of every message) and the protocol version this
// end speaks.

#include <cstdint>

enum ZxMessageType : uint32_t
{
    ZXM_HELLO = 0,
    ZXM_OPEN_CHANNEL = 1,
    ZXM_CHANNEL = 2,
    ZXM_ERROR = 3,
    ZXM_TYPE_4 = 4,
    ZXM_WHISPER = 5,
    ZXM_TYPE_6 = 6,
    ZXM_BROADCAST = 7,
    ZXM_TYPE_8 = 8,
    ZXM_TYPE_9 = 9,
    ZXM_TYPE_10 = 10,
    ZXM_PLACE_ENTER = 11,
    ZXM_PLACE_ENTERED = 12,
    ZXM_TYPE_13 = 13,
    ZXM_PLACE_LEAVE = 14,
    ZXM_PLACE_OP = 15,
    ZXM_TYPE_16 = 16,
    ZXM_TYPE_17 = 17,
    ZXM_TYPE_18 = 18,
    ZXM_TYPE_19 = 19,
    ZXM_TYPE_20 = 20,
    ZXM_TYPE_21 = 21,
    ZXM_TYPE_22 = 22,
    ZXM_URL = 23,
    ZXM_TYPE_24 = 24,
    ZXM_TYPE_25 = 25,
    ZXM_SERVICE_ADDED = 26,
    ZXM_SERVICE_REMOVED = 27,
    ZXM_SERVICE_REQUEST = 28,
    ZXM_SERVICE_REPLY = 29,
    ZXM_TYPE_30 = 30,
    ZXM_TYPE_31 = 31,
    ZXM_MEMBER_TYPE = 32,
    ZXM_ACK = 33,
    ZXM_TYPE_34 = 34,
    ZXM_TYPE_35 = 35,
    ZXM_OPEN_CHANNEL_EX = 36,
};

constexpr uint16_t kZxMajorVersion = 3;
constexpr uint16_t kZxMinorVersion = 1;

// Hello kinds.
constexpr uint8_t kZxHelloNew = 1;
constexpr uint8_t kZxHelloResume = 5;

// Types 2 and 4 carry no flag bytes after the type.
constexpr bool zxTypeHasFlags(uint32_t type)
{
    return type != ZXM_CHANNEL && type != ZXM_TYPE_4;
}

// The kinds of types 17 (block) and 18 (unblock): the binding of the place's own member ends
// (type 17 only), its whispers, its pictures (the avatar).
constexpr uint8_t kZxBlockBinding = 0;
constexpr uint8_t kZxBlockWhispers = 1;
constexpr uint8_t kZxBlockPictures = 2;

// A session handler's answer to a hello it accepts; any other answer is a reason code.
constexpr uint32_t kZxHelloAccepted = 0;

// Reason codes the session gives besides the transport's.
constexpr uint32_t kZxReasonClosed = 0;
constexpr uint32_t kZxReasonBadVersion = 202;
constexpr uint32_t kZxReasonProtocolError = 222;
constexpr uint32_t kZxReasonBindingEnded = 220;
