/*
 * Stands in for the neighbours a member object talks to, so that a test can run the members and
 * then compare the order of their effects across all of them. FakeMemberNeighbours owns the log
 * and the five fakes, which keep references to it, and hands them over as one MemberNeighbours. A
 * call with an effect writes a line; a call that only asks writes none and is answered from fields
 * the test sets, from what earlier calls left, or from a group's type word. The window fake can
 * also pass its calls on to real windows, whose answers then replace its own.
 */
#pragma once
// Recording doubles of everything the member objects call outside the room's members: avatar
// windows, chat window, notices, place and settings, group objects. All write to one ordered
// log ("<who> <what> <arguments>"); windows are counted while alive.

#include "client/room/members/IMemberAutomationNotices.h"
#include "client/room/members/IMemberChat.h"
#include "client/room/members/IMemberGroups.h"
#include "client/room/members/IMemberNotices.h"
#include "client/room/members/IMemberPlace.h"
#include "client/room/members/IMemberWindows.h"
#include "client/room/members/MemberNeighbours.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace membertest {

// Null is allowed and reads "null", so callers need no check. An element without a name falls back
// to its id: id 12 gives "#12".
inline std::string nameOf(const ZxElement* e)
{
    if (!e)
        return "null";
    return e->name().empty() ? "#" + std::to_string(e->id()) : e->name();
}

// One ordered log for every fake.
using EffectLog = placetest::Log;

// Makes up window handles, or hands out those of real windows, and remembers which member each
// belongs to. Set real before the first window is made: later calls pass the handle straight on,
// and one made up here means nothing to the real windows.
class FakeMemberWindows : public IMemberWindows
{
public:
    explicit FakeMemberWindows(EffectLog& log) : m_log(log) {}

    uintptr_t CreateMain(ZxMember& member, ZxGroup* parentGroup) override
    {
        // make runs the lambda only when real is set, and before it returns, which is why the
        // lambda may capture by reference and use real unchecked.
        return make(member, "", "main in " + (parentGroup ? nameOf(parentGroup) : std::string("view")),
                    [&] { return real->CreateMain(member, parentGroup); });
    }
    uintptr_t CreateOwn(ZxMember& myself) override
    {
        return make(myself, "", "own", [&] { return real->CreateOwn(myself); });
    }
    uintptr_t CreateDuplicate(ZxMember& member, win::HWND parent, bool draggable) override
    {
        // The apostrophe sets a copy apart from the member's main window: for Ann, parent handle 0
        // and no dragging the line is "win+ Ann' copy in 0 fixed", and later lines call that
        // window Ann'.
        return make(member, "'",
                    "copy in " + std::to_string(reinterpret_cast<uintptr_t>(parent)) +
                        (draggable ? " drag" : " fixed"),
                    [&] { return real->CreateDuplicate(member, parent, draggable); });
    }
    void Destroy(uintptr_t window) override
    {
        // Logged before the real window goes, so any lines its closing causes follow this one. The
        // entry in m_names stays, so a late call on a destroyed window still shows the member's
        // name.
        m_log.note("win- " + label(window));
        // An unknown or already destroyed handle changes nothing here, but its line is in the log,
        // so a second Destroy can be seen.
        m_live.erase(window);
        if (real)
            real->Destroy(window);
    }
    bool IsAlive(uintptr_t window) override
    {
        return real ? real->IsAlive(window) : m_live.count(window) != 0;
    }
    void ShowInRoom(uintptr_t w, int show) override
    {
        forward("show " + label(w) + " " + std::to_string(show), &IMemberWindows::ShowInRoom, w, show);
    }
    void PlaceAtLocator(uintptr_t w, int show) override
    {
        forward("place " + label(w) + " " + std::to_string(show), &IMemberWindows::PlaceAtLocator, w, show);
    }
    void HideAndReady(uintptr_t w) override
    {
        forward("hideAndReady " + label(w), &IMemberWindows::HideAndReady, w);
    }
    void Repaint(uintptr_t w) override { forward("repaint " + label(w), &IMemberWindows::Repaint, w); }
    void SetMuted(uintptr_t w, bool muted) override
    {
        forward("muted " + label(w) + " " + std::to_string(muted), &IMemberWindows::SetMuted, w, muted);
    }
    void DropBalloons(uintptr_t w) override
    {
        forward("dropBalloons " + label(w), &IMemberWindows::DropBalloons, w);
    }
    void SetWindowPos(uintptr_t w, int x, int y, int cx, int cy, unsigned flags) override
    {
        // All numbers are decimal, the handle's flags included, as in "setWindowPos Ann 10,20
        // 36x48 flags 4".
        forward("setWindowPos " + label(w) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(cx) + "x" + std::to_string(cy) + " flags " + std::to_string(flags),
                &IMemberWindows::SetWindowPos, w, x, y, cx, cy, flags);
    }
    void SetIndicator(uintptr_t w, bool on) override
    {
        // Kept even when real is set, so a test can read what was last requested, although
        // HasIndicator then asks the real windows.
        indicators[w] = on;
        forward("indicator " + label(w) + " " + std::to_string(on), &IMemberWindows::SetIndicator, w, on);
    }
    // A window that was never given an indicator reads as false; operator[] adds that entry, so
    // the map may also hold handles that were only asked about.
    bool HasIndicator(uintptr_t w) override { return real ? real->HasIndicator(w) : indicators[w]; }
    // Without real windows one locator serves every handle; a test that needs two windows in
    // different places changes windowLocator between the calls.
    ZxLocator CurrentLocator(uintptr_t w) override { return real ? real->CurrentLocator(w) : windowLocator; }
    bool IsSavedPositionPending(uintptr_t w) override
    {
        return real ? real->IsSavedPositionPending(w) : savedPending[w];
    }
    void SetSavedPositionPending(uintptr_t w, bool pending) override
    {
        savedPending[w] = pending;
        forward("savedPending " + label(w) + " " + std::to_string(pending),
                &IMemberWindows::SetSavedPositionPending, w, pending);
    }
    void AddEmptySeat(ZxGroup& row, int seat) override
    {
        forward("emptySeat " + nameOf(&row) + " " + std::to_string(seat), &IMemberWindows::AddEmptySeat, row,
                seat);
    }
    void ShowRow(ZxGroup& row, int show) override
    {
        forward("showRow " + nameOf(&row) + " " + std::to_string(show), &IMemberWindows::ShowRow, row, show);
    }
    void SetDraggable(ZxGroup& group) override
    {
        forward("draggable " + nameOf(&group), &IMemberWindows::SetDraggable, group);
    }

    // Counts the handles made and not yet given to Destroy, so a test can check that none is left
    // over. A window that real windows end by themselves stays in the count.
    size_t live() const { return m_live.size(); }
    // Real windows that every call goes on to once it is logged (the avatar windows over a view):
    // their handles and answers are then the ones given.
    IMemberWindows* real = nullptr;
    // Refuse to make the next windows.
    bool fail = false;
    ZxLocator windowLocator = ZxLocator::ofPair(4000, 6000);
    std::map<uintptr_t, bool> indicators;
    std::map<uintptr_t, bool> savedPending;

private:
    // Logs the call, then makes it on the real windows.
    template <class... Args>
    void forward(const std::string& line, void (IMemberWindows::*call)(Args...),
                 std::type_identity_t<Args>... args)
    {
        // The line goes in before the real call, so whatever that call logs in turn comes after
        // its cause. type_identity_t keeps the arguments out of deduction: Args comes from the
        // method pointer alone, so a ZxGroup& parameter stays a reference instead of becoming a
        // copy.
        m_log.note(line);
        if (real)
            (real->*call)(args...);
    }
    // Windows are named after their member at the time of logging (the own window is made
    // before the member has a name).
    uintptr_t make(const ZxMember& member, const std::string& suffix, const std::string& what,
                   const std::function<uintptr_t()>& makeReal)
    {
        // Logged before the outcome is known: a refused window leaves the same line as one that
        // was made, and only the returned 0 and live() tell them apart.
        m_log.note("win+ " + nameOf(&member) + suffix + " " + what);
        if (fail)
            return 0;
        // Made-up handles count up from 1001 and are not used twice, which leaves 0 free to mean
        // failure.
        const uintptr_t id = real ? makeReal() : ++m_next;
        // Real windows may refuse too; 0 is then neither counted as live nor given a name.
        if (!id)
            return 0;
        m_live.insert(id);
        // Assignment, not insertion, because real windows may give out an old handle again and it
        // must then take the new member's name. The pointer is not owned: label reads the name
        // afresh, so the member has to outlive every later logged call on this handle.
        m_names[id] = {&member, suffix};
        return id;
    }
    std::string label(uintptr_t w) const
    {
        // A handle that make did not give out is still logged, 0 as "?0", so a call on a missing
        // window shows in the log.
        auto it = m_names.find(w);
        return it == m_names.end() ? "?" + std::to_string(w) : nameOf(it->second.first) + it->second.second;
    }
    EffectLog& m_log;
    uintptr_t m_next = 1000;
    std::set<uintptr_t> m_live;
    std::map<uintptr_t, std::pair<const ZxMember*, std::string>> m_names;
};

// Chat lines arrive through RecordingChatLines, whose Took is overridden to put them in the shared
// log; their order against page, box and window calls can then be compared.
class FakeMemberChat : public IMemberChat, public RecordingChatLines
{
public:
    explicit FakeMemberChat(EffectLog& log) : m_log(log) {}
    void OpenGamePage(ZxGroup& g) override { m_log.note("gamePage " + nameOf(&g)); }
    void OpenTourPage(ZxGroup& g) override { m_log.note("tourPage " + nameOf(&g)); }
    void OpenConversationPage(ZxGroup& g, const std::string& title) override
    {
        m_log.note("conversationPage " + nameOf(&g) + " '" + title + "'");
    }
    void OpenStagePage(ZxElement& c) override { m_log.note("stagePage " + nameOf(&c)); }
    void OpenRowPage(ZxGroup& row) override { m_log.note("rowPage " + nameOf(&row)); }
    void CloseMemberPage(ZxElement& e) override { m_log.note("closePage " + nameOf(&e)); }
    int GetSelectedPageType() override { return selectedPageType; }
    // The chat lines the members write, in the log.
    void Took(const Line& line) override
    {
        // Only a chat line shows its element id, and a status text shows no sender. Every
        // remaining kind is logged as a balloon, so a kind added to Line would read as one until
        // it has its own branch.
        if (line.what == Line::What::ChatLine)
            m_log.note("chatLine " + std::to_string(line.elementId) + " " + nameOf(line.sender) + " '" +
                       line.text + "'");
        else if (line.what == Line::What::StatusText)
            m_log.note("status '" + line.text + "'" + (line.sticky ? " sticky" : ""));
        else
            m_log.note("balloon " + nameOf(line.sender) + " '" + line.text + "'");
    }
    void PostRoomFull() override { m_log.note("post 0x502"); }
    void PostBox(const std::string& prefix, const std::string& message) override
    {
        // The box calls differ in their first word, box, infoBox or shownBox, so a test can tell
        // which was used even when the text is the same.
        m_log.note("box '" + prefix + "' '" + message + "'");
    }
    void PostInfoBox(const std::string& text) override { m_log.note("infoBox '" + text + "'"); }
    void ShowBox(const std::string& text) override { m_log.note("shownBox '" + text + "'"); }
    void Beep() override { m_log.note("beep"); }

    // Opening or closing a page does not change this; a test that depends on the selected page
    // sets it.
    int selectedPageType = 0;

private:
    EffectLog& m_log;
};

// Keeps no state, so the log is all a test has to read. The first word separates the families:
// "auto" for the Notify calls, "people" for the People calls, and words of their own for the rest.
class FakeMemberNotices : public IMemberNotices, public IMemberAutomationNotices
{
public:
    explicit FakeMemberNotices(EffectLog& log) : m_log(log) {}
    void NotifyEnterRoom(ZxMember& m, int flag) override
    {
        m_log.note("auto enterRoom " + nameOf(&m) + " " + std::to_string(flag));
    }
    void NotifyLeaveRoom(ZxMember& m) override { m_log.note("auto leaveRoom " + nameOf(&m)); }
    void NotifyMove(uint16_t x, uint16_t y) override
    {
        m_log.note("auto move " + std::to_string(x) + "," + std::to_string(y));
    }
    void NotifyMoveError(const std::string& t) override { m_log.note("auto moveError '" + t + "'"); }
    void NotifyAlert(uint32_t id, const std::string& name) override
    {
        m_log.note("auto alert " + std::to_string(id) + " " + name);
    }
    void NotifyStart1on1(ZxMember& s, ZxGroup& g) override
    {
        m_log.note("auto start1on1 " + nameOf(&s) + " " + nameOf(&g));
    }
    void NotifyBreak1on1(ZxGroup& g) override { m_log.note("auto break1on1 " + nameOf(&g)); }
    void NotifyStartGroup(ZxMember& o, ZxGroup& g) override
    {
        m_log.note("auto startGroup " + nameOf(&o) + " " + nameOf(&g));
    }
    void NotifyJoinGroup(ZxMember& m, ZxGroup& g) override
    {
        m_log.note("auto joinGroup " + nameOf(&m) + " " + nameOf(&g));
    }
    void NotifyLeaveGroup(ZxMember& m, ZxGroup& g) override
    {
        m_log.note("auto leaveGroup " + nameOf(&m) + " " + nameOf(&g));
    }
    void NotifyGroupError(const std::string& t) override { m_log.note("auto groupError '" + t + "'"); }
    void NotifyIdentity(ZxMember& m) override { m_log.note("auto identity " + nameOf(&m)); }
    void NotifyFace(ZxMember& m) override { m_log.note("auto face " + nameOf(&m)); }
    void NotifySend(uint32_t id, const std::string& name, const std::string& text, const TmblBuffer& data,
                    int kind) override
    {
        // Of the data only the length is logged, between text and kind: "auto send 7 Ann 'hi' 0 1"
        // has empty data and kind 1. NotifySay uses the same layout.
        m_log.note("auto send " + std::to_string(id) + " " + name + " '" + text + "' " +
                   std::to_string(data.length()) + " " + std::to_string(kind));
    }
    void NotifySay(uint32_t id, const std::string& name, const std::string& text, const TmblBuffer& data,
                   int kind) override
    {
        m_log.note("auto say " + std::to_string(id) + " " + name + " '" + text + "' " +
                   std::to_string(data.length()) + " " + std::to_string(kind));
    }
    void PeopleAdd(ZxMember& m) override { m_log.note("people add " + nameOf(&m)); }
    void PeopleRemove(ZxMember& m) override { m_log.note("people remove " + nameOf(&m)); }
    void PeopleRefresh(ZxMember& m) override { m_log.note("people refresh " + nameOf(&m)); }
    void PeopleGroupFounded(ZxMember& m) override { m_log.note("people founded " + nameOf(&m)); }
    void PeopleRedraw() override { m_log.note("people redraw"); }
    void PeopleRedrawStage() override { m_log.note("people redrawStage"); }
    void PeopleStateChanged(ZxGroup& g) override { m_log.note("people stateChanged " + nameOf(&g)); }
    void SetStatusState(int s) override { m_log.note("statusPicture " + std::to_string(s)); }
    void ShowTip(int t) override { m_log.note("tip " + std::to_string(t)); }
    void RefreshSeatMap() override { m_log.note("seatMap refresh"); }
    void OpenSeatMap() override { m_log.note("seatMap open"); }
    void ClearSeatMapSelection() override { m_log.note("seatMap clear"); }
    void RefreshIdentityWindow(ZxMember& m) override { m_log.note("identityWindow " + nameOf(&m)); }

private:
    EffectLog& m_log;
};

// Setters write back into the public fields, so a position or fetch flag the members save is what
// they read next.
class FakeMemberPlace : public IMemberPlace
{
public:
    explicit FakeMemberPlace(EffectLog& log) : m_log(log) {}
    bool ImagesAutoLoad() override { return imagesAutoLoad; }
    bool AntiPair() override { return antiPair; }
    uint16_t MyselfX() override { return myselfX; }
    uint16_t MyselfY() override { return myselfY; }
    void SaveMyselfPosition(uint16_t x, uint16_t y) override
    {
        myselfX = x;
        myselfY = y;
        m_log.note("save MyselfPos " + std::to_string(x) + "," + std::to_string(y));
    }
    // Style 2 reads picture2; every other style gets picture11.
    std::string TourPictureSetting(int style) override { return style == 2 ? picture2 : picture11; }
    std::string ResolvePath(const std::string& path) override
    {
        // An empty path must stay empty and not turn into the home folder, and testing it first
        // keeps path[0] off an empty string. "a.bmp" becomes "/home/test/a.bmp", while "/x/a.bmp"
        // comes back unchanged.
        return path.empty() || path[0] == '/' ? path : home + "/" + path;
    }
    bool ShowMyRow() override { return showMyRow; }
    int PictureFetchFlag() override { return fetchFlag; }
    void SetPictureFetchFlag(int flag) override
    {
        fetchFlag = flag;
        m_log.note("fetchFlag " + std::to_string(flag));
    }
    void RequestNextPicture() override { m_log.note("nextPicture"); }
    bool IsAuditoriumPlace() override { return auditorium; }
    // The test's function is asked at each call, so the answer can change as the test goes on;
    // with no function set it is null.
    ZxElement* GetMyPlace() override { return myPlace ? myPlace() : nullptr; }
    std::string GetMemberName(const ZxMember& m) override { return m.name(); }
    // Matched by name alone; the id is not looked at, so members of the same name are ignored
    // together.
    bool IsIgnored(uint32_t, const std::string& name) override { return ignored.count(name) != 0; }
    void DropGameView() override { m_log.note("dropGameView"); }
    bool CreateGame(ZxGroup& table) override
    {
        m_log.note("game create " + nameOf(&table));
        // ChooseAndStartGame answers from this switch too, while StartGameFromDetails has
        // detailsAgree, so a test can refuse one way and allow the other.
        return gameAgrees;
    }
    bool ChooseAndStartGame() override
    {
        m_log.note("game choose");
        return gameAgrees;
    }
    bool StartGameFromDetails(ZxGroupInfo& info) override
    {
        m_log.note("game details");
        // The details are filled in even when detailsAgree is false, so a refusal can come with a
        // changed info.
        if (fillGame)
            fillGame(info);
        return detailsAgree;
    }
    void ReleaseGame(ZxGroup& table) override { m_log.note("game release " + nameOf(&table)); }

    bool imagesAutoLoad = true;
    bool antiPair = false;
    bool auditorium = false;
    bool showMyRow = false;
    bool gameAgrees = true;
    bool detailsAgree = true;
    uint16_t myselfX = 2000;
    uint16_t myselfY = 2000;
    int fetchFlag = 1;
    std::string picture2;
    std::string picture11;
    std::string home = "/home/test";
    std::set<std::string> ignored;
    std::function<ZxElement*()> myPlace;
    std::function<void(ZxGroupInfo&)> fillGame;

private:
    EffectLog& m_log;
};

// Group kinds told by their type words; the window is made unless failWindow.
class FakeMemberGroups : public IMemberGroups
{
public:
    explicit FakeMemberGroups(EffectLog& log) : m_log(log) {}
    // A game group gets a yes both here and from IsGame; a caller that must tell tours from games
    // has to ask both.
    bool IsTourOrGame(const ZxGroup& g) override { return g.type() == kZxTourGroup || g.type() == kZxGameGroup; }
    bool IsGame(const ZxGroup& g) override { return g.type() == kZxGameGroup; }
    bool IsOneOnOne(const ZxGroup& g) override { return g.type() == kZxPairGroup; }
    bool IsRow(const ZxGroup& g) override { return g.type() == kZxRowGroup; }
    bool IsGameWindowShown(const ZxGroup& g) override { return gameWindowShown.count(&g) != 0; }
    int CreateWindow(ZxGroup& g) override
    {
        m_log.note("groupWindow " + nameOf(&g));
        // The line above is written for a failed window as well; 0 is the failure.
        return failWindow ? 0 : 1;
    }
    void ReleaseGameWindow(ZxGroup& g) override { m_log.note("releaseGameWindow " + nameOf(&g)); }

    bool failWindow = false;
    // Filled by the test alone: CreateWindow and ReleaseGameWindow are logged but neither adds nor
    // removes a group here.
    std::set<const ZxGroup*> gameWindowShown;

private:
    EffectLog& m_log;
};

// The neighbours together.
struct FakeMemberNeighbours
{
    // Has to stay the first member: members are built in order of declaration and destroyed in
    // reverse, so the log is there before the fakes take their references and outlives them.
    EffectLog log;
    FakeMemberWindows windows{log};
    FakeMemberChat chat{log};
    FakeMemberNotices notices{log};
    FakeMemberPlace place{log};
    FakeMemberGroups groups{log};
    // Comes last because it is built from the fakes above. notices and chat are passed twice, as
    // each implements two interfaces. Use the struct where it was made: the fakes of a copy would
    // still write to the first one's log.
    MemberNeighbours refs{windows, chat, notices, notices, place, groups, chat};
};

} // namespace membertest
