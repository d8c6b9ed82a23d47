#pragma once
// What the application's commands use of the windows not built yet: no page, avatar animation or
// browser frame exists, so the commands that need one do nothing; the avatar windows are shown and
// hidden, and the status picture's state is the program's stand-in's. The edition values are the resource
// library's own. What the commands ask of the local member goes to the room view's objects; the
// layout commands reach the chat window and its layout record.

#include "client/core/commands/IAppCommandUi.h"

class LocalMemberCommands;
class ProgramChatWindow;
class ProgramTourSetupSite;
class StatusPictureStandIn;

class CommandUiStandIn : public IAppCommandUi
{
public:
    // The local member's commands and the status picture outlive this object.
    CommandUiStandIn(LocalMemberCommands& member, StatusPictureStandIn& status)
        : m_member(member), m_status(status)
    {
    }

    // ---- the Tour Setup dialog: Set Up Tour runs it over this site once it is given ----
    void UseTourSetup(ProgramTourSetupSite* site) { m_tourSetup = site; }

    // ---- the chat window's layout: the program's chat window and its layout record ----
    // Without a window (before start-up makes it, after exit) the layout commands do nothing.
    void UseChatWindow(ProgramChatWindow* chat) { m_chat = chat; }
    void RecalcLayout() override;
    void ResetLayout() override;
    void SaveLayout() override;

    // ---- edition values: the resource library's ----
    uint32_t GetColor(unsigned index) override;
    bool UsesOldPlacesManager() override;
    bool NetscapeDefault() override;

    // ---- the local member: the room view's objects ----
    bool IsOnStage() override;
    void RequestMoveToList() override;
    void MoveGroupToList(ZxGroup* group) override;
    void MoveGroupTo(ZxGroup* group, const ZxLocator& locator) override;
    void StartGame() override;
    void GuideTour(const std::string& picturePath) override;

    // ---- not built yet ----
    bool HasActiveChatPage() override;
    void AddTranscriptLine(const std::string& speaker, const std::string& text, uint32_t colour) override;
    void EnableChatInput(bool enable) override;
    void SetEnterTabState(bool inRoom) override;
    bool SelectedPageHasTranscript() override;
    void CloseImPage() override;
    void SaveTranscriptAs() override;
    bool CanEditCommand(unsigned id) override;
    void OnEditCommand(unsigned id) override;
    bool GetLayoutMenuFlag() override;
    void SetLayoutMenuFlag(bool on) override;
    void ShowLayoutMenu() override;
    void ShowRowInSidePane(bool show) override;
    void RecalcAvatarMetrics() override;
    void ReplaceMemberWindows() override;
    void FocusChatWindow() override;
    void LeaveGroup() override;
    bool HideWindow(ZxElement* element) override;
    void ShowWindow(ZxElement* element) override;
    int PrepareAnimator(uint32_t wParam) override;
    int StartAnimator(int flag) override;
    int GetStatusState() override;
    void ShowStatusState(int state) override;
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
    std::optional<std::string> RunOpenLocation() override;
    void RunIdentitySheet() override;
    void RunTourSetup() override;
    void RunAbout() override;
    void RunBroadcast() override;
    std::optional<std::string> RunStartAvApp() override;
    void StartAvApp(const std::string& address) override;
    void OpenNewImWindow() override;
    void OpenImWindow(uintptr_t userData, const std::string& displayName) override;
    void ShowLocateDialog() override;
    void ShowInviteeSelection() override;
    bool PrivateRoomDialogExists() override;
    void ShowPrivateRoomDialog() override;
    void CreatePrivateRoomDialog() override;
    void ShowIgnoreList() override;
    void OpenParticipateDialog() override;
    void CloseSeatMap() override;
    void CreateSeatMap() override;
    bool EventQuestionHasEntries() override;
    void ShowPlacesManagerPage(int page) override;
    void CreatePlacesManager(int page) override;
    void ClosePlacesManager() override;
    void AddFavourite(const std::string& title, const std::string& address) override;
    void ShowFavouritesPopup() override;
    void ShowHelpContents() override;
    void ApplyEmoticonSettings() override;
    std::optional<ServerChoice> RunCommunityServers(const std::string& currentHost) override;
    bool ExternalBrowserInstalled() override;
    bool BrowserControlAvailable() override;
    void MarkBrowserControlInUse() override;
    void SetExternalBrowserFlag() override;
    bool EndExternalBrowserProcess() override;

private:
    LocalMemberCommands& m_member;
    StatusPictureStandIn& m_status;
    ProgramTourSetupSite* m_tourSetup = nullptr;
    ProgramChatWindow* m_chat = nullptr;
};
