/*
 * Queries are answered from public fields and commands are appended to a `calls` list as short
 * texts, so a test sets the fields, acts, and compares the list. Client and frame keep separate
 * lists, which means the order of calls between the two can't be read from them. Some methods do
 * nothing or give a fixed answer and leave no trace in the list. The message box script and the
 * virtual clock are state shared by the whole process: the clock helper restores the real one
 * itself, while a test that calls RecordBoxes has to remove the script.
 */
#pragma once
// Recording stand-ins for the conference client and the main frame, as the conference windows and
// invitation dialogs call them.

#include "buddylist/conference/windows/IConfFrame.h"
#include "buddylist/messages/IMessageWindowHost.h"
#include "platform/base/Clock.h"
#include "platform/controls/MessageBox.h"
#include "platform/gdi/WinGdi.h"
#include "buddylist/conference/IConfWindow.h"

#include <functional>
#include <string>
#include <vector>

struct RecordingConfClient : IConfClient
{
    bool serviceUp = true;
    // Set directly by tests: no call of this double adds or removes an entry, not even a join or
    // CloseWindow. Pointers from GetEntry lead into this vector and go stale when it is reassigned
    // or cleared.
    std::vector<EntryInfo> entries;
    std::vector<std::string> calls;
    std::vector<PendingRecord> pending;
    // What CloseWindow does beyond recording: the real client destroys and deletes the window.
    std::function<void(IConfWindow*)> onClose;

    bool IsServiceUp() override { return serviceUp; }
    void SendText(const std::string& text, uint32_t id) override
    {
        calls.push_back("send " + std::to_string(id) + " " + text);
    }
    // The call is recorded before `onClose` runs, since that callback may delete the window. With
    // no callback set, the window is left alone.
    void CloseWindow(IConfWindow* window, bool keep) override
    {
        calls.push_back(std::string("leave") + (keep ? " keep" : ""));
        if (onClose)
            onClose(window);
    }
    // Gives -1 when no entry has the window, which GetEntry in turn answers with null, so the two
    // can be chained. A null window matches the first entry whose window is null.
    int FindEntryByWindow(const IConfWindow* window) override
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].window == window)
                return int(i);
        return -1;
    }
    const EntryInfo* GetEntry(int index) override
    {
        return index >= 0 && size_t(index) < entries.size() ? &entries[size_t(index)] : nullptr;
    }
    int GetEntryCount() override { return int(entries.size()); }
    void JoinByName(const std::string& name, uint32_t requestId) override
    {
        calls.push_back("join " + name + " " + std::to_string(requestId));
    }
    void JoinNew(const std::string& suffix, uint32_t requestId) override
    {
        calls.push_back("join new " + suffix + " " + std::to_string(requestId));
    }
    void ForgetInvitation(uint32_t id) override { calls.push_back("forget " + std::to_string(id)); }
    // What follows the first newline is the title. A name without a newline loses its first ten
    // characters, so "0123456789Trip" gives "Trip", and one of ten characters or fewer gives an
    // empty title.
    std::string GetConfTitle(const std::string& name) override
    {
        const size_t lf = name.find('\n');
        return lf == std::string::npos ? (name.size() > 10 ? name.substr(10) : "") : name.substr(lf + 1);
    }
    // The full name has to match, case included, and the first match wins. 0 means not found, so
    // tests shouldn't give an entry that id.
    uint32_t GetConfIdByName(const std::string& name) override
    {
        for (const EntryInfo& e : entries)
            if (e.name == name)
                return e.conferenceId;
        return 0;
    }
    // Invitees are told apart by member number alone. A repeated number returns 0 and is not
    // recorded, so the list shows accepted invitees only; a new one is stored and returns 1.
    int AddPendingInvitee(const PendingRecord& record, const std::string& name) override
    {
        for (const PendingRecord& p : pending)
            if (p.member == record.member)
                return 0;
        pending.push_back(record);
        calls.push_back("pending " + std::to_string(record.member) + " " + name);
        return 1;
    }
    // Appends to `out` without emptying it first.
    void GetPendingInvitees(std::vector<PendingRecord>& out) override
    {
        out.insert(out.end(), pending.begin(), pending.end());
    }
    void ClearPendingInvitees() override
    {
        pending.clear();
        calls.push_back("clear pending");
    }
    // Only recorded: the pending list stays as it is until ClearPendingInvitees.
    void AddInvitee(uint32_t member) override { calls.push_back("invitee " + std::to_string(member)); }
    void Invite(uint32_t id, const std::string& message) override
    {
        calls.push_back("invite " + std::to_string(id) + " " + message);
    }
    void SetInviteMessage(const std::string& message) override { calls.push_back("message " + message); }
    void OpenInviteDialog(const std::string& name, uint32_t id, bool keepEmpty) override
    {
        calls.push_back("open invite " + name + " " + std::to_string(id) +
                        (keepEmpty ? " empty" : " filled"));
    }
    // Fixed, so an OpenInviteDialog call recorded above doesn't make the dialog count as open
    // afterwards.
    bool IsInviteDialogOpen() override { return false; }
    void InviteDialogClosed() override { calls.push_back("invite dialog closed"); }
    bool dropTargetHit = false;
    // The point is ignored: a test decides hit or miss through the field, for every position.
    bool FindDropTarget(int, int) override { return dropTargetHit; }
};

// The message windows' host of a test that asks nothing of it: default settings, no alerts.
struct QuietWindowHost : IMessageWindowHost
{
    CIniSettings settings{std::string()};
    const CIniSettings& Settings() override { return settings; }
    void PlayAlertSound(const std::string&) override {}
    void StartBlink(int) override {}
};

struct RecordingConfFrame : IConfFrame
{
    bool serviceUp = true;
    bool away = false;
    std::vector<std::string> invitees;
    std::vector<std::string> calls;

    bool IsServiceUp() override { return serviceUp; }
    bool IsAway() override { return away; }
    void SetActive() override { calls.push_back("active"); }
    void ResetIdleCount() override {}
    void BringForward() override { calls.push_back("forward"); }
    void CollectInvitees() override { calls.push_back("collect"); }
    std::vector<std::string> GetInvitees() override { return invitees; }
    void SendConferenceInvite(const std::string& title, const std::string& message) override
    {
        calls.push_back("start " + title + " / " + message);
    }
    // The slash between id and message sets this apart from the client's own "invite" text, which
    // has a plain space there.
    void InviteToConference(uint32_t id, const std::string& message) override
    {
        calls.push_back("invite " + std::to_string(id) + " / " + message);
    }
    // An empty member name still leaves its separating space, so expected texts then end in a
    // blank.
    void SendMessageTo(uint32_t member, const std::string& display, const std::string& memberName) override
    {
        calls.push_back("message " + std::to_string(member) + " " + display + " " + memberName);
    }
    void AddPersonOrGroup(const std::string& name) override { calls.push_back("add " + name); }
    // A fixed text, and not the one a test may have put in its settings.
    std::string InviteMessage() override { return "Join me"; }
};

// Every message box's text, each answered with OK.
inline void RecordBoxes(std::vector<std::string>& boxes)
{
    // The script holds a reference to the caller's vector, which must outlive it. Tests therefore
    // call SetMessageBoxScript(nullptr) in TearDown.
    win::SetMessageBoxScript([&boxes](const win::MessageBoxShown& shown) {
        boxes.push_back(shown.text);
        return win::IDOK;
    });
}

// The virtual clock at that time of day (on 16 December 2026) until the object goes.
struct LocalTimeAt
{
    LocalTimeAt(int hour, int minute, int second)
    {
        // Starts zeroed, so the fields not assigned below, such as the milliseconds, are 0.
        win::SYSTEMTIME local{};
        local.wYear = 2026;
        local.wMonth = 12;
        local.wDay = 16;
        local.wHour = win::WORD(hour);
        local.wMinute = win::WORD(minute);
        local.wSecond = win::WORD(second);
        win::clock::UseVirtual(1000000, &local);
    }
    // Goes back to the real clock, not to an earlier virtual one, so two of these must not be
    // nested: the end of the inner one would also end the outer one's time.
    ~LocalTimeAt() { win::clock::UseReal(); }
};
