#pragma once
// What the chat window needs of the application, the edition and the subsystems around it: the
// neighbours it hands on to its parts (the tab host's application side, the page maker, the
// directory program's partner, the idle count's partner, the window layout record, the
// rectangle animator's partner), the edition's
// tool bar and switches, the application's flags, and the steps of closing and of the end of a
// session that belong to windows the chat window does not own. The application serves it; tests
// record.

#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CWindowLayout;
class IPeoplePane;
class IChatPageMaker;
class IDirectorySite;
class IChatMenuState;
class IIdleSite;
class IRectAnimatorSite;
class ITabHostSite;
class ZxMember;

// One item of an edition tool bar: its command and eight picture numbers (the hot, normal,
// disabled and pressed pictures, then four more).
struct ToolBarItem
{
    win::UINT command = 0;
    std::array<int32_t, 8> pictures{};
};

// The saved window place (the settings MainXPos, MainYPos, WinWidth, WinHeight).
struct SavedWindowPlace
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = -1;
    int32_t height = -1;
};

class IChatWndSite
{
public:
    virtual ~IChatWndSite() = default;

    // ---- Neighbours the window hands on to its parts ----
    virtual ITabHostSite& TabHostSite() = 0;
    virtual IChatPageMaker& PageMaker() = 0;
    virtual IDirectorySite& DirectorySite() = 0;
    virtual IIdleSite& IdleSite() = 0;
    virtual CWindowLayout& WindowLayout() = 0;
    // What the menu rules read as the window's popups open.
    virtual IChatMenuState& MenuState() = 0;
    // What a promotion's flight into the tab row needs (the rectangle animator's partner).
    virtual IRectAnimatorSite& AnimatorSite() = 0;

    // ---- The edition (the resource library's exports) ----
    // Item `index` of an edition tool bar (0 the top bar's, 1 the people manager's); false after
    // the last one.
    virtual bool GetToolBarItem(int bar, int index, ToolBarItem& item) = 0;
    virtual int GetAnimationFrames() = 0;
    virtual int GetAnimationRightSpace() = 0;
    virtual bool IsCloseNetscapeOnExit() = 0;

    // ---- The application ----
    // The browser view is the embedded browser; the directory program is the window's partner.
    virtual bool IsEmbeddedBrowser() = 0;
    // 0 Classic, 1 Browser Only, 2 Avatars Only, 3 Text Only.
    virtual int GetLayoutMode() = 0;
    virtual SavedWindowPlace GetSavedWindowPlace() = 0;
    // Enables and shows the splash window; it is painted before the window waits.
    virtual void ShowSplash() = 0;
    // The client core's private messages of the chat window (CRarozedApp::OnChatWindowMessage);
    // false for a message it does not take.
    virtual bool OnCoreMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) = 0;
    // Redraws every window of the application's window list (after the palette changed).
    virtual void RedrawAllWindows() = 0;
    // The Avatars menu's flips and moods, by the Avatars menu's numbers (CommandIds.h).
    virtual void OnAvatarCommand(win::UINT commandId) = 0;

    // ---- The people manager ----
    // The people page its frame holds; null leaves the people area empty.
    virtual std::unique_ptr<IPeoplePane> MakePeoplePane() = 0;
    // The palettes:
    // The emoticon set's settings file (setting EmoticonPath, absolute) and the gesture folder
    // (setting Directory of section "Gesture").
    virtual std::string EmoticonPath() = 0;
    virtual std::string GestureFolder() = 0;

    // ---- The place ----
    virtual bool IsAuditoriumPlace() = 0;
    // CRarozedApp::GetMemberName.
    virtual std::string GetMemberName(ZxMember& member) = 0;

    // ---- Closing ----
    // The application's browser window (CBrowserWnd), each step only when it exists.
    virtual void HideBrowserWindow() = 0;
    virtual void CloseBrowserWindow() = 0;
    // The view of the application's browser frame; null without one.
    virtual win::CWnd* GetBrowserFrameView() = 0;
    virtual void PostQuit() = 0;
    // CRarozedApp::Disconnect: a user disconnect, which hides the chat window.
    virtual void Disconnect() = 0;

    // ---- The end of a session ----
    // Destroys the application's places window when it is open.
    virtual void DestroyPlacesWindow() = 0;
    // CMemberWindows::RemoveAll.
    virtual void RemoveAllMemberWindows() = 0;
    // The local member's avatar window leaves the room (CMemberWnd::ShowInRoom with false).
    virtual void HideOwnAvatar() = 0;
    // CInPlaceTransfer::CloseSession.
    virtual void CloseTransferSession() = 0;
    // CStatusPicture::SetState.
    virtual void SetStatusPictureState(int state) = 0;
};
