/*
 * Passes each room, group and text notice on to the automation owner, which Owner() looks up again
 * for every call. A notice that finds no owner is dropped, not held back for a later one. Members
 * and groups come in as references and go out as pointers to the same objects, so the owner never
 * gets a null element from here. The two forms of NotifySend and of NotifySay each meet in one
 * method that does the work.
 */
#include "client/app/avatarsites/ProgramElementNoticesSite.h"

#include "client/browser/automation/CAutomation.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/CoreNeighbours.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

// The cast gives null both when the application holds no owner and when the owner it holds is not
// a CAutomation, so callers need a single test. Do not keep the result in a member: the owner can
// come and go while this object lives.
CAutomation* ProgramElementNoticesSite::Owner() const
{
    // The core knows its owner by the core's interface; these advises are the program's owner's own.
    return dynamic_cast<CAutomation*>(m_app.Neighbours().automation);
}

// The flag is left unnamed because nothing here reads it; the overload for groups drops it in the
// same way.
void ProgramElementNoticesSite::NotifyEnterRoom(ZxMember& member, int)
{
    if (CAutomation* owner = Owner())
        owner->NotifyEnterRoom(&member);
}

void ProgramElementNoticesSite::NotifyEnterRoom(ZxGroup& group, int)
{
    if (CAutomation* owner = Owner())
        owner->NotifyEnterRoom(&group);
}

void ProgramElementNoticesSite::NotifyLeaveRoom(ZxMember& member)
{
    if (CAutomation* owner = Owner())
        owner->NotifyLeaveRoom(&member);
}

void ProgramElementNoticesSite::NotifyLeaveRoom(ZxGroup& group)
{
    if (CAutomation* owner = Owner())
        owner->NotifyLeaveRoom(&group);
}

// Carries the position alone, without a member, so the owner cannot tell from the arguments who
// moved.
void ProgramElementNoticesSite::NotifyMove(uint16_t x, uint16_t y)
{
    if (CAutomation* owner = Owner())
        owner->NotifyMove(x, y);
}

void ProgramElementNoticesSite::NotifyMoveError(const std::string& text)
{
    if (CAutomation* owner = Owner())
        owner->NotifyMoveError(text);
}

void ProgramElementNoticesSite::NotifyAlert(uint32_t senderId, const std::string& senderName)
{
    if (CAutomation* owner = Owner())
        owner->NotifyAlert(senderId, senderName);
}

// The starter goes first and the group second; the other advises that carry a member and a group
// keep this order too.
void ProgramElementNoticesSite::NotifyStart1on1(ZxMember& starter, ZxGroup& group)
{
    if (CAutomation* owner = Owner())
        owner->NotifyStart1on1(&starter, &group);
}

void ProgramElementNoticesSite::NotifyBreak1on1(ZxGroup& group)
{
    if (CAutomation* owner = Owner())
        owner->NotifyBreak1on1(&group);
}

void ProgramElementNoticesSite::NotifyStartGroup(ZxMember& groupOwner, ZxGroup& group)
{
    if (CAutomation* owner = Owner())
        owner->NotifyStartGroup(&groupOwner, &group);
}

void ProgramElementNoticesSite::NotifyBreakGroup(ZxGroup& group)
{
    if (CAutomation* owner = Owner())
        owner->NotifyBreakGroup(&group);
}

void ProgramElementNoticesSite::NotifyJoinGroup(ZxMember& member, ZxGroup& group)
{
    if (CAutomation* owner = Owner())
        owner->NotifyJoinGroup(&member, &group);
}

void ProgramElementNoticesSite::NotifyLeaveGroup(ZxMember& member, ZxGroup& group)
{
    if (CAutomation* owner = Owner())
        owner->NotifyLeaveGroup(&member, &group);
}

void ProgramElementNoticesSite::NotifyGroupError(const std::string& text)
{
    if (CAutomation* owner = Owner())
        owner->NotifyGroupError(text);
}

// The owner's advise has another name here, NotifyPresenceIdentity, and NotifyFace likewise ends
// in NotifyPresenceFace.
void ProgramElementNoticesSite::NotifyIdentity(ZxMember& member)
{
    if (CAutomation* owner = Owner())
        owner->NotifyPresenceIdentity(&member);
}

void ProgramElementNoticesSite::NotifyFace(ZxMember& member)
{
    if (CAutomation* owner = Owner())
        owner->NotifyPresenceFace(&member);
}

void ProgramElementNoticesSite::NotifySend(uint32_t senderId, const std::string& senderName,
                                           const std::string& text, const TmblBuffer& data, int targetKind)
{
    // The shorter form fills in send code 0 and lets the longer one do the work: a line with
    // targetKind 0 reaches the owner as kind 0, flag 0.
    NotifySend(senderId, senderName, text, data, targetKind, 0);
}

void ProgramElementNoticesSite::NotifySend(uint32_t senderId, const std::string& senderName,
                                           const std::string& text, const TmblBuffer& data, int targetKind,
                                           int flag)
{
    // The owner takes unsigned values. The casts leave zero and positive numbers as they are, but
    // a negative one would wrap: -1 would arrive as 4294967295.
    if (CAutomation* owner = Owner())
        owner->NotifySend(senderId, senderName, text, data, static_cast<uint32_t>(targetKind),
                          static_cast<uint32_t>(flag));
}

void ProgramElementNoticesSite::NotifySay(uint32_t senderId, const std::string& senderName,
                                          const std::string& text, const TmblBuffer& data, int targetKind)
{
    if (CAutomation* owner = Owner())
        owner->NotifySay(senderId, senderName, text, data, static_cast<uint32_t>(targetKind));
}

void ProgramElementNoticesSite::NotifySay(uint32_t senderId, const std::string& senderName,
                                          const std::string& text, const TmblBuffer& data, int targetKind, int)
{
    // Runs the other way round from NotifySend: here the longer form drops its last argument and
    // calls the shorter. Keep the directions apart, since two forms calling each other would never
    // end.
    NotifySay(senderId, senderName, text, data, targetKind);
}
