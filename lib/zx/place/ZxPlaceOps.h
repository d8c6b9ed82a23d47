#pragma once
// Place operations: session message type 15 with the body u16 place handle (0 until the
// sending link writes its handle), u32 element id, u16 opcode, then the operation's fields.
// The builders below make the operations the client sends.

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxAttribute;
class ZxElement;
class ZxGroupInfo;
class ZxLocator;
class ZxMemberInfo;
class ZxMemberKey;
class ZxOutMsg;

enum ZxPlaceOpcode : uint16_t
{
    ZXOP_OPEN = 0,
    ZXOP_NAVIGATE = 1,
    ZXOP_TOUR_FAILED = 2,
    ZXOP_ENTERED = 3,
    ZXOP_ADD = 4,
    ZXOP_REMOVE = 5,
    ZXOP_MOVE = 6,
    ZXOP_MOVE_SEAT = 7,
    ZXOP_ENTER = 8,
    ZXOP_MOVE_REFUSED = 9,
    ZXOP_CREATE_GROUP = 10,
    ZXOP_CREATE_REFUSED = 11,
    ZXOP_TAKE_OWNER = 12,
    ZXOP_DROP_OWNER = 13,
    ZXOP_NOTICE = 14,
    ZXOP_JOIN = 15,
    ZXOP_LEAVE = 16,
    ZXOP_SAY = 17,
    ZXOP_ALERT = 18,
    ZXOP_SET_ATTRIBUTE = 19,
    ZXOP_REMOVE_ATTRIBUTE = 20,
    ZXOP_DETAILS = 21,
    ZXOP_PICTURE = 22,
    ZXOP_IDENTITY = 23,
    ZXOP_FLAGS = 24,
    ZXOP_POSITION = 25,
    ZXOP_RETURN = 26,
    ZXOP_VALUE = 27,
    ZXOP_INVITE = 28,
    ZXOP_INVITE_REPLY = 29,
    ZXOP_MEMBER_LIST = 30,
    ZXOP_INVITE_RESULT = 31,
};

// The body header: u16 0, u32 element id, u16 opcode. m must be a fresh ZXM_PLACE_OP message.
void beginOperation(ZxOutMsg& m, uint32_t elementId, uint16_t opcode);

void buildOpen(ZxOutMsg& m, uint32_t memberId, uint16_t handle, const std::string& url,
               const ZxLocator* locator, const ZxLocator& replica, const std::string& extra);
void buildNavigate(ZxOutMsg& m, uint32_t elementId, const std::string& url, const ZxLocator* position,
                   const ZxLocator& replica, const std::string& extra);
// describe: an element whose type word and record follow (has-record 1), or null.
void buildMove(ZxOutMsg& m, uint32_t elementId, uint32_t containerId, const ZxLocator& locator, uint16_t tag,
               const ZxElement* describe);
void buildMoveSeat(ZxOutMsg& m, uint32_t elementId, uint32_t containerId, uint16_t seat, uint16_t tag);
void buildEnter(ZxOutMsg& m, uint32_t elementId, uint32_t containerId, uint16_t tag);
void buildCreateGroupWithPartner(ZxOutMsg& m, uint32_t elementId, const ZxGroupInfo& info, bool full,
                                 uint32_t type, uint32_t containerId, uint16_t tag, uint32_t partnerId);
void buildCreateGroupAt(ZxOutMsg& m, uint32_t elementId, const ZxGroupInfo& info, bool full, uint32_t type,
                        uint32_t containerId, uint16_t tag, const ZxLocator& locator);
void buildJoin(ZxOutMsg& m, uint32_t elementId, uint32_t targetId);
void buildLeave(ZxOutMsg& m, uint32_t elementId);
void buildSay(ZxOutMsg& m, uint32_t elementId, uint32_t targetId, uint16_t kind, const std::string& text,
              const TmblBuffer& data);
void buildAlert(ZxOutMsg& m, uint32_t elementId, uint32_t targetId);
void buildSetAttribute(ZxOutMsg& m, uint32_t elementId, const ZxAttribute& attribute, bool full);
void buildRemoveAttribute(ZxOutMsg& m, uint32_t elementId, uint16_t key);
// The blob only when one is given.
void buildDetails(ZxOutMsg& m, uint32_t elementId, uint16_t kind, const TmblBuffer* data);
// u8 kind, u8 has-data, then the blob when given.
void buildPicture(ZxOutMsg& m, uint32_t elementId, uint8_t kind, const TmblBuffer* data);
void buildIdentity(ZxOutMsg& m, uint32_t elementId, const ZxMemberInfo& info);
void buildPosition(ZxOutMsg& m, uint32_t elementId, uint32_t groupId, const ZxLocator& locator);
// The id only when non-zero.
void buildReturn(ZxOutMsg& m, uint32_t elementId, uint32_t containerId);
void buildInvite(ZxOutMsg& m, uint32_t elementId, uint16_t a, uint32_t b, const ZxMemberKey& key,
                 const uint16_t* extra);
void buildInviteReply(ZxOutMsg& m, uint32_t elementId, uint16_t a, uint32_t b, const ZxMemberKey& key,
                      const uint16_t* extra);
