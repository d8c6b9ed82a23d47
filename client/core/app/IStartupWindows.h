#pragma once
// The windows and companion objects of other subsystems that start-up makes and shutdown ends:
// the chat window (CChatWnd) with its tab host, the status picture, the browser document
// template, and the objects the application keeps a pointer to. The room view, the community
// features, the browser integration and voice and file transfer implement it; until they do,
// the program uses stand-ins and tests a recording one.

#include "client/core/app/CRarozedApp.h"
#include "platform/base/WinTypes.h"

#include <string>

namespace win {
class CDocTemplate;
class CWnd;
} // namespace win

// The objects made and ended at their own steps. Those marked "ended only" are made elsewhere
// (by commands, by the other member, or on first use); shutdown ends them when they exist.
enum class StartupObject
{
    InPlaceTransfer,   // CInPlaceTransfer, file transfers over the place connection
    MemberWindows,     // CMemberWindows: closes its windows when ended
    DirectoryCallback, // the directory frame's callback object
    AvatarMetrics,     // the room view's avatar metrics (made only)
    PlacesHistory,     // CPlacesHistory: reads its file when made, writes it when ended
    RectAnimator,      // CRectAnimator, the window-zoom outline animator
    AvAppClient,       // CAvAppClient, the audio/video program's DDE client
    VoiceCall,         // the running voice call: stopped, waiting for its thread (ended only)
    FileSession,       // the running peer-to-peer file session (ended only)
    PlacesManager,     // the places manager window (ended only)
    LocateDialog,      // (ended only)
    InviteeSelection,  // the invitee-selection dialog (ended only)
    PrivateRoomDialog, // (ended only)
    SharedPictures,    // the group, default-member and four room-view pictures (ended only)
    PageBrowser,       // the browser the pages show in, started beside the sign-on (made only)
};

class IStartupWindows
{
public:
    virtual ~IStartupWindows() = default;

    // ---- chat window ----
    // Creates the chat window and runs its finishing step (which blocks for 2000 ms); null when
    // it could not be made. The application makes it the main window.
    virtual win::CWnd* CreateChatWindow() = 0;
    // The application's window layout (CWindowLayout) reads the settings' Layout text
    // ("%d,%d,%d,%d") and takes the saved window position as its rectangle.
    virtual void TakeWindowLayout(const std::string& layout, int x, int y, int width, int height) = 0;
    // The chat window goes to its saved rectangle, or maximised when none is saved.
    virtual void PlaceChatWindow() = 0;
    virtual void CloseSplash() = 0;
    // The tab host takes its torn-off pages back.
    virtual void TakeBackTornOffPages() = 0;
    // The chat window hides itself, releases its browser side pane and is destroyed.
    virtual void DestroyChatWindow() = 0;

    // ---- status picture (CStatusPicture, 255 states, control id 266) ----
    // Null when it could not be made; the application adds it to its window list.
    virtual win::CWnd* CreateStatusPicture(win::HWND parent) = 0;
    // Clears its window handle first when the window is gone, then destroys the object.
    virtual void DestroyStatusPicture() = 0;

    // ---- browser document template (resource 128, CZXDoc, CBrowserWnd, the view class) ----
    // Null when it could not be made; the application owns it from here on.
    virtual win::CDocTemplate* CreateDocumentTemplate(CRarozedApp::BrowserClass viewClass) = 0;

    // ---- the other objects ----
    // False when it could not be made; then shutdown does not end it.
    virtual bool Make(StartupObject object) = 0;
    virtual void End(StartupObject object) = 0;
};
