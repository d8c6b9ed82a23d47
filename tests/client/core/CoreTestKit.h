/*
 * Gives the core a complete set of surroundings whose replies a test decides beforehand. One
 * RecordingNeighbours object sits behind nearly all the interfaces: a call is usually written to
 * its log first and then answered from a table keyed by the method's name. CoreTest builds the
 * application around it, with temporary folders, a string library, a chat window and a message box
 * script, and takes them apart so that nothing is released while the application still uses it. A
 * test acts on the application or on Place(), lets posted messages run with RunPosted() and
 * compares what Take() returns. ReferenceToken and ReferenceKey work out expected values without
 * using client code.
 */
#pragma once
// The client core under test: the application object with a chat window of its own, a place, and
// one recording stand-in for every subsystem the core reaches through its small interfaces.
// Every call the core makes on them is logged as "Name(arguments)", and every message box is
// answered by a script and logged as "box: text", so a test compares one ordered log.

#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/IPlaceLinkParsers.h"
#include "client/core/games/CGameHost.h"
#include "client/core/games/IGameHostOwner.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatAllowance.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/ICommunityDialogs.h"
#include "client/core/neighbours/IFileNameSanitiser.h"
#include "client/core/neighbours/ILocateDialog.h"
#include "client/core/neighbours/IMediaUi.h"
#include "client/core/neighbours/IMemberWindowsUi.h"
#include "client/core/neighbours/IPendingList.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/neighbours/IPlacesUi.h"
#include "client/core/neighbours/IStageInvitations.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/neighbours/ITips.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/LibraryCallback.h"
#include "client/core/programs/HttpFavouritesDownload.h"
#include "client/core/signon/IMachineIdReaders.h"
#include "lib/tmbl/TmblBuffer.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/net/WinSock.h"
#include "platform/resources/Resources.h"
#include "tests/client/core/CallLog.h"
#include "tests/client/core/CommandUiFake.h"
#include "tests/client/core/HexText.h"
#include "tests/client/core/SettingsFixture.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <openssl/hmac.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace coretest {

// A group of the room view: the lines said to it are its own (the group's page shows them), so
// the stand-in only logs them as "GroupSaid(group, speaker, kind, text)".
class LineRecordingGroup : public ZxGroup
{
public:
    // The log is kept by reference, so it has to outlive the group. CreateGroup passes the
    // recorder's own log, and CoreTest declares the recorder before the application and resets the
    // application first.
    explicit LineRecordingGroup(std::vector<std::string>& log) : m_log(log) {}
    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& /*data*/) override
    {
        // The line is pushed straight into the log without going through Note, so the list of
        // quiet names has no effect on it. A null speaker appears as an empty quoted name, not as
        // the bare null that Name gives: GroupSaid("Lobby", "", 1, "hi"). The data bytes are left
        // out.
        m_log.push_back("GroupSaid(\"" + name() + "\", \"" + (speaker ? speaker->name() : std::string()) +
                        "\", " + std::to_string(kind) + ", \"" + text + "\")");
    }

private:
    std::vector<std::string>& m_log;
};

// A window handle as "0x..." (its whole pointer width), "null" for none.
inline std::string HandleText(win::HWND window)
{
    // Null needs its own branch because the # flag of printf adds no 0x prefix to a zero value,
    // which would come out as a plain 0.
    if (!window)
        return "null";
    // A 64-bit pointer needs 2 characters of prefix, at most 16 hex digits and the closing zero,
    // 19 in all, so 32 leaves room.
    char text[32];
    // The cast to unsigned long long makes the argument match the ll length in the format whatever
    // the width of uintptr_t.
    std::snprintf(text, sizeof text, "%#llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
    return text;
}

// One object implements all these interfaces so that calls to different subsystems keep their
// relative order in a single log. The usual override notes its name and arguments and then returns
// Answer, Number or Text under that same name. Parameters whose names are commented out never
// reach the log, so a test can't see differences in them. To add a method, follow the same
// pattern, and log a distinctive name where the interface's own name would be ambiguous among so
// many subsystems.
class RecordingNeighbours : public IChatWindowView,
                            public RecordingChatLines,
                            public IPlaceElements,
                            public IStatusPictureUi,
                            public IPeopleUi,
                            public IPlacesUi,
                            public ICommunityDialogs,
                            public ITips,
                            public IPendingList,
                            public IMemberWindowsUi,
                            public IAuditoriumUi,
                            public IStageInvitations,
                            public ILocateDialog,
                            public IBrowserUi,
                            public IMediaUi,
                            public IAutomationOwner,
                            public IPlaceLinkParsers,
                            public IChatAllowance,
                            public IFileNameSanitiser,
                            public IGameHostOwner
{
public:
    // Other writers share this vector by reference: the groups from CreateGroup, the command
    // recorder of CoreTest and its message box script. It may be cleared, as Take does, but the
    // object holding it must not go away before them.
    std::vector<std::string> log;
    // The real game host, owned here as the automation owner owns it; its requests come back to
    // the recording operations below. onGameRequest runs inside each of them (by name).
    CGameHost gameHost{*this};
    // Called after the request has been logged and before its result is looked up, so the hook can
    // still change answers, numbers or texts for the very call it runs in. It may be left empty.
    std::function<void(const std::string&)> onGameRequest;
    // Where a member's profile block and face go on to, as the identity viewer would take them.
    std::function<void(uint32_t, const TmblBuffer&)> onIdentityData;
    // When set, its return value replaces the one from answers; when empty, the entry
    // "SetIdentityPicture" in answers decides.
    std::function<bool(uint32_t, const TmblBuffer&)> onIdentityPicture;
    // Answers by method name; missing names answer false, 0 or an empty text.
    std::map<std::string, bool> answers;
    // The values are signed; methods returning uint32_t cast them, so -1 here reaches the core as
    // 4294967295.
    std::map<std::string, int> numbers;
    // Usually keyed by method name, but GetMemberPresence reads four entries named after its
    // fields: "Nickname", "FullName", "Location" and "Email".
    std::map<std::string, std::string> texts;
    // Stays null until CoreTest::SetUp has made the chat window and stored its handle here.
    win::HWND GetChatWindowResult = nullptr;
    win::HWND CreateRoomFullDialogResult = nullptr;
    // Returned unchanged for each leaving notice until the test assigns another answer; it is not
    // used up as the box answers are.
    LeavingNoticeAnswer leavingNotice;
    ZxLocator defaultPosition;
    // Calls of these names are not logged (questions asked on the way, and the modal state that
    // every box sets and clears); a test that wants them takes them out.
    std::vector<std::string> quiet = {"GetChatWindow", "FrameExists", "EnableMainWindows",
                                      "EnableStatusPicture", "EnableTransferDialogs"};

    // Builds a table of plain pointers to this object, so the recorder must stay where it is and
    // outlive whoever uses the table. IGameHostOwner has no entry because gameHost already
    // received this object in its constructor. Entries for the machine id, the command side and
    // the favourites are not set here; UsePlaceElements adds them.
    CoreNeighbours Neighbours()
    {
        CoreNeighbours n;
        n.elements = this;
        n.chatView = this;
        n.lines = this;
        n.statusPicture = this;
        n.people = this;
        n.places = this;
        n.dialogs = this;
        n.tips = this;
        n.pending = this;
        n.memberWindows = this;
        n.auditorium = this;
        n.invitations = this;
        n.locate = this;
        n.browser = this;
        n.media = this;
        n.automation = this;
        n.placeLinks = this;
        n.allowance = this;
        n.sanitiser = this;
        return n;
    }

    // The log since the last take, joined by " | ".
    std::string Take()
    {
        // Entries "box: A" and "box: B" come back as "box: A | box: B", and an empty log gives an
        // empty string, which is how a test shows that nothing happened.
        std::string out;
        for (const std::string& line : log)
            out += (out.empty() ? "" : " | ") + line;
        // Clearing makes successive takes independent: the next one holds only what was logged
        // after this one.
        log.clear();
        return out;
    }

    // Quotes keep an empty text visible as "" in the argument list. Nothing inside the text is
    // escaped, so a quote or a line break in it appears as it is.
    static std::string Quote(const std::string& text) { return "\"" + text + "\""; }

private:
    void Note(const std::string& name, std::initializer_list<std::string> args = {})
    {
        // The quiet list is passed along at each call, so a test may change it at any time. It
        // affects only the log: the calling method goes on to give its scripted answer either way.
        LogCall(log, quiet, name, args);
    }
    bool Answer(const std::string& name) const
    {
        // Looking up with find keeps the method const and adds no entry for a name that was merely
        // asked about. A name present with the value false and a missing name give the same
        // result.
        auto it = answers.find(name);
        return it != answers.end() && it->second;
    }
    int Number(const std::string& name) const
    {
        auto it = numbers.find(name);
        return it == numbers.end() ? 0 : it->second;
    }
    std::string Text(const std::string& name) const
    {
        auto it = texts.find(name);
        return it == texts.end() ? std::string() : it->second;
    }
    // An element's name is quoted and a missing element is not, so an element that happens to be
    // called null can still be told from no element at all.
    static std::string Name(const ZxElement* element) { return element ? Quote(element->name()) : "null"; }
    // Only the length is logged, so two buffers of equal size look the same in the log. A test
    // that cares about the bytes has to get them another way, such as through the identity hooks.
    static std::string Size(const TmblBuffer& data) { return std::to_string(data.length()) + " bytes"; }
    // Used for the requests the game host sends back. The hook gets the name without the arguments
    // and runs even when the name is quiet. It runs on the stack of the request, so anything it
    // calls on the host happens while the host is still waiting for this request to return.
    void GameRequest(const std::string& name, std::initializer_list<std::string> args = {})
    {
        Note(name, args);
        if (onGameRequest)
            onGameRequest(name);
    }
    // Each call makes a new object and the recorder keeps no pointer to it, so its release is left
    // to the side that asked for it. The same goes for the picture buffer below.
    static ZxMember* MakeCreateMember() { return new ZxMember(); }
    static TmblBuffer* MakeCreatePictureAttr() { return new TmblBuffer(); }

public:
    // ---- the chat window ----
    win::HWND GetChatWindow() override
    {
        // This name is quiet by default, because the window is asked for as a side step of many
        // operations. Take it out of the quiet list to see the calls.
        Note("GetChatWindow");
        return GetChatWindowResult;
    }
    void SetChatWindowTitle(const std::string& title) override { Note("SetChatWindowTitle", {Quote(title)}); }
    void SetRoomTitle(const std::string& text, int flag) override
    {
        Note("SetRoomTitle", {Quote(text), std::to_string(flag)});
    }
    void SetRoomMode(int mode, int flag) override
    {
        Note("SetRoomMode", {std::to_string(mode), std::to_string(flag)});
    }
    void StartIdleTimer() override { Note("StartIdleTimer"); }
    void StopIdleTimer() override { Note("StopIdleTimer"); }
    void ResetIdleCount() override { Note("ResetIdleCount"); }
    void OnDisconnecting() override { Note("OnDisconnecting"); }
    void DeleteTopMenu(unsigned menuId) override { Note("DeleteTopMenu", {std::to_string(menuId)}); }
    void CloseMemberPage(ZxElement* element) override { Note("CloseMemberPage", {Name(element)}); }
    void ShowPromo(const ZxBroadcastData& /*record*/, const TmblBuffer& data) override
    {
        Note("ShowPromo", {Size(data)});
    }
    void ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data, const std::string& name,
                       const std::string& text, uint32_t number, uint16_t time) override
    {
        Note("ShowBroadcast", {Quote(pictureUrl), Size(data), Quote(name), Quote(text),
                               std::to_string(number), std::to_string(time)});
    }
    void ShowPlaceText(const std::string& text, uint32_t id) override
    {
        Note("ShowPlaceText", {Quote(text), std::to_string(id)});
    }
    // The text and number are logged but the list is not. The answer is false unless the test sets
    // "CompletePending" in answers, so by default no pending request claims the reply.
    bool CompletePending(uint32_t number, const std::string& text, const TmblList& /*list*/) override
    {
        Note("CompletePending", {std::to_string(number), Quote(text)});
        return Answer("CompletePending");
    }
    void NotifyGlobalView() override { Note("NotifyGlobalView"); }
    int GetSplitPos() override
    {
        Note("GetSplitPos");
        return Number("GetSplitPos");
    }
    void UpdateChatWindow() override { Note("UpdateChatWindow"); }
    void HideChatWindow() override { Note("HideChatWindow"); }
    void HideBroadcast() override { Note("HideBroadcast"); }
    // std::to_string has no overload for bool and converts it to int, so flags appear in the log
    // as 1 or 0, here and in the other methods that take a bool.
    void EnableMainWindows(bool enable) override { Note("EnableMainWindows", {std::to_string(enable)}); }
    void ResetPages() override { Note("ResetPages"); }
    int GetSelectedTabPageType() override
    {
        Note("GetSelectedTabPageType");
        return Number("GetSelectedTabPageType");
    }
    void ActivateGroupPage(ZxGroup* group) override { Note("ActivateGroupPage", {Name(group)}); }
    void SetOwnHighlight(bool on) override { Note("SetOwnHighlight", {std::to_string(on)}); }
    int GetBalloonLifetime(int kind) override
    {
        Note("GetBalloonLifetime", {std::to_string(kind)});
        return Number("GetBalloonLifetime");
    }

    // ---- the chat window's lines ----
    void Took(const Line& line) override
    {
        // Worked out ahead of the switch because both forms of the balloon entry use it; the other
        // two kinds ignore it.
        const std::string lifetime = std::to_string(line.lifetime);
        // Three kinds of chat output arrive through this one method and are told apart by their
        // log names. A kind without a case here would leave no trace in the log.
        switch (line.what) {
        case Line::What::ChatLine:
            // The element id comes first, then the sender by name, so a line without a sender
            // still shows where it belongs: ShowChatLine with 7, null and "hi".
            Note("ShowChatLine", {std::to_string(line.elementId), Name(line.sender), Quote(line.text)});
            break;
        case Line::What::Balloon:
            // The auditorium's balloons stand in the chat window; any other anchor shows.
            if (line.anchor == BalloonAnchor::ChatWindow)
                Note("AddBalloon", {Name(line.sender), lifetime, Quote(line.text), Quote(line.gesture)});
            else
                Note("AddBalloon",
                     {Name(line.sender), lifetime, Quote(line.text), Quote(line.gesture), "view"});
            break;
        case Line::What::StatusText:
            Note("SetStatusText", {Quote(line.text), std::to_string(line.sticky)});
            break;
        }
    }

    // ---- the place's elements ----
    ZxMember* CreateMember() override
    {
        Note("CreateMember");
        return MakeCreateMember();
    }
    // The kind is neither logged nor used, so groups of different kinds look alike here. The
    // returned group writes into the same log, which puts the lines said to it in order with the
    // other calls.
    ZxGroup* CreateGroup(GroupKind /*kind*/) override
    {
        Note("CreateGroup");
        return new LineRecordingGroup(log);
    }
    TmblBuffer* CreatePictureAttr() override
    {
        Note("CreatePictureAttr");
        return MakeCreatePictureAttr();
    }
    void ShowInRoom(ZxElement* element, uint32_t shown) override
    {
        Note("ShowInRoom", {Name(element), std::to_string(shown)});
    }
    void RefreshWindow(ZxElement* element) override { Note("RefreshWindow", {Name(element)}); }
    void PlaceChanged(ZxElement* element) override { Note("PlaceChanged", {Name(element)}); }
    bool IsWindowVisible(ZxElement* element) override
    {
        Note("IsWindowVisible", {Name(element)});
        return Answer("IsWindowVisible");
    }
    int GetFace() override
    {
        Note("GetFace");
        return Number("GetFace");
    }
    void SetFace(int value) override { Note("SetFace", {std::to_string(value)}); }
    void SetSpeaker(int first, int second) override
    {
        Note("SetSpeaker", {std::to_string(first), std::to_string(second)});
    }
    bool SetFacePicture(const TmblBuffer& bytes) override
    {
        Note("SetFacePicture", {Size(bytes)});
        return Answer("SetFacePicture");
    }
    bool LoadFaceFromFile(const std::string& path) override
    {
        Note("LoadFaceFromFile", {Quote(path)});
        return Answer("LoadFaceFromFile");
    }
    ZxLocator GetDefaultPosition() override
    {
        Note("GetDefaultPosition");
        return defaultPosition;
    }
    uint32_t RequestReposition(ZxMember* member) override
    {
        Note("RequestReposition", {Name(member)});
        // The scripted number stands for the request number the core gets back. Without an entry
        // it is 0, and a test that follows a request to its reply has to set one of its own.
        return static_cast<uint32_t>(Number("RequestReposition"));
    }
    uint32_t RequestMove(ZxMember* member, const ZxLocator& /*locator*/) override
    {
        Note("RequestMove", {Name(member)});
        return static_cast<uint32_t>(Number("RequestMove"));
    }
    void RepositionMyself() override { Note("RepositionMyself"); }
    bool TakeReturnToDefaultMark() override
    {
        Note("TakeReturnToDefaultMark");
        return Answer("TakeReturnToDefaultMark");
    }
    void SetRefreshMark(bool on) override { Note("SetRefreshMark", {std::to_string(on)}); }
    void SetMovedIn(ZxElement* group) override { Note("SetMovedIn", {Name(group)}); }
    void OnRoomChatLine(ZxMember* speaker, const std::string& text, const TmblBuffer& data) override
    {
        Note("OnRoomChatLine", {Name(speaker), Quote(text), Size(data)});
    }
    std::optional<std::string> LoadGesture(const std::string& folder, const std::string& file,
                                           const std::string& name) override
    {
        // One name is used for two tables. "LoadGesture" in answers decides whether there is a
        // gesture at all, and the same key in texts gives its content. With the answer true and no
        // text set, the result is an empty string, which is still different from nullopt.
        Note("LoadGesture", {Quote(folder), Quote(file), Quote(name)});
        if (!Answer("LoadGesture"))
            return std::nullopt;
        return Text("LoadGesture");
    }
    // The methods of the status picture have very general names, so they are logged as
    // SetStatusState, EnableStatusPicture and PlaceStatusPicture. A test has to use these names in
    // its expected log and in the quiet list, where EnableStatusPicture stands by default.
    void SetState(uint32_t state) override { Note("SetStatusState", {std::to_string(state)}); }
    void Enable(bool enable) override { Note("EnableStatusPicture", {std::to_string(enable)}); }
    void Reposition() override { Note("PlaceStatusPicture"); }
    bool PeopleManagerExists() override
    {
        Note("PeopleManagerExists");
        return Answer("PeopleManagerExists");
    }
    void SetPeopleManagerTitle(const std::string& title) override
    {
        Note("SetPeopleManagerTitle", {Quote(title)});
    }
    void RebuildPeople(int rebuild) override { Note("RebuildPeople", {std::to_string(rebuild)}); }
    void RedrawPeople() override { Note("RedrawPeople"); }
    bool PeoplePageKnows(uint32_t memberId) override
    {
        Note("PeoplePageKnows", {std::to_string(memberId)});
        return Answer("PeoplePageKnows");
    }
    void ForwardDescription(uint32_t a, const ZxElementData& /*description*/) override
    {
        Note("ForwardDescription", {std::to_string(a)});
    }
    bool FindGesture(const std::string& name, std::string& file) override
    {
        // The file is logged as the caller passed it in, before it is overwritten. When the answer
        // is false the caller's value is left untouched.
        Note("FindGesture", {Quote(name), Quote(file)});
        if (!Answer("FindGesture"))
            return false;
        file = Text("FindGesture");
        return true;
    }
    bool CompleteRequest(uint32_t number, const std::string& text, const TmblList& /*list*/) override
    {
        Note("CompleteRequest", {std::to_string(number), Quote(text)});
        return Answer("CompleteRequest");
    }
    bool ReportError(uint32_t number, uint16_t code) override
    {
        Note("ReportError", {std::to_string(number), std::to_string(code)});
        return Answer("ReportError");
    }
    void OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                          const TmblBuffer& data, const std::string& displayName) override
    {
        Note("OnPrivateMessage",
             {std::to_string(senderId), Quote(senderName), Quote(text), Size(data), Quote(displayName)});
    }
    void ClearMemberWindows() override { Note("ClearMemberWindows"); }
    bool IsIgnored(uint32_t memberId, const std::string& name) override
    {
        Note("IsIgnored", {std::to_string(memberId), Quote(name)});
        return Answer("IsIgnored");
    }
    bool HasIdentityWindow(uint32_t memberId) override
    {
        Note("HasIdentityWindow", {std::to_string(memberId)});
        return Answer("HasIdentityWindow");
    }
    void GiveIdentityData(uint32_t memberId, const TmblBuffer& block) override
    {
        // The entry is written before the hook runs, so whatever the hook causes comes after it in
        // the log.
        Note("GiveIdentityData", {std::to_string(memberId), Size(block)});
        if (onIdentityData)
            onIdentityData(memberId, block);
    }
    bool SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes) override
    {
        Note("SetIdentityPicture", {std::to_string(memberId), Size(bytes)});
        // The hook's verdict goes straight back to the core, so a real consumer of the picture can
        // accept or refuse it. The table is consulted only when there is no hook.
        return onIdentityPicture ? onIdentityPicture(memberId, bytes) : Answer("SetIdentityPicture");
    }
    bool PlacesManagerExists() override
    {
        Note("PlacesManagerExists");
        return Answer("PlacesManagerExists");
    }
    void ShowPlacesList(uint32_t a, uint32_t b, bool c, const TmblList& /*list*/, uint32_t x, uint32_t y,
                        uint32_t z) override
    {
        Note("ShowPlacesList", {std::to_string(a), std::to_string(b), std::to_string(c), std::to_string(x),
                                std::to_string(y), std::to_string(z)});
    }
    bool RoomFullShown() override
    {
        Note("RoomFullShown");
        return Answer("RoomFullShown");
    }
    win::HWND CreateRoomFullDialog() override
    {
        Note("CreateRoomFullDialog");
        // Null by default, so a test that needs a dialog handle to come back has to make a window
        // and store it in this field first.
        return CreateRoomFullDialogResult;
    }
    bool RunServerInaccessibleDialog() override
    {
        Note("RunServerInaccessibleDialog");
        return Answer("RunServerInaccessibleDialog");
    }
    void RunWarningDialog(const std::string& text) override { Note("RunWarningDialog", {Quote(text)}); }
    LeavingNoticeAnswer RunLeavingNotice() override
    {
        Note("RunLeavingNotice");
        return leavingNotice;
    }
    void ShowTip(int topic, bool forced) override
    {
        Note("ShowTip", {std::to_string(topic), std::to_string(forced)});
    }
    void OpenInvitation(const std::string& text, const std::string& name) override
    {
        Note("OpenInvitation", {Quote(text), Quote(name)});
    }
    void AddInteractionItem(uint32_t senderId, const std::string& text) override
    {
        Note("AddInteractionItem", {std::to_string(senderId), Quote(text)});
    }
    void ShowLocateDialog() override { Note("ShowLocateDialog"); }
    bool OfferSearchResult(uint32_t number, const TmblList& /*list*/) override
    {
        Note("OfferSearchResult", {std::to_string(number)});
        return Answer("OfferSearchResult");
    }
    bool OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& /*list*/) override
    {
        // Several methods are offered a reply and say whether it is theirs. They are scripted
        // separately, so a test chooses the taker by setting exactly one of them to true, and the
        // log shows who was asked before it.
        Note("OfferInviteeReply", {std::to_string(number), Quote(text)});
        return Answer("OfferInviteeReply");
    }
    void ShowInviteeSelection() override { Note("ShowInviteeSelection"); }
    void OpenParticipateDialog() override { Note("OpenParticipateDialog"); }
    bool EventQuestionHasEntries() override
    {
        Note("EventQuestionHasEntries");
        return Answer("EventQuestionHasEntries");
    }
    void CloseAuditoriumDialogs() override { Note("CloseAuditoriumDialogs"); }
    void DestroyParticipateDialog() override { Note("DestroyParticipateDialog"); }
    void ClearEventQuestion() override { Note("ClearEventQuestion"); }
    std::string GetEventQuestion() override
    {
        Note("GetEventQuestion");
        return Text("GetEventQuestion");
    }
    void OnEventQuestion(const std::string& text) override { Note("OnEventQuestion", {Quote(text)}); }
    void ReplaceVoteDialog(const std::string& text) override { Note("ReplaceVoteDialog", {Quote(text)}); }
    bool WelcomeDialogOpen() override
    {
        Note("WelcomeDialogOpen");
        return Answer("WelcomeDialogOpen");
    }
    void SetWelcomeEvent(const TmblBuffer& picture) override { Note("SetWelcomeEvent", {Size(picture)}); }
    std::string InteractionTypeName(int type) override
    {
        Note("InteractionTypeName", {std::to_string(type)});
        return Text("InteractionTypeName");
    }
    bool HasBroadcastBanner() override
    {
        Note("HasBroadcastBanner");
        return Answer("HasBroadcastBanner");
    }
    bool BannerShowing() override
    {
        Note("BannerShowing");
        return Answer("BannerShowing");
    }
    void SetBannerPermanent() override { Note("SetBannerPermanent"); }
    void SetBannerDisplayTime(uint32_t number, uint16_t permanentTime) override
    {
        Note("SetBannerDisplayTime", {std::to_string(number), std::to_string(permanentTime)});
    }
    void SetBannerTexts(const std::string& text, const std::string& url) override
    {
        Note("SetBannerTexts", {Quote(text), Quote(url)});
    }
    void ShowReceivedBroadcast() override { Note("ShowReceivedBroadcast"); }
    void FinishCreate(int first, int second) override
    {
        Note("FinishCreate", {std::to_string(first), std::to_string(second)});
    }
    bool FrameExists() override
    {
        Note("FrameExists");
        return Answer("FrameExists");
    }
    void SetHistoryRecording(int record) override { Note("SetHistoryRecording", {std::to_string(record)}); }
    void ExpectPlaceEntry(const std::string& address) override { Note("ExpectPlaceEntry", {Quote(address)}); }
    void OpenPage(const std::string& path) override { Note("OpenPage", {Quote(path)}); }
    void UpdateParticipateButton() override { Note("UpdateParticipateButton"); }
    void UpdateTitle() override { Note("UpdateTitle"); }
    std::string GetCurrentUrl() override
    {
        Note("GetCurrentUrl");
        return Text("GetCurrentUrl");
    }
    void OnPageChanged(const std::string& url, const std::string& second) override
    {
        Note("OnPageChanged", {Quote(url), Quote(second)});
    }
    std::string GetPageUrl() override
    {
        Note("GetPageUrl");
        return Text("GetPageUrl");
    }
    std::string GetPageText() override
    {
        Note("GetPageText");
        return Text("GetPageText");
    }
    void SetPageToOpen(const std::string& text) override { Note("SetPageToOpen", {Quote(text)}); }
    // Both coordinates are left as the caller set them, and so are the two sizes in GetSize, so
    // the core carries on with its own initial values.
    void GetOrigin(int& /*x*/, int& /*y*/) override { Note("GetOrigin"); }
    void GetSize(int& /*cx*/, int& /*cy*/) override { Note("GetSize"); }
    void SetLastUrl(const std::string& text) override { Note("SetLastUrl", {Quote(text)}); }
    void CloseDirectoryWindow() override { Note("CloseDirectoryWindow"); }
    bool OpenDirectoryWindow(int mode, int show) override
    {
        Note("OpenDirectoryWindow", {std::to_string(mode), std::to_string(show)});
        return Answer("OpenDirectoryWindow");
    }
    void NavigateDirectoryWindow(const std::string& address) override
    {
        Note("NavigateDirectoryWindow", {Quote(address)});
    }
    bool OfferUrlReply(uint32_t number, const std::string& text, const TmblList& /*list*/) override
    {
        Note("OfferUrlReply", {std::to_string(number), Quote(text)});
        return Answer("OfferUrlReply");
    }
    void EnableTransferDialogs(bool enable) override
    {
        Note("EnableTransferDialogs", {std::to_string(enable)});
    }
    bool OnRequestDone(uint32_t number, uint16_t code) override
    {
        Note("OnRequestDone", {std::to_string(number), std::to_string(code)});
        return Answer("OnRequestDone");
    }
    void OnOffer(uint32_t number, const TmblList& /*list*/) override
    {
        Note("OnOffer", {std::to_string(number)});
    }
    void OnWhisperData(uint32_t senderId, const std::string& name, const TmblBuffer& data) override
    {
        Note("OnWhisperData", {std::to_string(senderId), Quote(name), Size(data)});
    }
    bool VoiceCallRunning() override
    {
        Note("VoiceCallRunning");
        return Answer("VoiceCallRunning");
    }
    bool VoiceCallTakesFailure(uint32_t number, uint16_t code) override
    {
        Note("VoiceCallTakesFailure", {std::to_string(number), std::to_string(code)});
        return Answer("VoiceCallTakesFailure");
    }
    void GiveToVoiceCall(uint32_t senderId, const std::string& name, const TmblBuffer& data,
                         const std::string& text) override
    {
        Note("GiveToVoiceCall", {std::to_string(senderId), Quote(name), Size(data), Quote(text)});
    }
    bool RunIncomingCallDialog(const std::string& name) override
    {
        Note("RunIncomingCallDialog", {Quote(name)});
        return Answer("RunIncomingCallDialog");
    }
    void StartVoiceCall(uint32_t senderId, const std::string& name, const std::string& text) override
    {
        Note("StartVoiceCall", {std::to_string(senderId), Quote(name), Quote(text)});
    }
    bool FileSessionRunning() override
    {
        Note("FileSessionRunning");
        return Answer("FileSessionRunning");
    }
    void GiveToFileSession(uint32_t senderId, const std::string& name, const std::string& text,
                           const TmblBuffer& data) override
    {
        Note("GiveToFileSession", {std::to_string(senderId), Quote(name), Quote(text), Size(data)});
    }
    bool RunReceiveFileDialog(const std::string& name, const std::vector<std::string>& /*fields*/) override
    {
        // The fields that came with the offer are not logged. The answer is false unless scripted,
        // so by default the file is declined.
        Note("RunReceiveFileDialog", {Quote(name)});
        return Answer("RunReceiveFileDialog");
    }
    void StartFileReceiver(uint32_t senderId, const std::string& name,
                           const std::vector<std::string>& /*fields*/, const std::string& path) override
    {
        Note("StartFileReceiver", {std::to_string(senderId), Quote(name), Quote(path)});
    }
    void NotifyConnected() override { Note("NotifyConnected"); }
    void NotifyNavigated() override { Note("NotifyNavigated"); }
    void NotifyDisconnecting(unsigned stringId) override
    {
        Note("NotifyDisconnecting", {std::to_string(stringId)});
    }
    void NotifySay(uint32_t senderId, const std::string& senderName, const std::string& text,
                   const TmblBuffer& data, uint32_t targetKind) override
    {
        Note("NotifySay", {std::to_string(senderId), Quote(senderName), Quote(text), Size(data),
                           std::to_string(targetKind)});
    }
    void NotifySend(uint32_t senderId, const std::string& senderName, const std::string& text,
                    const TmblBuffer& data, uint32_t targetKind, uint32_t sendCode) override
    {
        Note("NotifySend", {std::to_string(senderId), Quote(senderName), Quote(text), Size(data),
                            std::to_string(targetKind), std::to_string(sendCode)});
    }
    void NotifyPlaceList(const TmblList& /*list*/) override { Note("NotifyPlaceList"); }
    void NotifyPresenceFace(ZxMember* member) override { Note("NotifyPresenceFace", {Name(member)}); }
    void OnServiceRequest(uint32_t serviceId, uint32_t senderId, const std::string& senderName, uint16_t kind,
                          const std::string& text, const TmblBuffer& data) override
    {
        Note("OnServiceRequest", {std::to_string(serviceId), std::to_string(senderId), Quote(senderName),
                                  std::to_string(kind), Quote(text), Size(data)});
    }
    void SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind, const std::string& text,
                         const TmblBuffer& data, const ZxServiceRecord& service) override
    {
        Note("SendFromService", {std::to_string(serviceId), std::to_string(recordId), std::to_string(kind),
                                 Quote(text), Size(data)});
        // The record is really passed on to the game host, unlike in the methods that only log. It
        // comes after the entry, so requests the host makes in response follow SendFromService in
        // the log.
        gameHost.SendFromService(serviceId, recordId, kind, text, data, service);
    }
    bool GetBrowserWindowInfo(std::string& location, std::string& title) override
    {
        // Both strings are logged with the values the caller put in them and are not changed, even
        // when the scripted answer is true.
        Note("GetBrowserWindowInfo", {Quote(location), Quote(title)});
        return Answer("GetBrowserWindowInfo");
    }
    void DrainQueue() override { Note("DrainQueue"); }
    // Leaves no entry in the log, so fetching the host does not disturb a comparison.
    CGameHost* GetGameHost() override { return &gameHost; }
    // ---- IGameHostOwner ----
    void CarryOutLeaveGroup() override { GameRequest("CarryOutLeaveGroup"); }
    void CarryOutSend(const std::string& text, const std::string& data, uint32_t targetId,
                      uint32_t sendCode) override
    {
        // Text and data go through HexText and not through Quote, since a message between games
        // may hold any bytes, and control characters or zeros would make the log hard to compare.
        GameRequest("CarryOutSend",
                    {HexText(text), HexText(data), std::to_string(targetId), std::to_string(sendCode)});
    }
    void EnumGroupMembers(uint32_t groupId, uint16_t maxLevel) override
    {
        GameRequest("EnumGroupMembers", {std::to_string(groupId), std::to_string(maxLevel)});
    }
    bool GetMemberPresence(uint32_t id, std::string& nickname, std::string& fullName, std::string& location,
                           std::string& email) override
    {
        // The hook inside GameRequest runs before the four texts are read, so it can supply them
        // for the id just asked about.
        GameRequest("GetMemberPresence", {std::to_string(id)});
        // The outputs are overwritten whatever the answer is. With answers left empty, the caller
        // gets false together with four empty strings.
        nickname = Text("Nickname");
        fullName = Text("FullName");
        location = Text("Location");
        email = Text("Email");
        return Answer("GetMemberPresence");
    }
    void AttachGameWindow(win::HWND window) override
    {
        GameRequest("AttachGameWindow", {HandleText(window)});
    }
    int32_t DupAvatar(win::HWND parent, int32_t seat) override
    {
        GameRequest("DupAvatar", {HandleText(parent), std::to_string(seat)});
        // The hook has already run at this point, so a number it sets under "DupAvatar" is the one
        // returned.
        return Number("DupAvatar");
    }
    int32_t SetAvatarPos(int32_t seat, int16_t left, int16_t top, int16_t width, int16_t height) override
    {
        GameRequest("SetAvatarPos", {std::to_string(seat), std::to_string(left), std::to_string(top),
                                     std::to_string(width), std::to_string(height)});
        return Number("SetAvatarPos");
    }
    // What the browser frame's address policy lets through, logged under the public names.
    void OpenCheckedUrl(const std::string& address, int store) override
    {
        // The logged name is OpenUrl, so that is also the name to put in the quiet list. The same
        // holds for SetLocation below.
        Note("OpenUrl", {Quote(address), std::to_string(store)});
    }
    void SetCheckedLocation(const std::string& address, int flag) override
    {
        Note("SetLocation", {Quote(address), std::to_string(flag)});
    }
    // The game host reaches the link parsers through this object as well, so its links are logged
    // together with those of the core.
    IPlaceLinkParsers* PlaceLinks() override { return this; }
    void HandleLink(const std::string& address) override { Note("HandleLink", {Quote(address)}); }
    // Decides by the text itself and not by a scripted answer, and is not logged. The search is
    // case-sensitive and finds the mark at any position: "page?ZXURL=1&a=2" is a place link,
    // "page?zxurl=1" is not.
    bool IsPlaceLink(const std::string& address) override { return address.find("ZXURL=1") != std::string::npos; }
    // What ParseCommandLine answers, whatever the text.
    PlaceCommand parsedCommandLine;
    PlaceCommand ParseCommandLine(const std::string& commandLine) override
    {
        Note("ParseCommandLine", {Quote(commandLine)});
        return parsedCommandLine;
    }
    bool IsAllowedToChat(uint32_t memberId, const std::string& name) override
    {
        Note("IsAllowedToChat", {std::to_string(memberId), Quote(name)});
        return Answer("IsAllowedToChat");
    }
    std::string SafeFileName(const std::string& offered) override
    {
        Note("SafeFileName", {Quote(offered)});
        // The offered name is only logged, not cleaned up. The result is whatever the test put in
        // texts, and an empty name if it put nothing there.
        return Text("SafeFileName");
    }
};

// While it lives no host name resolves: a switch to a named server fails its look-up at once,
// whatever network the machine has.
class NoHostResolves
{
public:
    NoHostResolves()
    {
        // The resolver belongs to the whole process, so this affects every look-up made while the
        // object lives and not only those of one application. The address list is left as it came,
        // and the error code is the only result.
        win::net::SetResolver(
            [](const std::string&, std::vector<uint32_t>&) { return win::WSAHOST_NOT_FOUND; });
    }
    // The earlier resolver is not remembered. If two of these objects overlap, the first to be
    // destroyed lifts the block for both, so use one at a time.
    ~NoHostResolves() { win::net::SetResolver(nullptr); }
    // A copy would take the resolver out in its own destructor while the original still counts on
    // it, hence no copying.
    NoHostResolves(const NoHostResolves&) = delete;
    NoHostResolves& operator=(const NoHostResolves&) = delete;
};

// One disk whose kernel serial text is given; no install id, no adapters.
class FixedMachineId : public IMachineIdReaders
{
public:
    // Can be changed by a test. DiskSerialTexts builds its list at each call, so a new value is
    // seen from the next reading on.
    std::string serial = "WD-0042";
    std::vector<std::string> DiskSerialTexts() override { return {serial}; }
    std::vector<IdentifyWords> DiskIdentifyData() override { return {}; }
    std::optional<std::string> InstallId() override { return std::nullopt; }
    std::vector<AdapterAddress> AdapterAddresses() override { return {}; }
};

// The 22-character token computed apart from the client: OpenSSL's HMAC-MD5 and the token
// alphabet written out here (bit n of the digest is bit n % 8 of byte n / 8, least significant
// first; each character takes six bits, the first as its top bit).
inline std::string ReferenceToken(const std::string& data, const std::string& key)
{
    // These are the 64 characters of standard Base64, but the result is not ordinary Base64,
    // because the bits of each digest byte are taken starting from the lowest.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // EVP_MAX_MD_SIZE has room for the longest digest OpenSSL makes. MD5 fills only the first 16
    // bytes, and the rest stays uninitialised.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    std::string out;
    // 22 characters of 6 bits take 132 positions, while the digest has 128. The last character
    // covers bits 126 to 131, of which only two are real, so its index can only be 0, 16, 32 or
    // 48, that is A, Q, g or w.
    for (int k = 0; k < 22; ++k) {
        int index = 0;
        for (int b = 0; b < 6; ++b) {
            int bit = 6 * k + b;
            // The limit keeps the loop from reading digest[16], which HMAC-MD5 does not write; the
            // four missing bits count as zero.
            int value = bit < 128 ? (digest[bit / 8] >> (bit % 8)) & 1 : 0;
            // Shifting left before adding makes the first bit read the highest of the six. If the
            // first digest byte is 0x05, its bits come as 1, 0, 1, 0, 0, 0, the index grows
            // through 1, 2, 5, 10, 20 and 40, and the character is o.
            index = index * 2 + value;
        }
        out += alphabet[index];
    }
    return out;
}

// The 16-byte key of a text: its last 16 characters, a shorter text padded with zero bytes.
inline std::string ReferenceKey(const std::string& text)
{
    // The end of a long text is kept, not its beginning: of 20 characters, those at positions 4 to
    // 19 remain. A text of exactly 16 passes unchanged.
    std::string key = text.size() > 16 ? text.substr(text.size() - 16) : text;
    // Fills a short key on the right, so "abc" becomes those three bytes followed by 13 zeros. A
    // key already cut to 16 is not altered.
    key.resize(16, '\0');
    return key;
}

// The application with its chat window, settings in a home of their own, the stand-ins, and a
// place. Boxes are answered from `boxAnswers` (IDOK when it is empty) and logged.
class CoreTest : public win::test::WmTest
{
protected:
    // The settings file lives in this folder, so a test neither reads nor changes settings outside
    // it. It is declared first and therefore destroyed after the other members.
    win::test::TempHome folder{"zxcore"};
    // The rendezvous folder of the user-private channel: other programs are met only here.
    win::test::TempFolder runtime{"zxcorert"};
    // SetUp gives the settings the addresses of this and the next two members. They stand before
    // the application so that they are still alive while it is being destroyed.
    FakeScreen screen;
    FakeEdition edition;
    FakeInputPaneHost panes;
    FixedMachineId machineId;
    // Must stay ahead of commandUi, whose initialiser binds to the log and the quiet list in here.
    RecordingNeighbours fakes;
    // The windows, slide show and upload of the commands and services, logging with the others.
    RecordingCommandUi commandUi{fakes.log, fakes.quiet};
    // The favourites download on its worker, fetching for real (tests serve it from a loopback
    // peer or give a fetcher of their own).
    HttpFavouritesDownload favourites;
    // Declared after the objects it points to. TearDown resets it explicitly, well before the
    // members are destroyed, because it also depends on the resource library that is freed there.
    std::unique_ptr<CRarozedApp> app;
    win::test::Behaviour chatBehaviour{"chat"};
    // Used from the front, one for each box. Answers left over at the end are not reported, so a
    // test that expects a certain number of boxes should check the log or the size of this queue.
    std::deque<int> boxAnswers;
    // For every box shown: whether it came up inside a communication-library callback.
    std::vector<bool> boxInsideCallback;

    void SetUp() override
    {
        // The base comes first here and last in TearDown, because the chat window made below
        // relies on the window support it sets up.
        WmTest::SetUp();
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        m_strings = win::LoadLibrary("ZxRes.dll");
        // A fatal assertion returns from SetUp at once, so without the string library neither the
        // application nor the chat window is made.
        ASSERT_NE(m_strings, nullptr);
        // Taken before the handle is replaced below, so that TearDown can put back what was in
        // force and leave the next test unaffected.
        m_resourcesBefore = win::AfxGetResourceHandle();
        app = std::make_unique<CRarozedApp>();
        // From here on, resource look-ups through the framework go to the string library. It is
        // set after the application is constructed, so it has the last word over anything set
        // during construction.
        win::AfxSetResourceHandle(m_strings);
        CAppSettings& settings = app->GetSettings();
        // The settings get their sources and file name before the neighbours and the place are
        // attached, so steps that follow already find the test's screen, edition and folder.
        settings.SetScreenSize(&screen);
        settings.SetEditionSource(&edition);
        settings.SetInputPaneHost(&panes);
        settings.SetIniFileName(folder.path() + "/kivrooms.ini");
        // Set before the window is created, so that its first messages already pass through this
        // handler.
        chatBehaviour.on = [this](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM l, bool& handled) {
            // The check of app matters during teardown: unique_ptr::reset clears the pointer
            // before it deletes the object, so messages arriving while the application is being
            // destroyed are reported as not handled and don't enter it.
            handled = app && app->OnChatWindowMessage(m, w, l);
            return win::LRESULT(0);
        };
        fakes.GetChatWindowResult = win::test::Make(&chatBehaviour, win::WS_POPUP, 0, 0, 100, 100);
        // The neighbours are attached before SetPlace, so that the core has them by the time it
        // gets a place.
        UsePlaceElements(fakes);
        // Marks the application as running for the whole test. CoreServerTest sets it back to 0
        // before it disconnects.
        app->m_running = 1;
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            fakes.log.push_back("box: " + shown.text);
            // Asked while the box is being shown, since the state is gone once the callback
            // returns. There is one entry for each box in the order shown, so entry 0 belongs to
            // the first "box:" line.
            boxInsideCallback.push_back(InLibraryCallback());
            // With no answer queued, the box takes the first button of its own list, whichever
            // that is, or 0 if it lists none. A test that depends on a particular button should
            // queue it.
            if (boxAnswers.empty())
                return shown.buttons.empty() ? 0 : shown.buttons.front();
            int answer = boxAnswers.front();
            boxAnswers.pop_front();
            return answer;
        });
        // Place() can be used from this step on. Calls the core makes here and earlier in SetUp
        // stay in the log, so a test that wants a clean start takes the log once before it acts.
        app->SetPlace(new CPlace(new ZxMember(), new ZxGroup(), new ZxGroup()));
    }

    void TearDown() override
    {
        // The script refers to this fixture, so it is removed before anything else is taken apart.
        // Boxes shown while the application shuts down are therefore no longer logged or answered
        // from the queue.
        win::SetMessageBoxScript(nullptr);
        // The application goes while the string library is still loaded and still the current
        // resource source, so its destructor can use both.
        app.reset();
        // The handle is put back before the library is freed; in the other order the framework
        // would hold a handle to an unloaded library for a moment.
        win::AfxSetResourceHandle(m_resourcesBefore);
        win::FreeLibrary(m_strings);
        WmTest::TearDown();
    }

    // The pointer is not checked, so there must be a place. Don't keep the reference across a
    // SetPlace, and don't call this after SetPlace(nullptr).
    CPlace& Place() { return *app->GetPlace(); }
    // The application's neighbours are the kit's fakes, with these place elements (and this
    // command site instead of the kit's).
    void UsePlaceElements(IPlaceElements& elements, RecordingCommandUi* commands = nullptr)
    {
        // Leaving out the command site selects the kit's own. A later call that passes only
        // elements therefore goes back to commandUi, even if an earlier one had set another.
        RecordingCommandUi& ui = commands ? *commands : commandUi;
        CoreNeighbours neighbours = fakes.Neighbours();
        // Replaces the entry that Neighbours() had pointed at the recorder. The elements object is
        // passed by reference and only its address is kept in the table, so it must live as long
        // as the application uses it.
        neighbours.elements = &elements;
        neighbours.machineId = &machineId;
        // One command recorder serves this entry and the ones down to ignoreUpload, so the whole
        // command side is swapped together and shares one log.
        neighbours.commands = &ui;
        neighbours.localMember = &ui;
        neighbours.placesCommands = &ui;
        neighbours.memberWindowCommands = &ui;
        neighbours.seatMap = &ui;
        neighbours.browserControl = &ui;
        neighbours.avApp = &ui;
        neighbours.tourSetup = &ui;
        neighbours.broadcast = &ui;
        neighbours.statusState = &ui;
        neighbours.slideShow = &ui;
        neighbours.ignoreUpload = &ui;
        neighbours.favourites = &favourites;
        // The table is handed over complete, so a test may call this again in mid-test to change
        // the elements without setting the other entries itself.
        app->SetNeighbours(neighbours);
    }
    // Runs what was posted to the chat window (boxes, posted steps, connect again).
    void RunPosted() { win::test::Pump(); }

private:
    // Null until SetUp has loaded the library. Kept so that TearDown can free the same handle.
    win::HMODULE m_strings = nullptr;
    win::HINSTANCE m_resourcesBefore = nullptr;
};

} // namespace coretest
