/*
 * Answers the calls of group objects from one object, turning actions into text lines in a log the
 * test supplies and questions into the values of public fields. A group's window begins in Create,
 * whose handle the group must keep as its user data, since the other calls on that window and
 * Destroy look it up there. Two handle sets carry this state: one holds what is alive, the other
 * what the optional real windows made and so must be passed on to them. Plain queries leave no
 * line, so a test sees what the groups did and not what they asked, with gesture loading as the
 * exception.
 */
#pragma once
// Recording doubles of everything the group objects call outside the room's groups: each call is
// one line of the shared log ("<neighbour> <call> <element> <arguments>"); the windows count
// what is alive, and the settings and the local member's state are plain fields.

#include "client/core/commands/IPlaceLinkParsers.h"
#include "client/room/groups/GroupNeighbours.h"
#include "client/room/groups/IGroupAutomationNotices.h"
#include "client/room/groups/IGroupChat.h"
#include "client/room/groups/IGroupNotices.h"
#include "client/room/groups/IGroupPlace.h"
#include "client/room/groups/IGroupWindows.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace grouptest {

using placetest::idOf;

// Width comes first, so the default avatar size is written as "36x48" in a create line.
inline std::string size(win::SIZE s)
{
    return std::to_string(s.cx) + "x" + std::to_string(s.cy);
}

// The switch has no default, so a value outside the four kinds drops out of it and is logged as
// "?".
inline const char* kindName(GroupWindowKind kind)
{
    switch (kind) {
    case GroupWindowKind::Tour:
        return "tour";
    case GroupWindowKind::Group:
        return "group";
    case GroupWindowKind::Game:
        return "game";
    case GroupWindowKind::Row:
        return "row";
    }
    return "?";
}

class RecordingGroupNeighbours : public IGroupWindows,
                                 public IGroupChat,
                                 public RecordingChatLines,
                                 public IGroupNotices,
                                 public IGroupAutomationNotices,
                                 public IGroupPlace,
                                 public IPlaceLinkParsers
{
public:
    // The log is kept by reference and must outlive this object.
    explicit RecordingGroupNeighbours(placetest::Log& log) : m_log(log) {}

    // The same object fills all six places, so calls through different interfaces land in one log
    // in the order they were made. The result refers to this object and must not be used after it
    // is gone.
    GroupNeighbours neighbours() { return {*this, *this, *this, *this, *this, *this}; }

    // ---- windows ----
    uintptr_t Create(ZxGroup& g, GroupWindowKind kind, win::SIZE s, int pictures) override
    {
        // Logged before the outcome is known, so an attempt that fails still leaves its line.
        note("win create " + idOf(&g) + " " + kindName(kind) + " " + size(s) + " " +
             std::to_string(pictures));
        // Zero is the failure answer. Nothing is entered in the sets, so a group that goes on to
        // use its window anyway fails the check in onWindow.
        if (failCreate)
            return 0;
        // An auditorium row's window is not an avatar window: it stays recorded only.
        const bool real = realWindows && kind != GroupWindowKind::Row;
        // The counter is raised before use, so the first recorded handle is 1 and none of them is
        // mistaken for the 0 of a failure.
        const uintptr_t handle = real ? realWindows->Create(g, kind, s, pictures) : ++m_nextWindow;
        // Real windows may also fail and return 0, which must not count as alive.
        if (handle)
            liveWindows.insert(handle);
        if (handle && real)
            m_realHandles.insert(handle);
        return handle;
    }
    void Destroy(ZxGroup& g) override
    {
        note("win destroy " + idOf(&g));
        // The handle is taken out here, so a second Destroy with the same user data, or one
        // without a successful Create, fails the test. The expectation is not fatal and the call
        // runs on.
        EXPECT_EQ(liveWindows.erase(g.userData()), 1u) << "no live window for " << idOf(&g);
        // Only handles the real windows gave out go back to them; erasing in the condition forgets
        // the handle and tests its origin in one step.
        if (m_realHandles.erase(g.userData()))
            realWindows->Destroy(g);
    }
    void ShowInRoom(ZxGroup& g, int show) override
    {
        // The pointer names the interface's method, not this class's override, so onWindow can
        // call it on the real windows.
        onWindow(g, "win show " + idOf(&g) + " " + std::to_string(show), &IGroupWindows::ShowInRoom, show);
    }
    void MoveToLocator(ZxGroup& g) override
    {
        // The locator is turned into text before the real window is called, so the line shows the
        // position the group asked for.
        onWindow(g, "win moveTo " + idOf(&g) + " " + placetest::loc(g.locator()),
                 &IGroupWindows::MoveToLocator);
    }
    void PlaceAtLocator(ZxGroup& g, int show) override
    {
        onWindow(g, "win place " + idOf(&g) + " " + std::to_string(show), &IGroupWindows::PlaceAtLocator,
                 show);
    }
    void HideAndReady(ZxGroup& g) override
    {
        onWindow(g, "win hideReady " + idOf(&g), &IGroupWindows::HideAndReady);
    }
    void DropMemberBalloons(ZxGroup& g) override
    {
        onWindow(g, "win dropBalloons " + idOf(&g), &IGroupWindows::DropMemberBalloons);
    }
    void Repaint(ZxGroup& g) override { onWindow(g, "win repaint " + idOf(&g), &IGroupWindows::Repaint); }
    void ShowRow(ZxGroup& g, int show) override
    {
        // A window created with the Row kind has no entry among the real handles, so its calls end
        // with the log line.
        onWindow(g, "win showRow " + idOf(&g) + " " + std::to_string(show), &IGroupWindows::ShowRow, show);
    }
    void ShowAsSidePane(ZxGroup& g) override
    {
        onWindow(g, "win sidePane " + idOf(&g), &IGroupWindows::ShowAsSidePane);
    }
    void RemoveSidePane(ZxGroup& g) override
    {
        onWindow(g, "win removeSidePane " + idOf(&g), &IGroupWindows::RemoveSidePane);
    }
    void DetachMenuWindows(ZxGroup& g) override
    {
        onWindow(g, "win detachMenus " + idOf(&g), &IGroupWindows::DetachMenuWindows);
    }
    void ReparentOwnWindow(ZxGroup& g) override
    {
        onWindow(g, "win reparentOwn " + idOf(&g), &IGroupWindows::ReparentOwnWindow);
    }
    bool IsMemberWindowVisible(ZxMember& m) override
    {
        // Real windows, when set, decide alone and hiddenMembers is not consulted; otherwise a
        // member is visible unless its name is listed there.
        return realWindows ? realWindows->IsMemberWindowVisible(m) : !hiddenMembers.count(m.name());
    }
    void AdoptForeignWindow(win::HWND w, int adopt) override
    {
        // A foreign window belongs to no group, so there is no live handle to check and the call
        // is passed on whenever real windows are set.
        note("frame adopt " + handleText(w) + " " + std::to_string(adopt));
        if (realWindows)
            realWindows->AdoptForeignWindow(w, adopt);
    }
    void ShowForeignWindow(win::HWND w, int show) override
    {
        note("frame show " + handleText(w) + " " + std::to_string(show));
        if (realWindows)
            realWindows->ShowForeignWindow(w, show);
    }
    void RemoveFromWindowList(win::HWND w) override
    {
        note("app removeWindow " + handleText(w));
        if (realWindows)
            realWindows->RemoveFromWindowList(w);
    }

    // ---- chat window, tab host, balloons ----
    void CloseMemberPage(ZxElement& e) override { note("chat closePage " + idOf(&e)); }
    int GetSelectedPageType() override { return selectedPageType; }
    void PostRoomFull() override { note("chat post 0x502"); }
    void PostBox(const std::string& prefix, const std::string& message) override
    {
        note("box '" + prefix + "' '" + message + "'");
    }
    // The chat lines the groups write, in the log.
    void Took(const Line& line) override
    {
        // Chat lines and balloons have their own forms; whatever else arrives is written as a
        // status line with its text alone.
        if (line.what == Line::What::ChatLine)
            note("chat line #" + std::to_string(line.elementId) + " " + idOf(line.sender) + " '" + line.text +
                 "'");
        else if (line.what == Line::What::Balloon)
            note(std::string("balloon ") + (line.anchor == BalloonAnchor::ChatWindow ? "chat " : "view ") +
                 idOf(line.sender) + " " + std::to_string(line.lifetime) + " '" + line.text + "' '" +
                 line.gesture + "'");
        else
            note("chat status '" + line.text + "'");
    }

    // ---- people, automation, status picture ----
    void PeopleAdd(ZxGroup& g) override { note("people add " + idOf(&g)); }
    void PeopleRemove(ZxGroup& g) override { note("people remove " + idOf(&g)); }
    void PeopleRefresh(ZxGroup& g) override { note("people refresh " + idOf(&g)); }
    void PeopleStateChanged(ZxGroup& g) override { note("people state " + idOf(&g)); }
    void NotifyEnterRoom(ZxGroup& g, int flag) override
    {
        note("auto enter " + idOf(&g) + " " + std::to_string(flag));
    }
    void NotifyLeaveRoom(ZxGroup& g) override { note("auto leave " + idOf(&g)); }
    void NotifyBreakGroup(ZxGroup& g) override { note("auto break " + idOf(&g)); }
    void NotifySend(uint32_t id, const std::string& name, const std::string& text, const TmblBuffer& data,
                    int target, int flag) override
    {
        noteLine("send", id, name, text, data, target, flag);
    }
    void NotifySay(uint32_t id, const std::string& name, const std::string& text, const TmblBuffer& data,
                   int target, int flag) override
    {
        noteLine("say", id, name, text, data, target, flag);
    }
    void SetStatusState(int state) override { note("status " + std::to_string(state)); }

    // ---- place, local member, settings ----
    bool ImagesAutoLoad() override { return imagesAutoLoad; }
    bool GestureSounds() override { return gestureSounds; }
    int BalloonTime() override { return balloonTime; }
    bool BigFaces() override { return bigFaces; }
    bool ShowMyRow() override { return showMyRow; }
    win::SIZE CurrentAvatarSize() override { return avatar; }
    void SaveMyselfPosition(uint16_t x, uint16_t y) override
    {
        note("settings myselfPos " + std::to_string(x) + "," + std::to_string(y));
    }
    int PictureFetchFlag() override { return pictureFetchFlag; }
    void SetPictureFetchFlag(int flag) override
    {
        // The field changes along with the log, so a later PictureFetchFlag returns what the group
        // last set.
        pictureFetchFlag = flag;
        note("picture flag " + std::to_string(flag));
    }
    void RequestNextPicture() override { note("picture next"); }
    void OpenUrlInView(const std::string& address) override { note("place open '" + address + "'"); }
    // Links a group hands to its parsers come back to this object and join the same log.
    IPlaceLinkParsers& LinkParsers() override { return *this; }
    std::string PlaceAddress() override { return placeAddress; }
    void ExecuteSlideShow(const std::string& commands) override { note("slideshow '" + commands + "'"); }
    bool MaySpeak() override { return maySpeak; }
    uint32_t HostId() override { return hostId; }
    void SetSpeaker(int may, uint32_t host) override
    {
        // The log keeps the raw number while the field keeps only whether it is nonzero:
        // SetSpeaker(2, 7) logs "myself speaker 2 7", then leaves maySpeak true and hostId 7.
        note("myself speaker " + std::to_string(may) + " " + std::to_string(host));
        maySpeak = may != 0;
        hostId = host;
    }
    void RequestReposition() override { note("myself reposition"); }
    // Only the name decides; the id is left unused, so members sharing a name are ignored
    // together.
    bool IsIgnored(uint32_t, const std::string& name) override { return ignored.count(name) > 0; }
    std::optional<std::string> LoadGesture(const std::string& name) override
    {
        // Logged before the lookup, so a search for an unknown gesture is visible too.
        note("gesture load '" + name + "'");
        auto it = gestures.find(name);
        // No value means the gesture is unknown, which differs from a known gesture whose display
        // name is empty.
        if (it == gestures.end())
            return std::nullopt;
        return it->second;
    }

    // ---- link parsers ----
    void HandleLink(const std::string& address) override { note("parsers link '" + address + "'"); }
    // The marker may stand anywhere in the address, and its case must match.
    bool IsPlaceLink(const std::string& address) override { return address.find("ZXURL=1") != std::string::npos; }
    PlaceCommand ParseCommandLine(const std::string&) override { return {}; }

    // Settings and state the tests turn.
    bool imagesAutoLoad = true;
    bool gestureSounds = true;
    int balloonTime = 1;
    bool bigFaces = false;
    bool showMyRow = true;
    win::SIZE avatar{36, 48};
    int pictureFetchFlag = 1;
    std::string placeAddress = "http://places.test/room";
    bool maySpeak = false;
    uint32_t hostId = 0;
    std::set<std::string> ignored;
    std::set<std::string> hiddenMembers;
    // Gestures the palette finds: name -> display name.
    std::map<std::string, std::string> gestures;
    int selectedPageType = 0;
    bool failCreate = false;
    std::set<uintptr_t> liveWindows;
    // Real windows that every window call goes on to once it is logged (the avatar windows over
    // a view; rows keep their recorded windows): their handles and answers are then the ones
    // given.
    IGroupWindows* realWindows = nullptr;

private:
    // Every call on a group's window comes while the group holds a live one; it is logged, then
    // made on the real windows.
    template <class... Args>
    void onWindow(ZxGroup& g, const std::string& line, void (IGroupWindows::*call)(ZxGroup&, Args...),
                  Args... args)
    {
        // The text in the line was built by the caller, and a failed check stops neither the
        // logging nor the forwarding.
        EXPECT_EQ(liveWindows.count(g.userData()), 1u)
            << "window call on " << idOf(&g) << " without its window";
        note(line);
        // realWindows must stay set while handles it made are alive, because it is used here and
        // in Destroy without a null test.
        if (m_realHandles.count(g.userData()))
            (realWindows->*call)(g, args...);
    }
    static std::string handleText(win::HWND w)
    {
        // The handle's value in decimal, so a null window reads "w0".
        return "w" + std::to_string(reinterpret_cast<uintptr_t>(w));
    }
    void note(const std::string& line) { m_log.note(line); }
    void noteLine(const char* verb, uint32_t id, const std::string& name, const std::string& text,
                  const TmblBuffer& data, int target, int flag)
    {
        // The buffer appears only as its length: a say by id 5 named ann with text hi, an empty
        // buffer, target 0 and flag 1 gives "auto say 5 ann 'hi' 0 0 1".
        note(std::string("auto ") + verb + " " + std::to_string(id) + " " + name + " '" + text + "' " +
             std::to_string(data.length()) + " " + std::to_string(target) + " " + std::to_string(flag));
    }

    placetest::Log& m_log;
    uintptr_t m_nextWindow = 0;
    // Filled in Create and emptied in Destroy, so each window keeps its origin even if realWindows
    // is set after some recorded windows were made.
    std::set<uintptr_t> m_realHandles;
};

} // namespace grouptest
