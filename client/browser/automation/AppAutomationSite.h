#pragma once
// The automation owner's site in the program: the application object and its place. What the
// client core offers is used as it stands; what belongs to the room view's group and member
// objects (a table adopting the game's window, join requests, tours, avatar windows and their
// pictures) answers "nothing done" here; the program's site, which has those objects, overrides it.

#include "client/browser/automation/IAutomationSite.h"

class CRarozedApp;

class AppAutomationSite : public IAutomationSite
{
public:
    explicit AppAutomationSite(CRarozedApp& app) : m_app(app) {}

    int GetStatusState() override;
    void ActivateMainWindow() override;
    // An automation client's ConnectCommunity: the switch is an automation request.
    std::string ConnectToServer(const std::string& host) override;
    void MoveGroup(ZxGroup* group, const ZxLocator& point) override;
    void AttachGameWindow(ZxGroup*, win::HWND) override {}
    void RequestJoinGame(ZxMember*, ZxGroup*, uint16_t) override {}
    void RequestJoinGroup(ZxMember*, ZxGroup*) override {}
    void StartTour(uint32_t, const std::string&, const std::string&) override {}
    bool EncodePicture(ZxElement*, std::string&) override { return false; }
    void DestroyMemberWindow(ZxMember*) override {}
    void InvalidateMemberWindow(ZxMember* member) override;
    bool CreateAvatarWindow(ZxMember*, win::HWND) override { return false; }
    bool MoveAvatarWindow(ZxMember*, int, int, int, int) override { return false; }
    // Without the pending list the text goes to the member as a whisper, so it is not lost.
    void SendPrivate(uint32_t targetId, const std::string& targetName, const std::string& text,
                     const TmblBuffer& data) override;

protected:
    CRarozedApp& App() const { return m_app; }

private:
    CRarozedApp& m_app;
};
