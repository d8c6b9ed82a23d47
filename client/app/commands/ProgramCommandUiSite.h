#pragma once
// What the application's commands ask of the windows, carried out by the program's objects: the
// chat window's active and selected tab pages (their transcripts, input and Edit commands), its
// layout record, layout button and Enter button, the avatar windows, the own avatar's zoom on a
// rectangle animator held here, the small dialogs (About, Open Location, Private Room), the
// edition's values, the place's page frame and the external browser. The status picture, the local
// member, the places, the member windows, the seat map, the auditorium's events, Locate, the
// embedded browser control, the audio/video program, Tour Setup and the broadcast dialog take
// their commands themselves.
//
// Without a chat window (before start-up makes it, after exit) the window commands do nothing and
// the queries answer no.

#include "client/app/chatwindow/ProgramAnimatorSite.h"
#include "client/browser/external/ExternalBrowserChoice.h"
#include "client/core/commands/IAppCommandUi.h"
#include "client/room/promo/CRectAnimator.h"

#include <memory>

class CChatInputPage;
class CRarozedApp;
class ProgramChatWindow;
class ProgramSpyWndSite;

// The windows the commands reach besides the chat window; each outlives the site. A null one
// leaves its commands doing nothing (and its queries answering no).
struct CommandUiParts
{
    // The place's page frame's commands ask whether a page has loaded.
    ProgramSpyWndSite* pageFrame = nullptr;
};

class ProgramCommandUiSite : public IAppCommandUi
{
public:
    // Each outlives this object.
    ProgramCommandUiSite(CRarozedApp& app, ProgramChatWindow& chat, const CommandUiParts& parts);
    ProgramCommandUiSite(const ProgramCommandUiSite&) = delete;
    ProgramCommandUiSite& operator=(const ProgramCommandUiSite&) = delete;

    // The own avatar's animator: start-up makes it and shutdown ends it; without one the own
    // avatar's window shows at once.
    void MakeZoomAnimator();
    void EndZoomAnimator() { m_zoom.reset(); }
    CRectAnimator* ZoomAnimator() { return m_zoom.get(); }

    // ---- the chat window and its tab pages ----
    bool HasActiveChatPage() override;
    void AddTranscriptLine(const std::string& speaker, const std::string& text, uint32_t colour) override;
    void EnableChatInput(bool enable) override;
    void SetEnterTabState(bool inRoom) override;
    bool SelectedPageHasTranscript() override;
    void CloseImPage() override;
    void SaveTranscriptAs() override;
    bool CanEditCommand(unsigned id) override;
    void OnEditCommand(unsigned id) override;
    void RecalcLayout() override;
    bool GetLayoutMenuFlag() override;
    void SetLayoutMenuFlag(bool on) override;
    void ShowLayoutMenu() override;
    void ResetLayout() override;
    void SaveLayout() override;
    void ShowRowInSidePane(bool show) override;
    void RecalcAvatarMetrics() override;
    void ReplaceMemberWindows() override;
    void FocusChatWindow() override;
    void ApplyEmoticonSettings() override;

    // ---- the local member and its windows ----
    bool HideWindow(ZxElement* element) override;
    void ShowWindow(ZxElement* element) override;
    int PrepareAnimator(uint32_t wParam) override;
    int StartAnimator(int flag) override;


    // ---- the place's browser frame ----
    bool CanGoBack() override;
    bool CanGoForward() override;
    bool IsLoading() override;
    void GoBack() override;
    void GoForward() override;
    void Reload() override;
    void StopLoading() override;
    bool HasPage() override;
    void GetPageTexts(std::string& address, std::string& title) override;
    bool RefreshFrameState() override;

    // ---- community windows and dialogs ----
    std::optional<std::string> RunOpenLocation() override;
    void RunAbout() override;
    bool PrivateRoomDialogExists() override;
    void ShowPrivateRoomDialog() override;
    void CreatePrivateRoomDialog() override;
    void ShowHelpContents() override;
    std::optional<ServerChoice> RunCommunityServers(const std::string& currentHost) override;

    // ---- the browsers ----
    bool ExternalBrowserInstalled() override;
    void SetExternalBrowserFlag() override;
    bool EndExternalBrowserProcess() override;

    // ---- edition values: the resource library's ----
    uint32_t GetColor(unsigned index) override;
    bool UsesOldPlacesManager() override;
    bool NetscapeDefault() override;

private:
    // The input page the Edit commands and the received lines go to: the tab host's active page,
    // while it is an input page and a window.
    CChatInputPage* ActiveInputPage() const;

    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    ProgramSpyWndSite* m_pageFrame;
    ProgramAnimatorSite m_zoomSite;
    // Whether a supported external browser is registered, and the run's flag that pages show in it.
    ExternalBrowserChoice m_externalBrowser;
    std::unique_ptr<CRectAnimator> m_zoom;
};
