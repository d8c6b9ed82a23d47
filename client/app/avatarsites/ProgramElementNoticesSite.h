#pragma once
// The members' and groups' automation notices in the program: each becomes the advise of the
// application's automation owner (CAutomation), which also hands the table's events to the hosted
// game. Before start-up has made the owner, and once shutdown has ended it, they go nowhere.

#include "client/room/groups/IGroupAutomationNotices.h"
#include "client/room/members/IMemberAutomationNotices.h"

class CAutomation;
class CRarozedApp;

class ProgramElementNoticesSite : public IMemberAutomationNotices, public IGroupAutomationNotices
{
public:
    explicit ProgramElementNoticesSite(CRarozedApp& app) : m_app(app) {}

    // The owner's advise takes the element alone; whether it came from a move is not advised.
    void NotifyEnterRoom(ZxMember& member, int flag) override;
    void NotifyEnterRoom(ZxGroup& group, int flag) override;
    void NotifyLeaveRoom(ZxMember& member) override;
    void NotifyLeaveRoom(ZxGroup& group) override;
    void NotifyMove(uint16_t x, uint16_t y) override;
    void NotifyMoveError(const std::string& text) override;
    void NotifyAlert(uint32_t senderId, const std::string& senderName) override;
    void NotifyStart1on1(ZxMember& starter, ZxGroup& group) override;
    void NotifyBreak1on1(ZxGroup& group) override;
    void NotifyStartGroup(ZxMember& owner, ZxGroup& group) override;
    void NotifyBreakGroup(ZxGroup& group) override;
    void NotifyJoinGroup(ZxMember& member, ZxGroup& group) override;
    void NotifyLeaveGroup(ZxMember& member, ZxGroup& group) override;
    void NotifyGroupError(const std::string& text) override;
    void NotifyIdentity(ZxMember& member) override;
    void NotifyFace(ZxMember& member) override;
    // A line of kind 0 to the local member goes with send code 0, the kind it came with.
    void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                    const TmblBuffer& data, int targetKind) override;
    // The group's flag is the send code.
    void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                    const TmblBuffer& data, int targetKind, int flag) override;
    void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                   const TmblBuffer& data, int targetKind) override;
    // A Say carries no send code: the group's flag is not advised.
    void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                   const TmblBuffer& data, int targetKind, int flag) override;

private:
    // The owner the application holds now; null when none.
    CAutomation* Owner() const;

    CRarozedApp& m_app;
};
