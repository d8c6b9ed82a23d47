#include "client/room/occupants/IAvatarSite.h"

#include "client/room/roomapp/RoomDefaults.h"
#include "lib/zx/place/ZxElement.h"

namespace {

// Before the client core is connected there is no view to stand in: windows stay hidden, and
// pictures and sizes follow the settings' defaults.
class AvatarSiteStandIn : public IAvatarSite
{
public:
    win::POINT GetViewOrigin() override { return {0, 0}; }
    win::SIZE GetViewSize() override { return {0, 0}; }
    bool AvatarsShown() override { return false; }
    bool ShowMyRow() override { return false; }
    bool ImagesAutoLoad() override { return true; }
    int SelectedFace() override { return 1; }
    bool BigFaces() override { return false; }
    bool ViewBigHeads() override { return true; }
    AvatarMetrics Metrics() override { return InitAvatarMetrics(768, false); }
    win::POINT SavedOwnPosition() override { return {2000, 2000}; }
    bool IsIgnored(const ZxMember&) override { return false; }
    std::string GetElementName(const ZxElement& element) override { return element.name(); }
    win::CWnd* GetRowWindow(ZxGroup&) override { return nullptr; }
    win::RECT GetRowSeatRect(ZxGroup&, uint16_t) override { return {}; }
    win::CWnd* GetSidePaneParent() override { return nullptr; }
    void SetSidePane(win::CWnd*) override {}
    void RemoveSidePane(win::CWnd*) override {}
    void SetStatusPictureState(int) override {}
    CBalloonManager* GetBalloonManager() override { return nullptr; }
};

AvatarSiteStandIn g_avatarStandIn;
// The address of a static object is a constant, so the pointer is set before any constructor runs.
IAvatarSite* g_avatarSite = &g_avatarStandIn;

} // namespace

IAvatarSite& AvatarSite()
{
    if (g_avatarSite == &g_avatarStandIn)
        NoteRoomDefault("avatar site");
    return *g_avatarSite;
}

void SetAvatarSite(IAvatarSite* site)
{
    g_avatarSite = site ? site : &g_avatarStandIn;
}
