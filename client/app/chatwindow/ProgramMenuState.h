#pragma once
// What the chat window's menu rules read in the program: the application's flags, the place,
// where the local member stands, the edition's avatar switch and the mood settings. The favourite
// places fill their popup and close their manager window.

#include "client/room/chatwnd/IChatMenuState.h"

class CRarozedApp;
class ProgramPlaces;

class ProgramMenuState : public IChatMenuState
{
public:
    // The favourites outlive the menu state.
    ProgramMenuState(CRarozedApp& app, ProgramPlaces& places) : m_app(app), m_places(places) {}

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
    ProgramPlaces& m_places;
};
