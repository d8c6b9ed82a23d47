#pragma once
// What the application's commands ask of the local member and the group it leads, carried out by
// the room view's objects: the stage test, moving out of the room, moving a led tour or game,
// starting a game, guiding a tour with the stored tour settings and leaving the group the member
// joined. Nothing happens without a local member, or for a group that is not a tour or game.

#include "client/core/commands/ILocalMemberCommands.h"

#include <string>

class CRarozedApp;

class LocalMemberCommands : public ILocalMemberCommands
{
public:
    // The program makes this before its application object (the commands' neighbour goes after
    // it) and binds the application once it exists; unbound, nothing happens.
    void Bind(CRarozedApp* app) { m_app = app; }

    bool IsOnStage() override;
    bool MaySpeakToAuditorium() override;
    void RequestMoveToList() override;
    void MoveGroupToList(ZxGroup* group) override;
    void MoveGroupTo(ZxGroup* group, const ZxLocator& locator) override;
    void StartGame() override;
    // An empty path takes the tour picture from the settings.
    void GuideTour(const std::string& picturePath) override;
    // Only while the member stands in a group of the place, not in its room or list.
    void LeaveGroup() override;

private:
    CRarozedApp* m_app = nullptr;
};
