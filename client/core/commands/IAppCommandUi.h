#pragma once
// What the application's commands and services use of the windows: the chat window and its tab
// pages, the avatar windows and the own avatar's zoom, the place's browser frame, the small and
// server dialogs, the external browser and a few edition values. The program's command site
// implements it over the room view, the dialogs and the browser integration; the core's tests use
// a recording double. The windows that do the work take the other commands themselves, each
// through its small command interface beside this one.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

class ZxElement;
class ZxGroup;
class ZxLocator;
class ZxMember;

class IAppCommandUi
{
public:
    virtual ~IAppCommandUi() = default;

    // ---- chat window and its tab pages (CChatWnd, CChatInputPage) ----
    // The active chat page exists and is a window.
    virtual bool HasActiveChatPage() = 0;
    virtual void AddTranscriptLine(const std::string& speaker, const std::string& text, uint32_t colour) = 0;
    virtual void EnableChatInput(bool enable) = 0;
    // The tab button of kCmdEnterChatRoom with the chat window's first (in the room) or second set of values.
    virtual void SetEnterTabState(bool inRoom) = 0;
    virtual bool SelectedPageHasTranscript() = 0;
    virtual void CloseImPage() = 0;
    virtual void SaveTranscriptAs() = 0;
    // An active input page exists and accepts the edit command.
    virtual bool CanEditCommand(unsigned id) = 0;
    virtual void OnEditCommand(unsigned id) = 0;
    virtual void RecalcLayout() = 0;
    virtual bool GetLayoutMenuFlag() = 0;
    virtual void SetLayoutMenuFlag(bool on) = 0;
    // Pop-up menu 434 under the tab button of kCmdLayoutMenu.
    virtual void ShowLayoutMenu() = 0;
    // CWindowLayout::ApplyToChatWnd with 0, CWindowLayout::SaveChatWnd.
    virtual void ResetLayout() = 0;
    virtual void SaveLayout() = 0;
    // The local user's auditorium row in the side pane and shown, or out of it and hidden.
    virtual void ShowRowInSidePane(bool show) = 0;
    virtual void RecalcAvatarMetrics() = 0;
    // The place re-places its member windows.
    virtual void ReplaceMemberWindows() = 0;
    virtual void FocusChatWindow() = 0;

    // ---- the local member's windows ----
    // Hides the element's window; answers whether it was visible.
    virtual bool HideWindow(ZxElement* element) = 0;
    virtual void ShowWindow(ZxElement* element) = 0;
    // CRectAnimator::Prepare and Start.
    virtual int PrepareAnimator(uint32_t wParam) = 0;
    virtual int StartAnimator(int flag) = 0;


    // ---- the place's browser frame (CSpyWnd) ----
    virtual bool CanGoBack() = 0;
    virtual bool CanGoForward() = 0;
    virtual bool IsLoading() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    virtual void StopLoading() = 0;
    // The frame reports a page.
    virtual bool HasPage() = 0;
    // CSpyWnd::GetPageTexts: the page's address, then its title.
    virtual void GetPageTexts(std::string& address, std::string& title) = 0;
    // Refreshes the frame's state at idle time; answers whether more idle work is wanted.
    virtual bool RefreshFrameState() = 0;

    // ---- community windows and dialogs ----
    // Each Run* is modal; the caller sets the modal state around it.
    virtual std::optional<std::string> RunOpenLocation() = 0;
    virtual void RunAbout() = 0;
    virtual bool PrivateRoomDialogExists() = 0;
    virtual void ShowPrivateRoomDialog() = 0;
    virtual void CreatePrivateRoomDialog() = 0;
    virtual void ShowHelpContents() = 0;
    virtual void ApplyEmoticonSettings() = 0;
    // The Community Servers dialog (CServersDlg, dialog 101) with the current host preselected:
    // the server the user chose to connect to, or nothing.
    struct ServerChoice
    {
        std::string address;
        std::string title;
    };
    virtual std::optional<ServerChoice> RunCommunityServers(const std::string& currentHost) = 0;

    // ---- the browsers the client can show pages with ----
    virtual bool ExternalBrowserInstalled() = 0;
    // The process-wide flag that pages show in the external browser.
    virtual void SetExternalBrowserFlag() = 0;
    // Ends one running external browser; false when none was running.
    virtual bool EndExternalBrowserProcess() = 0;

    // ---- edition values of the resource library ----
    virtual uint32_t GetColor(unsigned index) = 0;
    // GetUseOldPTG: the edition uses the old places manager.
    virtual bool UsesOldPlacesManager() = 0;
    // GetNetscapeDefault: the edition wants an external browser.
    virtual bool NetscapeDefault() = 0;
};
