/*
 * Stands in for twelve interfaces at once, so that a test can hand one object to the code it
 * drives and read back what was called, in order. Nearly every override writes its call through
 * Note, Ask or Number into a log owned by the test, and those that return something take it from
 * the public fields. The test fills these fields before the call. Nothing is really carried out: a
 * call that would open, close or switch something changes no later answer.
 */
#pragma once
// Recording stand-ins for what the application's commands and services drive: the windows
// (IAppCommandUi), the local member, the places, the member windows, the seat map, the browser
// control, the audio/video program, Tour Setup, the broadcast dialog, the status picture's state,
// the slide-show program and the ignore-list upload. Calls go into the log of the core's other stand-ins as
// "Name(arguments)", so a test reads one ordered log.

#include "client/core/commands/IAppCommandUi.h"
#include "client/core/commands/IAvAppCommands.h"
#include "client/core/commands/IBroadcastCommands.h"
#include "client/core/commands/IBrowserControl.h"
#include "client/core/commands/ILocalMemberCommands.h"
#include "client/core/commands/IMemberWindowCommands.h"
#include "client/core/commands/IPlacesCommands.h"
#include "client/core/commands/ISeatMapCommands.h"
#include "client/core/commands/IStatusPictureState.h"
#include "client/core/commands/ITourSetupCommands.h"
#include "client/core/programs/IIgnoreListUpload.h"
#include "client/core/programs/ISlideShow.h"
#include "lib/zx/place/ZxElement.h"
#include "tests/client/core/CallLog.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace coretest {

class RecordingCommandUi : public IAppCommandUi,
                           public ILocalMemberCommands,
                           public IPlacesCommands,
                           public IMemberWindowCommands,
                           public ISeatMapCommands,
                           public IBrowserControl,
                           public IAvAppCommands,
                           public ITourSetupCommands,
                           public IBroadcastCommands,
                           public IStatusPictureState,
                           public ISlideShow,
                           public IIgnoreListUpload
{
public:
    // Both vectors are held by reference, so they must outlive this object. A name added to the
    // quiet list later still takes effect from the next call on.
    RecordingCommandUi(std::vector<std::string>& log, const std::vector<std::string>& quiet)
        : m_log(log), m_quiet(quiet)
    {
    }

    // Answers by method name; missing names answer false or 0.
    std::map<std::string, bool> answers;
    // Keys are the names written to the log, which are not always the method's own: GetState looks
    // under "GetStatusState". EndExternalBrowserProcess uses its entry as a countdown.
    std::map<std::string, int> numbers;
    // The text the Open Location and Start Audio/Video dialogs give back (none: cancelled).
    std::optional<std::string> dialogText;
    // What the Community Servers dialog answers.
    std::optional<ServerChoice> serverChoice;
    // GetPageTexts hands out these two whatever HasPage answers, so a test for a page being
    // present sets both the answer and the texts.
    std::string pageAddress;
    std::string pageTitle;

private:
    // Can be const although it appends, because the log is a reference member; GetState, itself
    // const, depends on that through Number.
    void Note(const std::string& name, std::initializer_list<std::string> args = {}) const
    {
        LogCall(m_log, m_quiet, name, args);
    }
    // Logs first, then looks up the answer by name alone. The arguments play no part, so
    // CanEditCommand gives the same answer for every id. A name on the quiet list loses its log
    // line but keeps its answer.
    bool Ask(const std::string& name, std::initializer_list<std::string> args = {})
    {
        Note(name, args);
        auto it = answers.find(name);
        return it != answers.end() && it->second;
    }
    // Uses find because operator[] would insert a missing key and cannot be called in a const
    // method.
    int Number(const std::string& name) const
    {
        Note(name);
        auto it = numbers.find(name);
        return it == numbers.end() ? 0 : it->second;
    }
    // The quotes keep an empty text visible in the log, as in GuideTour(""). Quotes inside the
    // text are not escaped.
    static std::string Q(const std::string& text) { return "\"" + text + "\""; }
    // A null element is logged as null without quotes, which keeps it apart from an element whose
    // name is "null".
    static std::string N(const ZxElement* e) { return e ? Q(e->name()) : "null"; }
    // Takes the widest signed type so that unsigned 32-bit values stay positive: 0xFFFFFFFF gives
    // 4294967295. Booleans come out as 1 or 0, so expected lines read EnableChatInput(1), not
    // EnableChatInput(true).
    static std::string S(long long value) { return std::to_string(value); }

    std::vector<std::string>& m_log;
    const std::vector<std::string>& m_quiet;

public:
    bool HasActiveChatPage() override { return Ask("HasActiveChatPage"); }
    // The colour is logged in decimal: speaker Rolf, text hi and colour 0x00112233 give
    // AddTranscriptLine("Rolf", "hi", 1122867).
    void AddTranscriptLine(const std::string& speaker, const std::string& text, uint32_t colour) override
    {
        Note("AddTranscriptLine", {Q(speaker), Q(text), S(colour)});
    }
    void EnableChatInput(bool enable) override { Note("EnableChatInput", {S(enable)}); }
    void SetEnterTabState(bool inRoom) override { Note("SetEnterTabState", {S(inRoom)}); }
    bool SelectedPageHasTranscript() override { return Ask("SelectedPageHasTranscript"); }
    void CloseImPage() override { Note("CloseImPage"); }
    void SaveTranscriptAs() override { Note("SaveTranscriptAs"); }
    bool CanEditCommand(unsigned id) override { return Ask("CanEditCommand", {S(id)}); }
    void OnEditCommand(unsigned id) override { Note("OnEditCommand", {S(id)}); }
    void RecalcLayout() override { Note("RecalcLayout"); }
    bool GetLayoutMenuFlag() override { return Ask("GetLayoutMenuFlag"); }
    // Does not feed GetLayoutMenuFlag, which goes on answering from the answers map; a test that
    // needs the flag to change has to change the entry itself.
    void SetLayoutMenuFlag(bool on) override { Note("SetLayoutMenuFlag", {S(on)}); }
    void ShowLayoutMenu() override { Note("ShowLayoutMenu"); }
    void ResetLayout() override { Note("ResetLayout"); }
    void SaveLayout() override { Note("SaveLayout"); }
    void ShowRowInSidePane(bool show) override { Note("ShowRowInSidePane", {S(show)}); }
    void RecalcAvatarMetrics() override { Note("RecalcAvatarMetrics"); }
    void ReplaceMemberWindows() override { Note("ReplaceMemberWindows"); }
    void FocusChatWindow() override { Note("FocusChatWindow"); }
    bool IsOnStage() override { return Ask("IsOnStage"); }
    bool MaySpeakToAuditorium() override { return Ask("MaySpeakToAuditorium"); }
    void RequestMoveToList() override { Note("RequestMoveToList"); }
    void MoveGroupToList(ZxGroup* group) override { Note("MoveGroupToList", {N(group)}); }
    // The locator is left out of the line, so the log shows which group was moved but not where
    // to.
    void MoveGroupTo(ZxGroup* group, const ZxLocator& /*locator*/) override
    {
        Note("MoveGroupTo", {N(group)});
    }
    void StartGame() override { Note("StartGame"); }
    void GuideTour(const std::string& picturePath) override { Note("GuideTour", {Q(picturePath)}); }
    void LeaveGroup() override { Note("LeaveGroup"); }
    bool HideWindow(ZxElement* element) override { return Ask("HideWindow", {N(element)}); }
    void ShowWindow(ZxElement* element) override { Note("ShowWindow", {N(element)}); }
    // Logs with its argument, which Number cannot do, and then reads the number directly. A
    // missing entry is created as 0 and returned.
    int PrepareAnimator(uint32_t wParam) override
    {
        Note("PrepareAnimator", {S(wParam)});
        return numbers["PrepareAnimator"];
    }
    int StartAnimator(int flag) override
    {
        Note("StartAnimator", {S(flag)});
        return numbers["StartAnimator"];
    }
    // Logged and looked up as "GetStatusState". The number is converted to unsigned, so an entry
    // of -1 is returned as 0xFFFFFFFF.
    uint32_t GetState() const override { return static_cast<uint32_t>(Number("GetStatusState")); }
    void ShowState(int state) override { Note("ShowStatusState", {S(state)}); }
    bool CanGoBack() override { return Ask("CanGoBack"); }
    bool CanGoForward() override { return Ask("CanGoForward"); }
    bool IsLoading() override { return Ask("IsLoading"); }
    void GoBack() override { Note("GoBack"); }
    void GoForward() override { Note("GoForward"); }
    void Reload() override { Note("Reload"); }
    void StopLoading() override { Note("StopLoading"); }
    bool HasPage() override { return Ask("HasPage"); }
    void GetPageTexts(std::string& address, std::string& title) override
    {
        Note("GetPageTexts");
        address = pageAddress;
        title = pageTitle;
    }
    bool RefreshFrameState() override { return Ask("RefreshFrameState"); }
    // Shares dialogText with RunStartAvApp. The text is not used up, so each further call gives
    // the same one until the test changes it. An empty string is still an answer, different from a
    // cancelled dialog.
    std::optional<std::string> RunOpenLocation() override
    {
        Note("RunOpenLocation");
        return dialogText;
    }
    void RunIdentitySheet() override { Note("RunIdentitySheet"); }
    void RunTourSetup() override { Note("RunTourSetup"); }
    void RunAbout() override { Note("RunAbout"); }
    void RunBroadcast() override { Note("RunBroadcast"); }
    std::optional<std::string> RunStartAvApp() override
    {
        Note("RunStartAvApp");
        return dialogText;
    }
    void StartAvApp(const std::string& address) override { Note("StartAvApp", {Q(address)}); }
    // The current host only shows in the log; the choice returned does not depend on it.
    std::optional<ServerChoice> RunCommunityServers(const std::string& currentHost) override
    {
        Note("RunCommunityServers", {Q(currentHost)});
        return serverChoice;
    }
    void OpenNewImWindow() override { Note("OpenNewImWindow"); }
    void OpenImWindow(uint32_t memberId, const std::string& displayName) override
    {
        Note("OpenImWindow", {S(memberId), Q(displayName)});
    }
    bool PrivateRoomDialogExists() override { return Ask("PrivateRoomDialogExists"); }
    void ShowPrivateRoomDialog() override { Note("ShowPrivateRoomDialog"); }
    void CreatePrivateRoomDialog() override { Note("CreatePrivateRoomDialog"); }
    void ShowIgnoreList() override { Note("ShowIgnoreList"); }
    void CloseSeatMap() override { Note("CloseSeatMap"); }
    void CreateSeatMap() override { Note("CreateSeatMap"); }
    void ShowPlacesManagerPage(int page) override { Note("ShowPlacesManagerPage", {S(page)}); }
    void CreatePlacesManager(int page) override { Note("CreatePlacesManager", {S(page)}); }
    void ClosePlacesManager() override { Note("ClosePlacesManager"); }
    void AddFavourite(const std::string& title, const std::string& address) override
    {
        Note("AddFavourite", {Q(title), Q(address)});
    }
    void ShowFavouritesPopup() override { Note("ShowFavouritesPopup"); }
    void ShowHelpContents() override { Note("ShowHelpContents"); }
    void ApplyEmoticonSettings() override { Note("ApplyEmoticonSettings"); }
    // The same fixed colour for every index, so a test can tell which index was asked for only
    // from the log.
    uint32_t GetColor(unsigned index) override
    {
        Note("GetColor", {S(index)});
        return 0x00112233;
    }
    bool UsesOldPlacesManager() override { return Ask("UsesOldPlacesManager"); }
    bool NetscapeDefault() override { return Ask("NetscapeDefault"); }
    bool ExternalBrowserInstalled() override { return Ask("ExternalBrowserInstalled"); }
    bool BrowserControlAvailable() override { return Ask("BrowserControlAvailable"); }
    void MarkBrowserControlInUse() override { Note("MarkBrowserControlInUse"); }
    void SetExternalBrowserFlag() override { Note("SetExternalBrowserFlag"); }
    // Counts down the number the test set: with 2 the calls return true, true, then false, as if
    // two processes had been running. This lets a caller that repeats until false come to an end.
    // The count goes on below zero, so the entry must be set again before it can answer true once
    // more.
    bool EndExternalBrowserProcess() override
    {
        Note("EndExternalBrowserProcess");
        return numbers["EndExternalBrowserProcess"]-- > 0;
    }

    // ISlideShow
    void Execute(const std::string& commands) override { Note("ExecuteSlideShow", {Q(commands)}); }

    // IIgnoreListUpload
    bool Running() override { return Ask("UploadRunning"); }
    // Logged as "UploadStart", since a bare Start would not say which interface was called.
    // Starting does not make Running true; that answer comes from the "UploadRunning" entry.
    void Start(const std::string& address) override { Note("UploadStart", {Q(address)}); }
};

} // namespace coretest
