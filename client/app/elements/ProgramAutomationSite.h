#pragma once
// The automation owner's site in the program: the browser side's site over the application and
// its place, with what it asks of groups and members carried out by the room view's objects: a
// table adopts the game's window, the local member joins a group or game and guides a tour, and a
// member's duplicate avatar on the game board is made, moved and ended. Private texts go through
// the place's pending list, as the instant-message windows' do.

#include "client/browser/automation/AppAutomationSite.h"

class CPendingList;

class ProgramAutomationSite : public AppAutomationSite
{
public:
    // Both outlive this object.
    ProgramAutomationSite(CRarozedApp& app, CPendingList& pending) : AppAutomationSite(app), m_pending(pending) {}

    void SendPrivate(uint32_t targetId, const std::string& targetName, const std::string& text,
                     const TmblBuffer& data) override;

    void AttachGameWindow(ZxGroup* group, win::HWND window) override;
    void RequestJoinGame(ZxMember* myself, ZxGroup* table, uint16_t seat) override;
    void RequestJoinGroup(ZxMember* myself, ZxGroup* group) override;
    // Picture bytes that do not decode give a tour without a picture.
    void StartTour(uint32_t seatCount, const std::string& name, const std::string& picture) override;
    void DestroyMemberWindow(ZxMember* member) override;
    bool CreateAvatarWindow(ZxMember* member, win::HWND parent) override;
    bool MoveAvatarWindow(ZxMember* member, int left, int top, int width, int height) override;

private:
    CPendingList& m_pending;
};
