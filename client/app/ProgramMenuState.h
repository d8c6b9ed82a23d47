#pragma once
// What the chat window's menu rules read in the program: the application's flags, the place,
// where the local member stands, the edition's avatar switch and the mood settings. The places
// window and the favourite places' menu have no target yet: stand-ins that say so once.

#include "client/room/IChatMenuState.h"

class CRarozedApp;

class ProgramMenuState : public IChatMenuState
{
public:
    explicit ProgramMenuState(CRarozedApp& app) : m_app(app) {}

    bool IsRunning() override;
    bool IsEmbeddedBrowser() override;
    bool IsAuditoriumPlace() override;
    bool IsInRoom() override;
    std::optional<GroupKind> GetParentGroupKind() override;
    bool LeadsParentGroup() override;
    uint32_t GetBaseMemberType() override;
    bool UsesAvatarService() override;
    std::string GetMoodPicture(int mood) override;
    int GetCurrentMood() override;
    void DestroyPlacesWindow() override;
    void FillFavouritesMenu(win::HMENU menu) override;

private:
    CRarozedApp& m_app;
};
