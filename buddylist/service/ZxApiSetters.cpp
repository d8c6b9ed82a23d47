/*
 * Lets the front end choose which function is called for each session event. Each setter writes
 * one slot of the callback table in the shared ZxApiCallbackSession, so setters can be called in
 * any order and do not affect each other. A slot holds a single pointer: a second call replaces
 * the first function instead of adding to it.
 */
#include "buddylist/service/ZxApi.h"

#include "buddylist/service/ZxApiCallbackSession.h"

// The setters store the pointer in the table; null clears the slot.
void zxApiSetConnectionLost(zxapi::ConnectionLostFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.connectionLost = fn;
}

void zxApiSetDisconnected(zxapi::DisconnectedFn fn)
{
    // ZxApiPlace does not raise this event for a connection that ends while a sign-on is waiting;
    // that caller gets the reason as its result.
    ZxApiCallbackSession::Instance().callbacks.disconnected = fn;
}

void zxApiSetAttributeRemoved(zxapi::AttributeFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.attributeRemoved = fn;
}

// Has the same function type as the removal setter, so the compiler cannot tell if the two are
// swapped. The same holds for the owner, group gone and element left, and service up and down
// pairs.
void zxApiSetAttributeSet(zxapi::AttributeFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.attributeSet = fn;
}

void zxApiSetNavigated(zxapi::NavigatedFn fn)
{
    // Not raised when the own member arrives inside a group it does not own, though a waiting
    // entry call still completes.
    ZxApiCallbackSession::Instance().callbacks.navigated = fn;
}

void zxApiSetMemberInGroup(zxapi::MemberInGroupFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.memberInGroup = fn;
}

void zxApiSetMemberLeftGroup(zxapi::MemberLeftGroupFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.memberLeftGroup = fn;
}

void zxApiSetOwnerSet(zxapi::OwnerFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.ownerSet = fn;
}

void zxApiSetOwnerCleared(zxapi::OwnerFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.ownerCleared = fn;
}

void zxApiSetGroupJoined(zxapi::GroupJoinedFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.groupJoined = fn;
}

void zxApiSetGroupGone(zxapi::ElementGoneFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.groupGone = fn;
}

void zxApiSetOwnPointer(zxapi::OwnPointerFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.ownPointer = fn;
}

void zxApiSetMemberIdentity(zxapi::MemberIdentityFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.memberIdentity = fn;
}

void zxApiSetElementAddedAt(zxapi::ElementAddedAtFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.elementAddedAt = fn;
}

void zxApiSetElementLeft(zxapi::ElementGoneFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.elementLeft = fn;
}

void zxApiSetMemberKind(zxapi::MemberKindFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.memberKind = fn;
}

void zxApiSetElementMoved(zxapi::ElementMovedFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.elementMoved = fn;
}

void zxApiSetOwnLink(zxapi::OwnLinkFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.ownLink = fn;
}

void zxApiSetBroadcast(zxapi::BroadcastFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.broadcast = fn;
}

void zxApiSetMemberLinked(zxapi::MemberLinkedFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.memberLinked = fn;
}

void zxApiSetMemberUnlinked(zxapi::MemberUnlinkedFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.memberUnlinked = fn;
}

void zxApiSetMessage(zxapi::MessageFn fn)
{
    // Serves private and public texts alike: for a private one the target is the own member's id
    // and the kind is 5, for a public one the target is the place's id.
    ZxApiCallbackSession::Instance().callbacks.message = fn;
}

void zxApiSetRequestDone(zxapi::RequestDoneFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.requestDone = fn;
}

void zxApiSetServiceUp(zxapi::ServiceFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.serviceUp = fn;
}

void zxApiSetServiceDown(zxapi::ServiceFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.serviceDown = fn;
}

void zxApiSetMemberServiceData(zxapi::MemberServiceDataFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.memberServiceData = fn;
}

void zxApiSetServiceData(zxapi::ServiceDataFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.serviceData = fn;
}

void zxApiSetNotice(zxapi::NoticeFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.notice = fn;
}

void zxApiSetListingEntry(zxapi::ListingEntryFn fn)
{
    // The function must expect a closing call with id 0, an empty name and depth -1, which also
    // comes when the list is empty.
    ZxApiCallbackSession::Instance().callbacks.listingEntry = fn;
}

void zxApiSetListEntry(zxapi::ListEntryFn fn)
{
    ZxApiCallbackSession::Instance().callbacks.listEntry = fn;
}

void zxApiSetListStart(zxapi::ListStartFn fn)
{
    // Comes before the entries of its list, and alone if the list is empty.
    ZxApiCallbackSession::Instance().callbacks.listStart = fn;
}

void zxApiSetLocateResult(zxapi::LocateResultFn fn)
{
    // Called once per match, or once with count 0 when there is none.
    ZxApiCallbackSession::Instance().callbacks.locateResult = fn;
}
