#pragma once
// What the conference windows and the invitation dialogs ask of the main frame: the buddy-list
// service's state, the away mode and idle count, the frame brought forward, the invitee list of
// its Conference command and drops, the two ways to send invitations, a message to a member and
// an add to the buddy list. The program serves it while its frame exists; otherwise a stand-in
// answers that the service is down and does nothing.

#include <cstdint>
#include <string>
#include <vector>

class IConfFrame
{
public:
    virtual ~IConfFrame() = default;
    // The buddy-list service.
    virtual bool IsServiceUp() = 0;
    // The member is away (the setting Invisible is 1).
    virtual bool IsAway() = 0;
    virtual void SetActive() = 0;
    virtual void ResetIdleCount() = 0;
    // Restored when minimised, then brought to the top.
    virtual void BringForward() = 0;
    // The people marked in the buddy list become the pending invitees.
    virtual void CollectInvitees() = 0;
    // The display names the last collection listed.
    virtual std::vector<std::string> GetInvitees() = 0;
    // A new conference joined under a name built from the title; the pending invitees are invited
    // once it is joined.
    virtual void SendConferenceInvite(const std::string& title, const std::string& message) = 0;
    // Every pending invitee invited into that conference now.
    virtual void InviteToConference(uint32_t conferenceId, const std::string& message) = 0;
    virtual void SendMessageTo(uint32_t member, const std::string& displayName,
                               const std::string& memberName) = 0;
    virtual void AddPersonOrGroup(const std::string& name) = 0;
    // The setting InviteMsg.
    virtual std::string InviteMessage() = 0;
};
