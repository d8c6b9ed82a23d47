#pragma once
// Bodies of the session messages (types 0-36): the writers of what this end sends, and the
// readers of the leading fields that the library reads before it hands a message on. Each
// reader answers false at the first field that is missing, over its limit or out of range.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxBroadcastData.h"

#include <cstdint>
#include <string>
#include <string_view>

class ZxInMsg;
class ZxOutMsg;

namespace ZxMsg {

// ---- writers (the message's type is given when it is made) ----

// ZXM_HELLO kind 1: u16 3, u16 1, u8 1, u8 safe-connection flag.
void writeHello(ZxOutMsg& m, bool safeConnection);
// ZXM_HELLO kind 5: u16 3, u16 1, u8 5, u32 session key, u32 messages received so far.
void writeHelloResume(ZxOutMsg& m, uint32_t key, uint32_t received);
// ZXM_ERROR: u16 code.
void writeError(ZxOutMsg& m, uint16_t code);
// ZXM_ACK: u32 count of messages received.
void writeAck(ZxOutMsg& m, uint32_t count);
// ZXM_WHISPER: u32 id, string text, blob data, u32 target member id.
void writeWhisper(ZxOutMsg& m, uint32_t id, std::string_view text, const TmblBuffer& data, uint32_t target);
// ZXM_BROADCAST: u32 id, the broadcast record, then a bool only when the caller passes one.
void writeBroadcast(ZxOutMsg& m, uint32_t id, const ZxBroadcastData& data, const bool* flag);
// ZXM_TYPE_10: u32, u32, u32, string, bool, bool.
void writeType10(ZxOutMsg& m, uint32_t id, uint32_t a, uint32_t b, std::string_view text, bool c, bool d);
// ZXM_PLACE_ENTER: u16 place handle, member key (string name, u8 network), u16 type word, blob.
void writePlaceEnter(ZxOutMsg& m, uint16_t handle, std::string_view name, uint8_t network, uint32_t typeWord,
                     const TmblBuffer& data);
// ZXM_PLACE_LEAVE: u16 place handle, u32 own id, u16 reason.
void writePlaceLeave(ZxOutMsg& m, uint16_t handle, uint32_t id, uint16_t reason);
// ZXM_TYPE_19: u32 id, u32, bool present, blob only when present.
void writeType19(ZxOutMsg& m, uint32_t id, uint32_t a, const TmblBuffer* data);
// ZXM_TYPE_21: u32 id, u32, u32, u16, u32, u32.
void writeType21(ZxOutMsg& m, uint32_t id, uint32_t a, uint32_t b, uint16_t c, uint32_t d, uint32_t e);
// ZXM_URL: u32 id, string, string.
void writeUrl(ZxOutMsg& m, uint32_t id, std::string_view first, std::string_view second);
// ZXM_TYPE_24: u32 id, u32.
void writeType24(ZxOutMsg& m, uint32_t id, uint32_t a);
// ZXM_TYPE_25: u32 id, u32, u32, bool; the message is marked ignorable.
void writeType25(ZxOutMsg& m, uint32_t id, uint32_t a, uint32_t b, bool c);
// ZXM_SERVICE_REQUEST: u32 id, u32 value, u16 kind, string, blob, u32 service id.
void writeServiceRequest(ZxOutMsg& m, uint32_t id, uint32_t value, uint16_t kind, std::string_view text,
                         const TmblBuffer& data, uint32_t serviceId);

// ---- readers of the leading fields ----

struct Hello // kZxMsgErrHello
{
    uint16_t major = 0;
    uint16_t minor = 0;
    bool read(ZxInMsg& m);
};

struct Error // code kZxSessionErrErrorCode; details of a 222 kZxSessionErrErrorDetails
{
    uint16_t code = 0;
    uint8_t module = 0;
    uint8_t errorCode = 0;
    TmblBuffer bytes;
    uint32_t offset = 0;
    bool read(ZxInMsg& m);
    bool readDetails(ZxInMsg& m);
};

struct OpenChannel // kZxSessionErrOpenFields
{
    uint32_t id = 0;
    std::string name;
    bool read(ZxInMsg& m);
};

struct OpenChannelEx // kZxSessionErrOpenExFields
{
    uint32_t create = 0;
    uint32_t id = 0;
    std::string name;
    uint32_t extra = 0;
    bool read(ZxInMsg& m);
};

struct Ack // kZxSessionErrAckCount
{
    uint32_t count = 0;
    bool read(ZxInMsg& m);
};

struct Whisper // kZxMsgErrWhisper: member id non-zero
{
    uint32_t memberId = 0;
    std::string text;
    TmblBuffer data;
    bool read(ZxInMsg& m);
};

struct Broadcast // kZxMsgErrBroadcast
{
    uint32_t memberId = 0;
    ZxBroadcastData data;
    bool read(ZxInMsg& m);
};

// Types 10, 19 and 24 (kZxMsgErrType10, kZxMsgErrType19, kZxMsgErrType24): a non-zero
// member id and a u32.
struct IdValue
{
    uint32_t memberId = 0;
    uint32_t value = 0;
    bool read(ZxInMsg& m);
};

struct Type21 // kZxMsgErrType21
{
    uint32_t memberId = 0;
    uint32_t a = 0;
    uint32_t b = 0;
    uint16_t c = 0;
    uint32_t d = 0;
    bool read(ZxInMsg& m);
};

struct Type25 // kZxMsgErrType25
{
    uint32_t memberId = 0;
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    bool read(ZxInMsg& m);
};

struct ServiceRequest // kZxMsgErrServiceRequest
{
    uint32_t memberId = 0;
    uint32_t value = 0;
    uint16_t kind = 0;
    std::string text;
    TmblBuffer data;
    bool read(ZxInMsg& m);
};

struct ServiceReply // kZxMsgErrServiceReply
{
    uint32_t memberId = 0;
    uint32_t value = 0;
    uint16_t kind = 0;
    std::string text;
    TmblBuffer data;
    uint32_t serviceId = 0;
    bool read(ZxInMsg& m);
};

struct MemberType // kZxMsgErrMemberType: member id non-zero, a member type word
{
    uint32_t memberId = 0;
    uint32_t typeWord = 0;
    bool read(ZxInMsg& m);
};

struct PlaceLeave // kZxMsgErrPlaceLeave
{
    uint16_t handle = 0;
    uint32_t memberId = 0;
    uint16_t reason = 0;
    bool read(ZxInMsg& m);
};

} // namespace ZxMsg
