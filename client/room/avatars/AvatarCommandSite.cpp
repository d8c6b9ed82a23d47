#include "client/room/avatars/IAvatarCommandSite.h"

#include "client/core/games/CGameDetails.h"
#include "client/core/games/CGameDetailsDlg.h"
#include "client/room/roomapp/RoomDefaults.h"
#include "platform/base/Trace.h"
#include "platform/framework/CWinApp.h"

namespace {

// Before the client core is connected the commands have no application to run them: they are
// traced, dialogs that belong to other windows count as cancelled and none of those windows is
// open. The game details dialog is the real one.
class AvatarCommandSiteStandIn : public IAvatarCommandSite
{
public:
    void OnEnterChatRoom() override { Missing("enter or leave the room"); }
    void JoinGroup() override { Missing("guide a tour"); }
    void StartGame() override { Missing("start a game"); }
    void OnIdentity() override { Missing("edit the identity"); }
    void AddToBuddyList(const std::string&) override { Missing("add to the buddy list"); }
    void UploadIgnoreList(const std::string&) override { Missing("upload the ignore list"); }
    // Does nothing and leaves no trace, as does SetIdentityIgnored; neither is a command whose
    // absence is reported.
    void SetModalState(int) override {}

    bool CallWarningEnabled() override { return true; }
    bool IsEventQuestionOpen() override { return false; }

    void IgnoreMember(uint32_t, bool, const std::string&) override { Missing("change the ignore list"); }
    bool RaiseIdentityWindow(uint32_t) override { return false; }
    void OpenIdentityWindow(ZxMember&, bool) override { Missing("open an identity window"); }
    void SetIdentityIgnored(uint32_t, bool) override {}
    void ShowImWindow(uint32_t, const std::string&) override { Missing("open an instant message"); }

    // False stands for cancelled, and the string passed in stays as it was; RunDurationDialog
    // likewise leaves both its outputs untouched.
    bool RunWarningDialog(std::string&) override { return false; }
    bool RunDurationDialog(int, bool, uint32_t&, std::string&) override { return false; }
    bool RunGameDetails(CGameDetails& details, bool editable) override
    {
        CGameDetailsDlg dialog(details, editable, win::AfxGetMainWnd());
        // DoModal returns only once the dialog is closed, and leaving it other than by OK gives
        // false.
        return dialog.DoModal() == win::IDOK;
    }

    bool FocusVoiceCall() override { return false; }
    bool RunMakeCall(const std::string&) override { return false; }
    void StartVoiceCall(uint32_t, const std::string&) override { Missing("call"); }

private:
    static void Missing(const char* what)
    {
        // The argument is a verb phrase that ends the sentence: "start a game" is traced as "room
        // view: no application object to start a game".
        win::trace::Write(std::string("room view: no application object to ") + what);
    }
};

AvatarCommandSiteStandIn g_commandStandIn;
// Never null, so AvatarCommandSite can dereference it without a test.
IAvatarCommandSite* g_commandSite = &g_commandStandIn;

} // namespace

IAvatarCommandSite& AvatarCommandSite()
{
    if (g_commandSite == &g_commandStandIn)
        NoteRoomDefault("avatar command site");
    return *g_commandSite;
}

void SetAvatarCommandSite(IAvatarCommandSite* site)
{
    g_commandSite = site ? site : &g_commandStandIn;
}
