#include "client/room/roomapp/IRoomApp.h"

#include "client/core/settings/IEditionSource.h"
#include "client/room/roomapp/RoomDefaults.h"
#include "platform/base/Trace.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"

namespace {

// The resource library's edition functions, as the application object will hand them on.
class LibraryEdition : public IEditionSource
{
public:
    std::string GetEditionString(unsigned index) override
    {
        // The zero fill makes the result an empty string if GetString writes nothing.
        char buffer[80] = {};
        ::GetString(index, buffer);
        return buffer;
    }
    std::string LoadString(unsigned id) override { return win::AfxLoadString(id); }
    int GetSendFile() override { return ::GetSendFile(); }
    int IsUseAvatarService() override { return ::IsUseAvatarService(); }
};

// Serves the room view's windows before the application object is connected: nothing is modal,
// no setting is set, and an address cannot be opened.
class RoomAppStandIn : public IRoomApp
{
public:
    // Windows that join here are not remembered, and SetRoomApp does not hand them on to the
    // application it sets.
    void AddWindow(win::CWnd*) override {}
    void RemoveWindow(win::CWnd*) override {}
    bool IsModal() override { return false; }
    void OpenUrlExternal(const std::string& address) override
    {
        win::trace::Write("room view: no application object to open " + address);
    }
    std::string GetAnimationUrl() override { return {}; }
    std::string GetServerHost() override { return {}; }
    win::HFONT GetChatFont() override { return nullptr; }
    CDib* GetBackgroundPicture() override { return nullptr; }
    CNameBubble* GetNameBubble() override { return nullptr; }
    IEditionSource& Edition() override { return m_edition; }
    bool GetLargeText() override { return false; }
    bool GetTimeStamp() override { return false; }
    bool IsInPrivateRoom() override { return false; }
    void ShowNewImWindow() override { win::trace::Write("room view: no application object to open an instant message"); }
    void OnParticipate() override { win::trace::Write("room view: no application object to participate"); }

private:
    LibraryEdition m_edition;
};

RoomAppStandIn g_roomAppStandIn;
IRoomApp* g_roomApp = &g_roomAppStandIn;

} // namespace

IRoomApp& RoomApp()
{
    if (g_roomApp == &g_roomAppStandIn)
        NoteRoomDefault("room application");
    return *g_roomApp;
}

void SetRoomApp(IRoomApp* app)
{
    g_roomApp = app ? app : &g_roomAppStandIn;
    // The shared controls reach their host through a link of their own, so both are changed
    // together.
    SetWidgetHost(g_roomApp);
}
