#pragma once
// The conference client of the program: adds to CConfClient the invitation dialogs, the drop
// target search for buddies dragged from the list, and the cascade metrics of the screen. One
// exists, a member of the frame's messenger.

#include "buddylist/conference/CConfClient.h"

class CConfRoomClient : public CConfClient
{
public:
    int AddPendingInvitee(const PendingRecord& record, const std::string& name) override;
    void OpenInviteDialog(const std::string& name, uint32_t conferenceId, bool keepEmpty) override;
    bool IsInviteDialogOpen() override { return m_inviteDialog != nullptr; }
    void InviteDialogClosed() override { m_inviteDialog = nullptr; }
    bool FindDropTarget(int x, int y) override;
    void ShowInvitation(const ConfInvitation& invitation) override;

protected:
    IConfWindowFactory::CascadeMetrics GetCascadeMetrics() override;

private:
    IInviteToDialog* m_inviteDialog = nullptr;
    // One of the two is the drop target, or neither.
    IConfWindow* m_dropWindow = nullptr;
    bool m_dropOnDialog = false;
};
