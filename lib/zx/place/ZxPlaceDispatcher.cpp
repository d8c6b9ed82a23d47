/*
 * Decodes one place operation from a message and passes it to the matching virtual of ZxPlace.
 * dispatchOperation() reads the element id and opcode, opens a dispatch context and lets a
 * short-lived Dispatcher find the element, read the operation's leading fields in wire order and
 * check them. Fields not read here stay in the message for the place to read through the context.
 * Errors travel through a shared last-error record, which is saved, cleared and put back around
 * each operation so that one dispatch can run inside another.
 */
#include "lib/zx/place/ZxPlaceDispatcher.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/place/ZxDispatchContext.h"
#include "lib/zx/place/ZxDispatchErrors.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberFlags.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxPlaceOps.h"
#include "lib/zx/place/ZxTypeWords.h"

#include <string>

namespace {

// Being a member is not enough: an element that also answers asGroup() is turned away, so a caller
// can rely on a plain member.
bool isMemberObject(const ZxElement* e)
{
    return e && e->isMember() && !e->asGroup();
}

// Null stands both for no element and for one of the wrong sort; callers that must tell them apart
// test isMemberObject() first.
ZxMember* asMember(ZxElement* e)
{
    return isMemberObject(e) ? static_cast<ZxMember*>(e) : nullptr;
}

// u8 has-locator, then the locator when it is 1.
bool readOptionalLocator(ZxInMsg& m, ZxLocator& locator, bool& present)
{
    // Any value other than 1 counts as absent: with 0 or 2 no locator bytes are read, and the next
    // field follows directly.
    uint8_t has;
    if (!m.readU8(has))
        return false;
    present = has == 1;
    return !present || locator.read(m);
}

// Serves a single operation. It holds references to the place and the message, so both must
// outlive it, and the fields are read from the message's current position.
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
    // May be null; the open operation then still reads the handle but stores it nowhere.
    ZxPlaceLink* link;
    // The member whose link brought the message, or null; open and tour-failed are accepted only
    // when they address this member.
    ZxMember* member;
    ZxInMsg& m;
};

// The checks run in a fixed order: inactive link member, target lookup, opcode range, then the
// operation itself. A missing target therefore settles the result before an unknown opcode is
// looked at.
uint32_t Dispatcher::run(uint32_t elementId, uint16_t opcode)
{
    if (member && !member->active()) {
        // For an inactive member, operations on element 0 are passed over without reading their
        // fields; those on other ids are errors.
        if (elementId == 0)
            return kZxHandled;
        return protocolError(kZxOpErrInactiveMember);
    }
    // Starts as true, so a null target counts as handled unless lookupTarget() sets it to false.
    bool keep = true;
    ZxElement* e = place.lookupTarget(elementId, opcode, member, keep);
    if (!e)
        return keep ? kZxHandled : kZxNotHandled;
    // Opcodes past the last known one are skipped if the message is marked ignorable. Unknown
    // values inside the range reach the default case of apply(), which does not look at that mark.
    if (opcode > ZXOP_INVITE_RESULT) {
        if (m.ignorable())
            return kZxHandled;
        return protocolError(kZxOpErrUnknownOpcode);
    }
    return apply(e, opcode);
}

// Reads the part common to both forms, then either a partner id or a locator, as the withPartner
// byte says. Unlike the has-locator byte, this one must be 0 or 1: a 2 is an error.
uint32_t Dispatcher::createGroup(ZxMember* e)
{
    ZxGroupInfo info;
    uint32_t type, groupId;
    uint16_t tag;
    uint8_t withPartner;
    if (!info.read(m) || !readTypeWord(m, type) || !(type & kZxGroupType) || !m.readU32(groupId) ||
        !m.readU16(tag) || !m.readU8(withPartner) || withPartner > 1)
        return protocolError(kZxOpErrCreateGroupFields);
    if (withPartner) {
        uint32_t partnerId;
        // The partner form demands exactly 2 seats; the locator form below takes any count but 0.
        if (info.seatCount() != 2 || !m.readU32(partnerId))
            return protocolError(kZxOpErrPartnerFields);
        // An unknown partner id is not an error: found is null, passes both tests and reaches the
        // place as a null partner. An element that exists must be a plain member other than e.
        ZxElement* found = place.findById(partnerId);
        if (found && !isMemberObject(found))
            return protocolError(kZxOpErrPartnerNotMember);
        if (found == e)
            return protocolError(kZxOpErrPartnerIsElement);
        return place.onCreateGroupWithPartner(e, info, type, groupId, tag, asMember(found));
    }
    ZxLocator locator;
    if (info.seatCount() == 0 || !locator.read(m))
        return protocolError(kZxOpErrGroupLocator);
    return place.onCreateGroupAt(e, info, type, groupId, tag, locator);
}

// Each case reads its fields in wire order, and the || chains stop at the first failed read.
// Checks on the kind of element mostly come before the reads. Ids that match nothing are handed on
// as null, so the handlers must accept a null target, group or container.
uint32_t Dispatcher::apply(ZxElement* e, uint16_t opcode)
{
    // Null when the target is not a plain member; the cases that need one test it before reading
    // fields.
    ZxMember* em = asMember(e);
    switch (opcode) {
    case ZXOP_OPEN: {
        if (!member || e != member)
            return protocolError(kZxOpErrOpenNotLinkMember);
        uint16_t handle;
        std::string url, extra;
        ZxLocator locator, replica;
        bool hasLocator;
        if (!m.readU16(handle) || !m.readString(url) || !readOptionalLocator(m, locator, hasLocator) ||
            !replica.readReplica(m) || !m.readString(extra))
            return protocolError(kZxOpErrOpenFields);
        // A handle already bound on this channel is refused before link->handle is changed, so two
        // bindings cannot share it.
        if (link && link->channel && link->channel->findBindingByHandle(handle))
            return protocolError(kZxOpErrOpenFields);
        if (link)
            link->handle = handle;
        // The handler gets member rather than e; the test above has shown they are the same. The
        // locator is passed as null when the message had none.
        return place.onOpen(member, url, link, hasLocator ? &locator : nullptr, replica, extra);
    }
    case ZXOP_NAVIGATE: {
        if (!e->isContainer())
            return protocolError(kZxOpErrNavigateNotContainer);
        std::string url, extra;
        ZxLocator position, replica;
        bool hasPosition;
        if (!m.readString(url) || !readOptionalLocator(m, position, hasPosition) || !replica.readReplica(m) ||
            !m.readString(extra))
            return protocolError(kZxOpErrNavigateFields);
        return place.onNavigate(e, url, hasPosition ? &position : nullptr, replica, extra);
    }
    case ZXOP_TOUR_FAILED: {
        if (!member || e != member)
            return protocolError(kZxOpErrTourFailedNotLinkMember);
        uint16_t value;
        if (!m.readU16(value))
            return protocolError(kZxOpErrTourFailedFields);
        return place.onTourFailed(value);
    }
    case ZXOP_ENTERED:
        // e is not null here, so this also fails when the place has no local member yet.
        if (e != place.myself())
            return protocolError(kZxOpErrEnteredNotMyself);
        return place.onEntered();
    case ZXOP_ADD:
        // Nothing is read here: the fields that follow are left for onAdd() to take from the
        // message.
        return place.onAdd(e);
    case ZXOP_REMOVE: {
        std::string reason;
        if (!m.readString(reason))
            return protocolError(kZxOpErrRemoveFields);
        return place.onRemove(e, reason);
    }
    case ZXOP_MOVE: {
        uint32_t containerId;
        ZxLocator locator;
        uint16_t tag;
        // Tag 0 is let through for this operation, while the seat move, enter and move-refused
        // cases reject it.
        if (!m.readU32(containerId) || !locator.read(m) || !m.readU16(tag))
            return protocolError(kZxOpErrMoveFields);
        // The container goes on as a bare id, so finding it, or coping with an unknown one, is up
        // to the place.
        return place.onMove(e, containerId, locator, tag);
    }
    case ZXOP_MOVE_SEAT: {
        uint32_t containerId;
        uint16_t seat, tag;
        // Seats count from 1 here: seat 0 is an error, as is tag 0.
        if (!m.readU32(containerId) || !m.readU16(seat) || !m.readU16(tag) || seat == 0 || tag == 0)
            return protocolError(kZxOpErrMoveSeatFields);
        return place.onMoveSeat(e, containerId, seat, tag);
    }
    case ZXOP_ENTER: {
        uint32_t containerId;
        uint16_t tag;
        if (!m.readU32(containerId) || !m.readU16(tag) || tag == 0)
            return protocolError(kZxOpErrEnterFields);
        return place.onEnter(e, containerId, tag);
    }
    case ZXOP_MOVE_REFUSED: {
        uint16_t code, tag;
        uint32_t containerId;
        if (!m.readU16(code) || !m.readU32(containerId) || !m.readU16(tag) || tag == 0)
            return protocolError(kZxOpErrMoveRefusedFields);
        // Id 0 means no container and is not looked up. A non-zero id that matches nothing gives
        // null as well, so the handler sees the two cases alike.
        ZxElement* container = containerId ? place.findById(containerId) : nullptr;
        if (container && !container->isContainer())
            return protocolError(kZxOpErrMoveRefusedNotContainer);
        return place.onMoveRefused(e, code, container, tag);
    }
    case ZXOP_CREATE_GROUP:
        if (!em)
            return protocolError(kZxOpErrCreateGroupNotMember);
        return createGroup(em);
    case ZXOP_CREATE_REFUSED: {
        if (!em)
            return protocolError(kZxOpErrCreateRefusedNotMember);
        uint16_t code, tag;
        uint32_t type;
        // The type must carry the group bit, as in the create operation it answers.
        if (!m.readU16(code) || !readTypeWord(m, type) || !(type & kZxGroupType) || !m.readU16(tag))
            return protocolError(kZxOpErrCreateRefusedFields);
        return place.onCreateRefused(em, code, type, tag);
    }
    case ZXOP_TAKE_OWNER: {
        if (!em)
            return protocolError(kZxOpErrTakeOwnerNotMember);
        uint32_t groupId;
        if (!m.readU32(groupId))
            return protocolError(kZxOpErrTakeOwnerFields);
        // Only the member's own parent can match. If the member sits in group 12 and the message
        // says 15, group is null even though 15 may exist elsewhere.
        ZxGroup* group = em->parent() && em->parent()->id() == groupId ? em->parent() : nullptr;
        if (group && (group->isList0() || group->isList1()))
            return protocolError(kZxOpErrTakeOwnerContainer);
        return place.onTakeOwner(em, group);
    }
    case ZXOP_DROP_OWNER: {
        if (!em)
            return protocolError(kZxOpErrDropOwnerNotMember);
        uint32_t groupId;
        if (!m.readU32(groupId))
            return protocolError(kZxOpErrDropOwnerFields);
        // Searches the whole place, not just the member's parent, so a group the member is no
        // longer in can still be named.
        ZxElement* found = place.findById(groupId);
        if (found && (!found->isContainer() || !found->asGroup()))
            return protocolError(kZxOpErrDropOwnerNotGroup);
        return place.onDropOwner(em, found ? found->asGroup() : nullptr);
    }
    case ZXOP_NOTICE: {
        if (!em)
            return protocolError(kZxOpErrNoticeNotMember);
        uint16_t value;
        if (!m.readU16(value))
            return protocolError(kZxOpErrNoticeFields);
        return place.onNotice(em, value);
    }
    case ZXOP_JOIN: {
        if (!em)
            return protocolError(kZxOpErrJoinNotMember);
        uint32_t targetId;
        if (!m.readU32(targetId))
            return protocolError(kZxOpErrJoinFields);
        // The target may be any sort of element, or null when the id is unknown.
        return place.onJoin(em, place.findById(targetId));
    }
    case ZXOP_LEAVE:
        if (!em)
            return protocolError(kZxOpErrLeaveNotMember);
        return place.onLeave(em);
    case ZXOP_SAY: {
        if (!em)
            return protocolError(kZxOpErrSayNotMember);
        uint32_t targetId;
        uint16_t kind;
        std::string text;
        TmblBuffer data;
        // The blob is read without copying, and data ends with this case, so onSay() must copy
        // whatever it wants to keep.
        if (!m.readU32(targetId) || !m.readU16(kind) || !m.readString(text) ||
            !m.readBlob(data, /*copy=*/false))
            return protocolError(kZxOpErrSayFields);
        return place.onSay(em, place.findById(targetId), kind, text, data);
    }
    case ZXOP_ALERT: {
        if (!em)
            return protocolError(kZxOpErrAlertNotMember);
        uint32_t targetId;
        if (!m.readU32(targetId))
            return protocolError(kZxOpErrAlertFields);
        ZxElement* target = place.findById(targetId);
        // An unknown id passes as null; only an element that exists and is not a plain member is
        // an error.
        if (target && !isMemberObject(target))
            return protocolError(kZxOpErrAlertTargetNotMember);
        return place.onAlert(em, target);
    }
    case ZXOP_SET_ATTRIBUTE:
        return place.onSetAttribute(e);
    case ZXOP_REMOVE_ATTRIBUTE:
        return place.onRemoveAttribute(e);
    case ZXOP_DETAILS: {
        uint16_t kind;
        if (!m.readU16(kind))
            return protocolError(kZxOpErrDetailsFields);
        return place.onDetails(e, kind);
    }
    case ZXOP_PICTURE: {
        if (!em)
            return protocolError(kZxOpErrPictureNotMember);
        uint8_t kind;
        uint32_t hasData;
        if (!m.readU8(kind) || !m.readBool(hasData))
            return protocolError(kZxOpErrPictureFields);
        // The kind is stored before onPicture() runs, so the handler already finds the new value
        // in the info. hasData tells it whether picture data follows.
        em->info()->setPictureKind(kind);
        return place.onPicture(em, hasData != 0);
    }
    case ZXOP_IDENTITY: {
        if (!em)
            return protocolError(kZxOpErrIdentityNotMember);
        std::string realName, location, email;
        if (!m.readString(realName) || !m.readString(location) || !m.readString(email))
            return protocolError(kZxOpErrIdentityFields);
        return place.onIdentity(em, realName, location, email);
    }
    case ZXOP_FLAGS: {
        if (!em)
            return protocolError(kZxOpErrFlagsNotMember);
        ZxMemberFlags flags;
        // Read into a local, so the member's own flags stay as they are until onFlags() applies
        // the new ones.
        if (!flags.read(m))
            return protocolError(kZxOpErrFlagsFields);
        return place.onFlags(em, flags);
    }
    case ZXOP_POSITION: {
        if (!em)
            return protocolError(kZxOpErrPositionNotMember);
        uint32_t groupId;
        ZxLocator locator;
        if (!m.readU32(groupId) || !locator.read(m))
            return protocolError(kZxOpErrPositionFields);
        ZxElement* found = place.findById(groupId);
        // Both tests are needed because asGroup() supplies the pointer passed on below, and a null
        // there would look like an unknown id.
        if (found && (!found->isGroup() || !found->asGroup()))
            return protocolError(kZxOpErrPositionFields);
        return place.onPosition(em, found ? found->asGroup() : nullptr, locator);
    }
    case ZXOP_RETURN:
        if (!em)
            return protocolError(kZxOpErrReturnNotMember);
        return place.onReturn(em);
    case ZXOP_VALUE:
        if (!em)
            return protocolError(kZxOpErrValueNotMember);
        return place.onValue(em);
    // The two operations share one layout and differ only in error codes, handler and the test for
    // an empty name.
    case ZXOP_INVITE:
    case ZXOP_INVITE_REPLY: {
        bool invite = opcode == ZXOP_INVITE;
        if (!em)
            return protocolError(invite ? kZxOpErrInviteNotMember : kZxOpErrInviteReplyNotMember);
        uint16_t a;
        uint32_t b;
        ZxMemberKey key;
        // The name is kept as sent, with its capitals and spaces. An empty name is an error in an
        // invite but accepted in a reply.
        if (!m.readU16(a) || !m.readU32(b) || !key.read(m, /*normalise=*/false) ||
            (invite && key.name().empty()))
            return protocolError(invite ? kZxOpErrInviteFields : kZxOpErrInviteReplyFields);
        return invite ? place.onInvite(em, a, b, key) : place.onInviteReply(em, a, b, key);
    }
    case ZXOP_MEMBER_LIST:
    // Again one layout for two operations; the flag picks the error code and the handler.
    case ZXOP_INVITE_RESULT: {
        bool list = opcode == ZXOP_MEMBER_LIST;
        if (!em)
            return protocolError(list ? kZxOpErrMemberListNotMember : kZxOpErrInviteResultNotMember);
        uint16_t a;
        uint32_t b;
        if (!m.readU16(a) || !m.readU32(b))
            return protocolError(list ? kZxOpErrMemberListFields : kZxOpErrInviteResultFields);
        return list ? place.onMemberList(em, a, b) : place.onInviteResult(em, a, b);
    }
    default:
        return protocolError(kZxOpErrUnknownOpcode);
    }
}

} // namespace

// Returns whether the operation was handled. On failure module and code carry the recorded error;
// on success both are 0, even if an error was recorded on the way.
bool dispatchOperation(ZxPlace& place, ZxPlaceLink* link, ZxMember* member, ZxInMsg& message, uint8_t& module,
                       uint8_t& code)
{
    // The outer dispatch's error record stays as it was.
    ZxErrorPair outer = zxLastProtocolError();
    // Cleared first, so that the pair read after the run can only come from this operation.
    zxClearProtocolError();
    uint32_t elementId;
    uint16_t opcode;
    uint32_t result;
    if (!message.readU32(elementId) || !message.readU16(opcode)) {
        result = protocolError(kZxOpErrHeader);
    } else {
        // Handlers read their remaining fields through this context, so it must stay alive until
        // run() returns; the block ends it straight after.
        ZxDispatchContext context(&place, link, &message);
        result = Dispatcher(place, link, member, message).run(elementId, opcode);
    }
    // Taken before the record is cleared for the outer dispatch, as the next lines overwrite it.
    ZxErrorPair pair = zxLastProtocolError();
    zxClearProtocolError();
    if (outer.any())
        protocolError(outer);
    bool handled = result != kZxNotHandled;
    module = handled ? 0 : pair.module;
    code = handled ? 0 : pair.code;
    return handled;
}
