#pragma once
// The main frame's side of conferences: its Conference command (the marked people collected as
// invitees, then the invite dialog or a conference started at once), the invitee list the invite
// dialog shows, the invitations sent for the dialog, and the drop targets for persons dragged out
// of the buddy list, asked in order (the conference windows and the invite dialog are one target).
// It serves the conference windows and dialogs as their IConfFrame.

#include "buddylist/conference/windows/IConfFrame.h"
#include "buddylist/conference/windows/IPersonDropTarget.h"

#include <cstdint>
#include <string>
#include <vector>

class CBuddyNode;
class IConfClient;
class IConferenceHome;

class FrameConferences : public IConfFrame, private IPersonDropTarget
{
public:
    static constexpr unsigned kConferenceCommand = 32811;
    // The setting Invisible while away.
    static constexpr int kAway = 1;

    explicit FrameConferences(IConferenceHome& home);
    ~FrameConferences() override;
    FrameConferences(const FrameConferences&) = delete;
    FrameConferences& operator=(const FrameConferences&) = delete;

    // The conference client, once it is registered; null: none.
    void SetClient(IConfClient* client) { m_client = client; }
    // Asked before the conference windows; the target stays the caller's.
    void AddDropTargetFirst(IPersonDropTarget& target);

    // ---- command 32811
    bool CanStartConference();
    void StartConference();

    // ---- drops from the buddy list
    bool HitTestDropTarget(int screenX, int screenY);
    bool DropPerson(CBuddyNode* person);

    // ---- what the conference windows and dialogs ask
    bool IsServiceUp() override;
    bool IsAway() override;
    void SetActive() override;
    void ResetIdleCount() override;
    void BringForward() override;
    void CollectInvitees() override;
    std::vector<std::string> GetInvitees() override { return m_invitees; }
    void SendConferenceInvite(const std::string& title, const std::string& message) override;
    void InviteToConference(uint32_t conferenceId, const std::string& message) override;
    void SendMessageTo(uint32_t member, const std::string& displayName,
                       const std::string& memberName) override;
    void AddPersonOrGroup(const std::string& name) override;
    std::string InviteMessage() override;

private:
    // One person: a pending invitee for the client (refused ones are dropped there), and the
    // display name listed in any case.
    void AddInvitee(const CBuddyNode& person);
    // The marked entries, else the current one.
    std::vector<const CBuddyNode*> ChosenEntries();
    bool HitTest(int screenX, int screenY) override;
    bool Drop(CBuddyNode& person) override;

    IConferenceHome& m_home;
    IConfClient* m_client = nullptr;
    std::vector<std::string> m_invitees;
    std::vector<IPersonDropTarget*> m_dropTargets;
    IPersonDropTarget* m_dropTarget = nullptr;
    // A drop on a conference window collects again from inside a collection.
    bool m_collecting = false;
};
