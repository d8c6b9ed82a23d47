/*
 * Stands in for what CIMManager talks to, so that a test can run the manager and then compare
 * plain records. Calls made through FakeLink and FakeSurroundings end up in vectors or are
 * answered from public fields, which a test sets beforehand. RecordingWindows makes the windows
 * the manager asks for and gives each a journal, numbered in order of creation. Posted jobs stay
 * queued until RunPosted is called, so a test can look at the state between a notification and its
 * follow-up work. ManagerKit ties the parts together for tests that need no real link.
 */
#pragma once
// The instant-message manager's surroundings, recorded: the service link's sends, the frame's
// boxes and posted jobs, the away notice's answers, the conference client's calls, and windows
// that write down what the manager tells them.

#include "buddylist/core/CNameList.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/im/CIMManager.h"
#include "buddylist/im/IIMLink.h"
#include "buddylist/im/IIMSurroundings.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace imtest {

using Bytes = std::vector<uint8_t>;

// One SendToMember call. The block is a copy, so it can still be compared after the caller's
// buffer is gone.
struct Sent
{
    uint32_t member;
    uint16_t kind;
    std::string text;
    Bytes block;
};

struct ServiceSent
{
    uint32_t handle;
    uint16_t code;
    std::string text;
    Bytes body;
};

// Sending reports 0 straight away and delivers nothing; a test plays the other side by calling the
// manager itself.
class FakeLink : public IIMLink
{
public:
    static constexpr uint32_t kMe = 100;
    static constexpr uint32_t kRoom = 900;

    uint32_t SendToMember(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                          uint32_t length) override
    {
        // A null data pointer is fine as long as length is 0: the range is then empty and so is
        // the block.
        sent.push_back(Sent{member, kind, text, Bytes(data, data + length)});
        return 0;
    }
    uint32_t GetMyMember() override { return kMe; }
    uint32_t GetMyPlace() override { return kRoom; }
    // The member number is ignored, so whoever is asked about has ownName, also as the name of the
    // place.
    std::string GetMemberName(uint32_t) override { return ownName; }
    std::string GetMemberPlaceName(uint32_t) override { return ownName; }
    uint32_t SendWithText(uint32_t, const std::string& name, uint32_t, uint32_t, uint32_t tag) override
    {
        // Only the name and the tag are kept. No answer follows by itself, and searchResult is
        // what the caller sees as the outcome of the send.
        searches.push_back({name, tag});
        return searchResult;
    }
    bool FindService(uint32_t type, uint32_t& handle) override
    {
        // The handle tells which type was asked for: type 5 gives 7005. It is filled in even when
        // emailService is false and the search fails.
        handle = 7000 + type;
        return emailService;
    }
    uint32_t SendToService(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                           uint32_t length) override
    {
        services.push_back(ServiceSent{handle, code, text, Bytes(data, data + length)});
        return 0;
    }

    std::string ownName = "ann";
    bool emailService = true;
    uint32_t searchResult = 0;
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, uint32_t>> searches;
    std::vector<ServiceSent> services;
};

// What a window was told, one line per call.
using Journal = std::vector<std::string>;

class RecordingMessageWindow : public IMessageWindow
{
public:
    // The journal is held by reference and written to by the destructor as well, so it must
    // outlive the window. The placed flag is what GetPlacement will return.
    RecordingMessageWindow(Journal& journal, bool placed) : m_journal(journal), m_placed(placed) {}
    ~RecordingMessageWindow() override { m_journal.push_back("deleted"); }
    bool Create(uint32_t member, const std::string& name) override
    {
        m_journal.push_back("create " + std::to_string(member) + " " + name);
        return true;
    }
    void Activate() override { m_journal.push_back("activate"); }
    void Close() override { m_journal.push_back("close"); }
    bool GetPlacement(win::RECT& r) override
    {
        // The rectangle is filled in whether or not the window counts as placed. Its size is fixed
        // at 300 by 200, and its corner follows MoveTo.
        r = win::RECT{x, y, x + 300, y + 200};
        return m_placed;
    }
    void HandOverConference(std::vector<QueuedLine>& lines) override
    {
        m_journal.push_back("hand over");
        // Adds to the caller's lines without clearing them, so a test can recognise this one line
        // after whatever was there already.
        lines.push_back(QueuedLine{"bob", "earlier line", 0x0000FF});
    }
    void ShowLine(const std::string& name, const std::string& text, uint32_t colour) override
    {
        // The colour is written in decimal: 0x0000FF appears as "#255".
        m_journal.push_back("line " + name + ": " + text + " #" + std::to_string(colour));
    }
    void AddMessage(const std::string& name, const std::string& text, bool outgoing) override
    {
        m_journal.push_back(std::string(outgoing ? "out " : "in ") + name + ": " + text);
    }
    void ShowNotice(const std::string& text) override { m_journal.push_back("notice " + text); }
    void SetTopMost(bool) override {}
    void MoveTo(int nx, int ny) override
    {
        x = nx;
        y = ny;
    }

    int x = 0;
    int y = 0;

private:
    Journal& m_journal;
    bool m_placed;
};

class RecordingSendWindow : public ISendWindow
{
public:
    explicit RecordingSendWindow(Journal& journal) : m_journal(journal) {}
    bool Create() override { return true; }
    void Activate() override { m_journal.push_back("send activate"); }
    void Close() override { m_journal.push_back("send close"); }
    void SetTopMost(bool) override {}
    void MoveTo(int, int) override {}
    void OnLookupResult(uint32_t member, const std::string& memberName) override
    {
        m_journal.push_back("lookup " + std::to_string(member) + " " + memberName);
    }

private:
    Journal& m_journal;
};

class RecordingWindows : public IIMWindowFactory
{
public:
    // The conversation flag becomes the window's placed flag, so only conversation windows report
    // a placement. The second flag is not recorded.
    std::unique_ptr<IMessageWindow> CreateMessageWindow(bool conversation, bool) override
    {
        journals.emplace_back();
        auto w = std::make_unique<RecordingMessageWindow>(journals.back(), conversation);
        // A plain pointer beside the owning one that is returned. It dangles once the owner
        // deletes the window, whereas the journal stays readable and then ends in "deleted".
        made.push_back(w.get());
        return w;
    }
    // Send windows take their journals from the same row as message windows: a send window made
    // first has journal 0, and the message window after it has journal 1.
    std::unique_ptr<ISendWindow> CreateSendWindow(uint32_t, const std::string&, const std::string&) override
    {
        journals.emplace_back();
        return std::make_unique<RecordingSendWindow>(journals.back());
    }

    // Has to be a deque: the windows keep references to their journals, and emplace_back on a
    // deque leaves references to the older elements valid. A vector would move them when it grows.
    std::deque<Journal> journals;
    std::vector<RecordingMessageWindow*> made;
};

class FakeSurroundings : public IIMSurroundings
{
public:
    CSettings& Settings() override { return settings; }
    bool IsServiceUp() override { return serviceUp; }
    int VisibilityMode() override { return visibility; }
    CNameList& Allowed() override { return allowed; }
    CNameList& NotAllowed() override { return notAllowed; }
    bool ResolveDisplayName(std::string& name) override
    {
        auto it = buddies.find(name);
        if (it == buddies.end())
            return false;
        name = it->second;
        return true;
    }
    bool ResolveMemberName(std::string& name) override
    {
        // The map runs from member name to display name, so this direction needs a search. If two
        // members share a display name, the one whose member name sorts first is taken.
        for (const auto& [member, display] : buddies)
            if (display == name) {
                name = member;
                return true;
            }
        return false;
    }
    uint32_t CurrentMemberOf(const std::string& name) override
    {
        auto it = current.find(name);
        // A name that is not in the map gives 0, the value for no current member.
        return it == current.end() ? 0 : it->second;
    }
    void Post(std::function<void()> job) override { posted.push_back(std::move(job)); }
    void ShowBox(const std::string& text) override { boxes.push_back(text); }
    void PostEnterPlace(const std::string& address) override { places.push_back(address); }
    void SetStatusText(const std::string& text) override { status = text; }
    void SetActive() override { ++activated; }
    // Time stands still until a test changes now, so results that depend on it do not vary with
    // the speed of the run.
    uint64_t NowMs() override { return now; }
    std::optional<AwayNoticeAnswer> AskAwayNotice(const std::string& away, const std::string& text,
                                                  const std::string& member) override
    {
        notices.push_back(member + " | " + away + " | " + text);
        return awayAnswer;
    }
    void JoinConference(const std::string& key, uint32_t member, const std::optional<win::RECT>& at) override
    {
        // With a rectangle whose left edge is 20 the line reads "join KEY 7 at 20"; without one it
        // ends in "nowhere".
        conferences.push_back("join " + key + " " + std::to_string(member) +
                              (at ? " at " + std::to_string(at->left) : std::string(" nowhere")));
    }
    void ShowConferenceInvitation(const std::string& key, const std::string& text, uint32_t member,
                                  const std::string& name) override
    {
        conferences.push_back("invitation " + key + " " + text + " " + std::to_string(member) + " " + name);
    }

    // Runs the posted jobs, as the frame's message loop does after the notification returned.
    void RunPosted()
    {
        // Each job leaves the queue before it runs, since it may post another one. Such follow-ups
        // run in the same call, so a job that keeps posting itself would never let this return.
        while (!posted.empty()) {
            auto job = std::move(posted.front());
            posted.pop_front();
            job();
        }
    }

    CSettings settings;
    bool serviceUp = true;
    int visibility = 0;
    CNameList allowed;
    CNameList notAllowed;
    std::map<std::string, std::string> buddies;
    std::map<std::string, uint32_t> current;
    std::deque<std::function<void()>> posted;
    std::vector<std::string> boxes;
    std::vector<std::string> places;
    std::string status;
    int activated = 0;
    uint64_t now = 5000000;
    // Empty until a test sets it; AskAwayNotice hands it back as it stands.
    std::optional<AwayNoticeAnswer> awayAnswer;
    std::vector<std::string> notices;
    std::vector<std::string> conferences;
};

// A signed-on manager over the fakes.
struct ManagerKit
{
    ManagerKit()
    {
        manager.Init(link, env, windows);
        manager.SetSignedOn(true);
    }
    FakeLink link;
    FakeSurroundings env;
    RecordingWindows windows;
    // Declared last and therefore destroyed first: windows it still holds write "deleted" into
    // journals that belong to the factory above.
    CIMManager manager;
};

} // namespace imtest
