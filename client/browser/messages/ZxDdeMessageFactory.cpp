// The catalogue: the class of every type code of the service table.

#include "client/browser/messages/ZxChatMsgs.h"
#include "client/browser/messages/ZxDdeMessage.h"
#include "client/browser/messages/ZxGameMsgs.h"
#include "client/browser/messages/ZxGroupMsgs.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxMovementMsgs.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/browser/messages/ZxVersionMsg.h"

#include <new>

// Turns a type code into a new, empty message object, which the caller owns and deletes. One
// switch holds the whole mapping. The form goes only to the constructors that take one; the other
// classes settle their form themselves, so the argument has no effect on them. Nothing is decoded
// here: the caller fills the fields or calls decode afterwards. A new message type needs its own
// case, or its code falls to the default and gives null.
ZxDdeMessage* ZxDdeMessage::create(int32_t typeCode, int32_t form)
{
    switch (typeCode) {
    case kZxDdeConnectCommunity:
        // The nothrow new turns a failed allocation of the object into null, the same result as an
        // unknown code, so one null check by the caller covers both.
        return new (std::nothrow) ZxConnectCommunityMsg(form);
    case kZxDdeNavigate:
        return new (std::nothrow) ZxNavigateMsg();
    case kZxDdeDisconnectCommunity:
        return new (std::nothrow) ZxDisconnectCommunityMsg();
    case kZxDdePlaceInfo:
        return new (std::nothrow) ZxPlaceInfoMsg();
    case kZxDdeQueryPlaces:
        return new (std::nothrow) ZxQueryPlacesMsg(form);
    case kZxDdeEnterRoom:
        return new (std::nothrow) ZxEnterRoomMsg(form);
    case kZxDdeLeaveRoom:
        return new (std::nothrow) ZxLeaveRoomMsg(form);
    case kZxDdeMove:
        return new (std::nothrow) ZxMoveMsg();
    case kZxDdeMoveError:
        return new (std::nothrow) ZxMoveErrorMsg();
    case kZxDdeSay:
        return new (std::nothrow) ZxSayMsg(form);
    case kZxDdeSend:
        return new (std::nothrow) ZxSendMsg(form);
    case kZxDdeAlert:
        return new (std::nothrow) ZxAlertMsg(form);
    case kZxDdeStart1on1:
        return new (std::nothrow) ZxStart1on1Msg(form);
    case kZxDdeBreak1on1:
        return new (std::nothrow) ZxBreak1on1Msg(form);
    case kZxDdeStartGroup:
        return new (std::nothrow) ZxStartGroupMsg(form);
    case kZxDdeBreakGroup:
        return new (std::nothrow) ZxBreakGroupMsg(form);
    case kZxDdeJoinGroup:
        return new (std::nothrow) ZxJoinGroupMsg(form);
    case kZxDdeLeaveGroup:
        // The form must be passed on: this class also has a default constructor, which would
        // compile here but always give the service form.
        return new (std::nothrow) ZxLeaveGroupMsg(form);
    case kZxDdeGroupError:
        return new (std::nothrow) ZxGroupErrorMsg();
    case kZxDdeMyPosition:
        return new (std::nothrow) ZxMyPositionMsg();
    case kZxDdeMyInfo:
        return new (std::nothrow) ZxMyInfoMsg(form);
    case kZxDdeSetPresenceIdentity:
        // The class sets the client form itself, and its walk never asks for the layout, so its
        // fields are the same whichever form was requested.
        return new (std::nothrow) ZxSetPresenceIdentityMsg();
    case kZxDdeSetPresenceFace:
        return new (std::nothrow) ZxSetPresenceFaceMsg();
    case kZxDdePresenceInfo:
        return new (std::nothrow) ZxPresenceInfoMsg();
    case kZxDdeGroupInfo:
        return new (std::nothrow) ZxGroupInfoMsg();
    case kZxDdeIdInfo:
        return new (std::nothrow) ZxIdInfoMsg();
    case kZxDdeVersion:
        return new (std::nothrow) ZxVersionMsg();
    case kZxDdeGameHandle:
        return new (std::nothrow) ZxGameHandleMsg();
    case kZxDdeGameSlots:
        return new (std::nothrow) ZxGameSlotsMsg();
    case kZxDdeGameState:
        return new (std::nothrow) ZxGameStateMsg();
    default:
        return nullptr;
    }
}
