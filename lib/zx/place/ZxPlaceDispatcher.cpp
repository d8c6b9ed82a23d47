#include "lib/zx/place/ZxPlaceDispatcher.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/place/ZxDispatchContext.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberFlags.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxPlaceOps.h"
#include "lib/zx/place/ZxTypeWords.h"

#include <string>

namespace {

bool isMemberObject(const ZxElement* e)
{
    return e && e->isMember() && !e->asGroup();
}

ZxMember* asMember(ZxElement* e)
{
    return isMemberObject(e) ? static_cast<ZxMember*>(e) : nullptr;
}

uint32_t fail(uint8_t code)
{
    return protocolError(3, code);
}

// u8 has-locator, then the locator when it is 1.
bool readOptionalLocator(ZxInMsg& m, ZxLocator& locator, bool& present)
{
    uint8_t has;
    if (!m.readU8(has))
        return false;
    present = has == 1;
    return !present || locator.read(m);
}

class Dispatcher
{
public:
    Dispatcher(ZxPlace& place, ZxPlaceLink* link, ZxMember* member, ZxInMsg& m)
        : place(place), link(link), member(member), m(m)
    {
    }

    uint32_t run(uint32_t elementId, uint16_t opcode);

private:
    uint32_t apply(ZxElement* e, uint16_t opcode);
    uint32_t createGroup(ZxMember* e);

    ZxPlace& place;
    ZxPlaceLink* link;
    ZxMember* member;
    ZxInMsg& m;
};

uint32_t Dispatcher::run(uint32_t elementId, uint16_t opcode)
{
    if (member && !member->active()) {
        if (elementId == 0)
            return 1;
        return fail(72);
    }
    bool keep = true;
    ZxElement* e = place.lookupTarget(elementId, opcode, member, keep);
    if (!e)
        return keep ? 1 : 0;
    if (opcode >= 32) {
        if (m.ignorable())
            return 1;
        return fail(31);
    }
    return apply(e, opcode);
}

uint32_t Dispatcher::createGroup(ZxMember* e)
{
    ZxGroupInfo info;
    uint32_t type, groupId;
    uint16_t tag;
    uint8_t withPartner;
    if (!info.read(m) || !readTypeWord(m, type) || !(type & kZxGroupType) || !m.readU32(groupId, true) ||
        !m.readU16(tag, true) || !m.readU8(withPartner) || withPartner > 1)
        return fail(37);
    if (withPartner) {
        uint32_t partnerId;
        if (info.seatCount() != 2 || !m.readU32(partnerId, true))
            return fail(38);
        ZxElement* found = place.findById(partnerId);
        if (found && !isMemberObject(found))
            return fail(39);
        if (found == e)
            return fail(73);
        return place.onCreateGroupWithPartner(e, info, type, groupId, tag, asMember(found));
    }
    ZxLocator locator;
    if (info.seatCount() == 0 || !locator.read(m))
        return fail(40);
    return place.onCreateGroupAt(e, info, type, groupId, tag, locator);
}

uint32_t Dispatcher::apply(ZxElement* e, uint16_t opcode)
{
    ZxMember* em = asMember(e);
    switch (opcode) {
    case ZXOP_OPEN: {
        if (!member || e != member)
            return fail(9);
        uint16_t handle;
        std::string url, extra;
        ZxLocator locator, replica;
        bool hasLocator;
        if (!m.readU16(handle, true) || !m.readString(url) || !readOptionalLocator(m, locator, hasLocator) ||
            !replica.readReplica(m) || !m.readString(extra))
            return fail(42);
        if (link && link->channel && link->channel->findBindingByHandle(handle))
            return fail(42);
        if (link)
            link->handle = handle;
        return place.onOpen(member, url, link, hasLocator ? &locator : nullptr, replica, extra);
    }
    case ZXOP_NAVIGATE: {
        if (!e->isContainer())
            return fail(10);
        std::string url, extra;
        ZxLocator position, replica;
        bool hasPosition;
        if (!m.readString(url) || !readOptionalLocator(m, position, hasPosition) || !replica.readReplica(m) ||
            !m.readString(extra))
            return fail(43);
        return place.onNavigate(e, url, hasPosition ? &position : nullptr, replica, extra);
    }
    case ZXOP_TOUR_FAILED: {
        if (!member || e != member)
            return fail(11);
        uint16_t value;
        if (!m.readU16(value, true))
            return fail(44);
        return place.onTourFailed(value);
    }
    case ZXOP_ENTERED:
        if (e != place.myself())
            return fail(3);
        return place.onEntered();
    case ZXOP_ADD:
        return place.onAdd(e);
    case ZXOP_REMOVE: {
        std::string reason;
        if (!m.readString(reason))
            return fail(32);
        return place.onRemove(e, reason);
    }
    case ZXOP_MOVE: {
        uint32_t containerId;
        ZxLocator locator;
        uint16_t tag;
        if (!m.readU32(containerId, true) || !locator.read(m) || !m.readU16(tag, true))
            return fail(4);
        return place.onMove(e, containerId, locator, tag);
    }
    case ZXOP_MOVE_SEAT: {
        uint32_t containerId;
        uint16_t seat, tag;
        if (!m.readU32(containerId, true) || !m.readU16(seat, true) || !m.readU16(tag, true) || seat == 0 ||
            tag == 0)
            return fail(17);
        return place.onMoveSeat(e, containerId, seat, tag);
    }
    case ZXOP_ENTER: {
        uint32_t containerId;
        uint16_t tag;
        if (!m.readU32(containerId, true) || !m.readU16(tag, true) || tag == 0)
            return fail(19);
        return place.onEnter(e, containerId, tag);
    }
    case ZXOP_MOVE_REFUSED: {
        uint16_t code, tag;
        uint32_t containerId;
        if (!m.readU16(code, true) || !m.readU32(containerId, true) || !m.readU16(tag, true) || tag == 0)
            return fail(35);
        ZxElement* container = containerId ? place.findById(containerId) : nullptr;
        if (container && !container->isContainer())
            return fail(36);
        return place.onMoveRefused(e, code, container, tag);
    }
    case ZXOP_CREATE_GROUP:
        if (!em)
            return fail(7);
        return createGroup(em);
    case ZXOP_CREATE_REFUSED: {
        if (!em)
            return fail(8);
        uint16_t code, tag;
        uint32_t type;
        if (!m.readU16(code, true) || !readTypeWord(m, type) || !(type & kZxGroupType) ||
            !m.readU16(tag, true))
            return fail(41);
        return place.onCreateRefused(em, code, type, tag);
    }
    case ZXOP_TAKE_OWNER: {
        if (!em)
            return fail(14);
        uint32_t groupId;
        if (!m.readU32(groupId, true))
            return fail(45);
        ZxGroup* group = em->parent() && em->parent()->id() == groupId ? em->parent() : nullptr;
        if (group && (group->isList0() || group->isList1()))
            return fail(46);
        return place.onTakeOwner(em, group);
    }
    case ZXOP_DROP_OWNER: {
        if (!em)
            return fail(15);
        uint32_t groupId;
        if (!m.readU32(groupId, true))
            return fail(47);
        ZxElement* found = place.findById(groupId);
        if (found && (!found->isContainer() || !found->asGroup()))
            return fail(48);
        return place.onDropOwner(em, found ? found->asGroup() : nullptr);
    }
    case ZXOP_NOTICE: {
        if (!em)
            return fail(16);
        uint16_t value;
        if (!m.readU16(value, true))
            return fail(49);
        return place.onNotice(em, value);
    }
    case ZXOP_JOIN: {
        if (!em)
            return fail(12);
        uint32_t targetId;
        if (!m.readU32(targetId, true))
            return fail(50);
        return place.onJoin(em, place.findById(targetId));
    }
    case ZXOP_LEAVE:
        if (!em)
            return fail(13);
        return place.onLeave(em);
    case ZXOP_SAY: {
        if (!em)
            return fail(24);
        uint32_t targetId;
        uint16_t kind;
        std::string text;
        TmblBuffer data;
        if (!m.readU32(targetId, true) || !m.readU16(kind, true) || !m.readString(text) ||
            !m.readBlob(data, false))
            return fail(58);
        return place.onSay(em, place.findById(targetId), kind, text, data);
    }
    case ZXOP_ALERT: {
        if (!em)
            return fail(18);
        uint32_t targetId;
        if (!m.readU32(targetId, true))
            return fail(52);
        ZxElement* target = place.findById(targetId);
        if (target && !isMemberObject(target))
            return fail(53);
        return place.onAlert(em, target);
    }
    case ZXOP_SET_ATTRIBUTE:
        return place.onSetAttribute(e);
    case ZXOP_REMOVE_ATTRIBUTE:
        return place.onRemoveAttribute(e);
    case ZXOP_DETAILS: {
        uint16_t kind;
        if (!m.readU16(kind, true))
            return fail(33);
        return place.onDetails(e, kind);
    }
    case ZXOP_PICTURE: {
        if (!em)
            return fail(20);
        uint8_t kind;
        uint32_t hasData;
        if (!m.readU8(kind) || !m.readBool(hasData))
            return fail(54);
        em->info()->setPictureKind(kind);
        return place.onPicture(em, hasData != 0);
    }
    case ZXOP_IDENTITY: {
        if (!em)
            return fail(30);
        std::string realName, location, email;
        if (!m.readString(realName) || !m.readString(location) || !m.readString(email))
            return fail(67);
        return place.onIdentity(em, realName, location, email);
    }
    case ZXOP_FLAGS: {
        if (!em)
            return fail(61);
        ZxMemberFlags flags;
        if (!flags.read(m))
            return fail(62);
        return place.onFlags(em, flags);
    }
    case ZXOP_POSITION: {
        if (!em)
            return fail(63);
        uint32_t groupId;
        ZxLocator locator;
        if (!m.readU32(groupId, true) || !locator.read(m))
            return fail(64);
        ZxElement* found = place.findById(groupId);
        if (found && (!found->isGroup() || !found->asGroup()))
            return fail(64);
        return place.onPosition(em, found ? found->asGroup() : nullptr, locator);
    }
    case ZXOP_RETURN:
        if (!em)
            return fail(65);
        return place.onReturn(em);
    case ZXOP_VALUE:
        if (!em)
            return fail(66);
        return place.onValue(em);
    case ZXOP_INVITE:
    case ZXOP_INVITE_REPLY: {
        bool invite = opcode == ZXOP_INVITE;
        if (!em)
            return fail(invite ? 68 : 69);
        uint16_t a;
        uint32_t b;
        ZxMemberKey key;
        if (!m.readU16(a, true) || !m.readU32(b, true) || !key.read(m, false) ||
            (invite && key.name().empty()))
            return fail(invite ? 34 : 5);
        return invite ? place.onInvite(em, a, b, key) : place.onInviteReply(em, a, b, key);
    }
    case ZXOP_MEMBER_LIST:
    case ZXOP_INVITE_RESULT: {
        bool list = opcode == ZXOP_MEMBER_LIST;
        if (!em)
            return fail(list ? 70 : 71);
        uint16_t a;
        uint32_t b;
        if (!m.readU16(a, true) || !m.readU32(b, true))
            return fail(list ? 51 : 60);
        return list ? place.onMemberList(em, a, b) : place.onInviteResult(em, a, b);
    }
    default:
        return fail(31);
    }
}

} // namespace

bool dispatchOperation(ZxPlace& place, ZxPlaceLink* link, ZxMember* member, ZxInMsg& message, uint8_t& module,
                       uint8_t& code)
{
    // The outer dispatch's error record stays as it was.
    ZxErrorPair outer = zxLastProtocolError();
    zxClearProtocolError();
    uint32_t elementId;
    uint16_t opcode;
    uint32_t result;
    if (!message.readU32(elementId, true) || !message.readU16(opcode, true)) {
        result = protocolError(3, 59);
    } else {
        ZxDispatchContext context(&place, link, &message);
        result = Dispatcher(place, link, member, message).run(elementId, opcode);
    }
    ZxErrorPair pair = zxLastProtocolError();
    zxClearProtocolError();
    if (outer.any())
        protocolError(outer.module, outer.code);
    module = result ? 0 : pair.module;
    code = result ? 0 : pair.code;
    return result != 0;
}
