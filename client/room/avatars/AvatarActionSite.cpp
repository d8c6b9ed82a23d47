#include "client/room/avatars/IAvatarActionSite.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/games/GameRegistry.h"
#include "client/room/roomapp/RoomDefaults.h"
#include "platform/base/Format.h"
#include "platform/controls/MessageBox.h"
#include "resources/ZxStringIds.h"

#include <span>

namespace {

// The caption of the boxes the avatar windows show.

// Before the client core is connected there is no row, no face file and no transfer; games are
// asked of the registry and boxes are shown here.
class AvatarActionSiteStandIn : public IAvatarActionSite
{
public:
    bool IsEmptySeatWindow(ZxGroup&, win::HWND) override { return false; }
    uint16_t SeatFromPoint(ZxGroup&, win::POINT) override { return 0; }
    // The leading :: reaches the registry's function; without it the method would call itself
    // without end.
    bool IsGameRegistered(const std::string& classId) override { return ::IsGameRegistered(classId); }
    void SetSelectedFace(int) override {}
    std::string FacePictureFile(int) override { return {}; }
    void ClearFacePictureFile(int) override {}
    bool SendingFilesEnabled() override { return false; }
    bool IsSendFileOpen() override { return false; }
    void SendFileTo(const std::string&, uint32_t, const std::string&) override {}
    void ShowMessageBox(unsigned prefixId, unsigned formatId, const std::string& value) override
    {
        const std::string caption = CRarozedApp::LoadString(kStrBlank);
        // The box has no owner window, so the task-modal flag is what disables the thread's other
        // top-level windows while it is open.
        win::MessageBox(nullptr, AvatarBoxText(prefixId, formatId, value).c_str(), caption.c_str(),
                        win::MB_OK | win::MB_TASKMODAL);
    }
};

AvatarActionSiteStandIn g_actionStandIn;
IAvatarActionSite* g_actionSite = &g_actionStandIn;

} // namespace

IAvatarActionSite& AvatarActionSite()
{
    if (g_actionSite == &g_actionStandIn)
        NoteRoomDefault("avatar action site");
    return *g_actionSite;
}

void SetAvatarActionSite(IAvatarActionSite* site)
{
    // The site is only pointed to, not owned, so it has to stay alive until another one, or null,
    // is set.
    g_actionSite = site ? site : &g_actionStandIn;
}

std::string AvatarBoxText(unsigned prefixId, unsigned formatId, const std::string& value)
{
    const std::string format =
        CRarozedApp::JoinBoxText(CRarozedApp::LoadString(prefixId), CRarozedApp::LoadString(formatId));
    const win::FormatArg args[] = {win::FormatArg(value.c_str())};
    // The size leaves room for the whole format, the value once and one character more.
    return win::FormatText(format.size() + value.size() + 1, format.c_str(),
                           std::span<const win::FormatArg>(args));
}
