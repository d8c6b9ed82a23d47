/*
 * Keeps what the conference client does to its surroundings in plain containers that a test can
 * read back, with no server and no real windows. ClientKit wires the three fakes to a real
 * CConfRoomClient: requests end in the link's list, jobs wait in the environment until RunPosted
 * runs them, and the factory gives each window it makes a text journal of its own. Windows are
 * handed over to the caller, so the factory keeps bare pointers to them, while the journals stay
 * behind and can be read after a window is gone.
 */
#pragma once
// The conference client's surroundings, recorded: the service link's conference messages, the
// frame's boxes and posted jobs, and windows and dialogs that write down what they are told.

#include "buddylist/conference/CConfRoomClient.h"
#include "buddylist/conference/IConfLink.h"
#include "buddylist/conference/IConfSurroundings.h"
#include "buddylist/core/CIniSettings.h"
#include "testing/support/TempFolder.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace conftest {

using Bytes = std::vector<uint8_t>;
using Journal = std::vector<std::string>;

struct Request
{
    uint32_t handle;
    uint16_t code;
    Bytes body;
    uint32_t requestId;
};

class FakeConfLink : public IConfLink
{
public:
    static constexpr uint32_t kMe = 100;
    static constexpr uint32_t kHandle = 4334;

    uint32_t GetMyMember() override { return kMe; }
    std::string GetMemberName(uint32_t member) override { return member == kMe ? "ann" : "?"; }
    std::string GetMemberPlaceName(uint32_t) override { return place; }
    bool RequestServiceHandle(uint32_t type, uint32_t& handle) override
    {
        // With serviceListed off, or for a type other than 334, the answer is false and handle
        // stays as the caller left it.
        if (!serviceListed || type != 334)
            return false;
        handle = kHandle;
        return true;
    }
    uint32_t SendToService(uint32_t handle, uint16_t code, const uint8_t* data, uint32_t length,
                           uint32_t requestId) override
    {
        // The payload is copied, so a test can compare it long after the caller's buffer is gone.
        requests.push_back({handle, code, Bytes(data, data + length), requestId});
        return 0;
    }

    bool serviceListed = true;
    std::string place = "zxbuddy://razerer";
    std::vector<Request> requests;
};

class FakeConfEnv : public IConfSurroundings
{
public:
    FakeConfEnv() : settings(home.path()) {}
    const CIniSettings& Settings() override { return settings; }
    void ShowBox(const std::string& text) override { boxes.push_back(text); }
    void Post(std::function<void()> job) override { posted.push_back(std::move(job)); }
    void PlayAlertSound(const std::string& file) override { alerts.push_back("sound " + file); }
    void StartBlink(int count) override { alerts.push_back("blink " + std::to_string(count)); }
    std::optional<std::string> FindBuddyDisplayName(const std::string& memberName) override
    {
        // Looked up with find, since operator[] would add an empty entry and turn an unknown
        // member into a buddy with an empty name.
        auto it = buddies.find(memberName);
        if (it == buddies.end())
            return std::nullopt;
        return it->second;
    }
    bool IsBlocked(const std::string& memberName) override { return blocked.count(memberName) != 0; }

    // Runs the posted jobs, as the frame's message loop does after the notification returned.
    void RunPosted()
    {
        while (!posted.empty()) {
            // The job is moved out and removed before it runs, because it may post further jobs
            // into the same queue. Those run in this loop too, so on return the queue is empty.
            auto job = std::move(posted.front());
            posted.pop_front();
            job();
        }
    }

    // Must stay declared before settings: members are built in declaration order, and settings
    // takes its path from home.
    win::test::TempHome home{"conf-home"};
    CIniSettings settings;
    std::deque<std::function<void()>> posted;
    std::vector<std::string> boxes;
    std::vector<std::string> alerts;
    std::map<std::string, std::string> buddies;
    std::set<std::string> blocked;
};

class RecordingConfWindow : public IConfWindow
{
public:
    // The journal is held by reference and must outlive the window, whose destructor still writes
    // to it.
    RecordingConfWindow(Journal& journal, bool creatable) : m_journal(journal), m_creatable(creatable) {}
    ~RecordingConfWindow() override { m_journal.push_back("deleted"); }

    bool Create(uint32_t id, const std::string& title, IConfClient&) override
    {
        // Written before the result is known, so a refused creation leaves its line in the journal
        // too.
        m_journal.push_back("create " + std::to_string(id) + " " + title);
        return m_creatable;
    }
    void SetConference(bool on) override { m_journal.push_back(on ? "conference" : "not conference"); }
    void MoveTo(int x, int y, int w, int h) override
    {
        // The kept rectangle is 100 wider than asked, while the journal shows the numbers as
        // passed. MoveTo(30, 40, 200, 150) is kept as 30, 40, 330, 190 and journalled as "move
        // 30,40 200x150". GetPlacement hands back the kept one.
        rect = {x, y, x + w + 100, y + h};
        m_journal.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                            std::to_string(h));
    }
    void SetTopMost(bool on) override { m_journal.push_back(on ? "topmost" : "not topmost"); }
    bool GetPlacement(win::RECT& r) override
    {
        r = rect;
        return true;
    }
    void LayOut(const win::RECT& r) override { m_journal.push_back("layout " + std::to_string(r.right)); }
    void Show(bool) override { m_journal.push_back("show"); }
    void Close() override { m_journal.push_back("close"); }
    void SetMember(uint32_t id) override
    {
        conferenceId = id;
        m_journal.push_back("id " + std::to_string(id));
    }
    void AddParticipant(const ParticipantRecord& r) override
    {
        // The record goes into a real ParticipantList as well as the journal, so names and counts
        // asked for later follow the list's own rules. An empty key name shows as "[]".
        people.AddParticipantRecord(r);
        m_journal.push_back("add " + std::to_string(r.member) + " " + r.name + " [" + r.keyName + "]");
    }
    void RemoveParticipant(uint32_t member) override
    {
        people.RemoveParticipantRecord(member);
        m_journal.push_back("remove " + std::to_string(member));
    }
    void ClearParticipants() override
    {
        people.Clear();
        m_journal.push_back("clear");
    }
    std::string GetParticipantName(uint32_t member) override { return people.GetParticipantName(member); }
    void AddMessage(const std::string& name, const std::string& text, bool outgoing) override
    {
        m_journal.push_back(std::string(outgoing ? "out " : "in ") + name + ": " + text);
    }
    void ShowLine(const std::string& name, const std::string& text, uint32_t) override
    {
        m_journal.push_back("line " + name + ": " + text);
    }
    void ShowNotice(const std::string& text) override { m_journal.push_back("notice " + text); }
    // Only x is compared. A test sets hitX to the x that shall count as over the list; it starts
    // at -1.
    bool HitParticipantList(int x, int) override { return x == hitX; }
    void TakeText(const std::string& name) override { m_journal.push_back("take " + name); }

    win::RECT rect{};
    uint32_t conferenceId = 0;
    int hitX = -1;
    ParticipantList people;

private:
    Journal& m_journal;
    bool m_creatable;
};

class RecordingInviteDialog : public IInviteToDialog
{
public:
    explicit RecordingInviteDialog(Journal& journal) : m_journal(journal) {}
    void AddName(const std::string& name) override { m_journal.push_back("invite-to add " + name); }
    bool IsPointOverList(int x, int) override { return x == hitX; }
    void BringToTop() override { m_journal.push_back("invite-to to top"); }
    int hitX = -1;

private:
    Journal& m_journal;
};

class RecordingConfWindows : public IConfWindowFactory
{
public:
    std::unique_ptr<IConfWindow> NewConfWindow() override
    {
        // A deque keeps references to its elements valid when it grows at the end, which the
        // windows rely on; a vector could move the journals away from under them. Journal and
        // window share an index: journals[1] belongs to made[1].
        journals.emplace_back();
        auto w = std::make_unique<RecordingConfWindow>(journals.back(), creatable);
        // Ownership leaves with the return value. The pointer kept here dangles once the owner
        // deletes the window, and from then on just the journal may be read.
        made.push_back(w.get());
        return w;
    }
    void ShowInvitationFrom(const ConfInvitation& i, IConfClient&) override
    {
        dialogs.push_back("invite-from " + i.key + " | " + i.text + " | " + std::to_string(i.inviterId) + " " +
                          i.inviterName + " | " + std::to_string(i.conferenceId));
    }
    IInviteToDialog* OpenInviteTo(const std::string& message, const std::string& name, uint32_t id, bool keepEmpty,
                                  IConfClient&) override
    {
        dialogs.push_back("invite-to " + message + " | " + name + " | " + std::to_string(id) +
                          (keepEmpty ? " empty" : ""));
        // The factory owns the invite-to dialog and the client gets a bare pointer. Opening
        // another destroys the former one, so a pointer from an earlier call must not be used
        // after that.
        inviteTo = std::make_unique<RecordingInviteDialog>(dialogs);
        return inviteTo.get();
    }
    CascadeMetrics GetCascadeMetrics() override { return metrics; }

    bool creatable = true;
    CascadeMetrics metrics{20, 0, 60};
    std::deque<Journal> journals;
    std::vector<RecordingConfWindow*> made;
    Journal dialogs;
    std::unique_ptr<RecordingInviteDialog> inviteTo;
};

// A client with its service up over the fakes.
struct ClientKit
{
    ClientKit()
    {
        // Init comes first, since it gives the client the link, environment and windows it works
        // with once the service is up.
        client.Init(link, env, windows);
        client.SetServiceUp(true);
    }
    FakeConfLink link;
    FakeConfEnv env;
    RecordingConfWindows windows;
    // Declared last so that it is destroyed first, while the fakes it was given still exist. Its
    // windows write "deleted" into journals held by the factory above.
    CConfRoomClient client;
};

} // namespace conftest
