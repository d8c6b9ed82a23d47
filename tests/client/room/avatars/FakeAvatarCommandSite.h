/*
 * Turns calls on the avatar windows' command interface into short text lines in one list, so a
 * test can check both what was asked for and in which order. Plain queries return the public
 * fields unlogged. The methods that run a dialog log first, then go through Answer, which runs the
 * test's callback and gives back the prepared verdict and text. A test sets the fields, acts on a
 * window and compares what Take returns.
 */
#pragma once
// The avatar windows' command site of the tests: every command and dialog it is asked for goes on
// one ordered log; the settings, the open windows and the dialogs' answers are the test's.

#include "client/core/games/CGameDetails.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "lib/zx/place/ZxMember.h"
#include "tests/client/core/services/RecordingModalState.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace roomtest {

// It is also the application's modal state, whose changes go on the same log.
class FakeAvatarCommandSite : public IAvatarCommandSite, public RecordingModalState
{
public:
    std::vector<std::string> calls;
    bool callWarning = true;
    bool eventQuestionOpen = false;
    bool voiceCallOpen = false;
    // The members whose identity window is registered.
    std::set<uint32_t> identityWindows;
    // The dialogs' answers; a dialog's callback may act while it is "open" (a member leaving).
    bool confirm = true;
    // Shared by the dialogs: it comes back as the warning text, the duration comment or the game
    // comment, whichever dialog runs.
    std::string dialogText;
    uint32_t dialogDuration = 0;
    std::function<void()> whileDialogOpen;

    void OnEnterChatRoom() override { calls.push_back("OnEnterChatRoom"); }
    void JoinGroup() override { calls.push_back("JoinGroup"); }
    void StartGame() override { calls.push_back("StartGame"); }
    void OnIdentity() override { calls.push_back("OnIdentity"); }
    void AddToBuddyList(const std::string& name) override { calls.push_back("AddToBuddyList " + name); }
    void UploadIgnoreList(const std::string& name) override { calls.push_back("UploadIgnoreList " + name); }

    bool CallWarningEnabled() override { return callWarning; }
    bool IsEventQuestionOpen() override { return eventQuestionOpen; }

    // The flag is logged as a digit, so ignoring member 11 named m11 gives "IgnoreMember 11 1
    // m11". The line is logged before onIgnore runs, so anything the callback logs follows it.
    void IgnoreMember(uint32_t id, bool ignore, const std::string& name) override
    {
        calls.push_back("IgnoreMember " + std::to_string(id) + " " + std::to_string(ignore) + " " + name);
        if (onIgnore)
            onIgnore(name, ignore);
    }
    // Keeps the ignore list the windows read in step.
    std::function<void(const std::string&, bool)> onIgnore;
    // Logs only when the window is registered; a false result leaves no line.
    bool RaiseIdentityWindow(uint32_t id) override
    {
        const bool open = identityWindows.count(id) != 0;
        if (open)
            calls.push_back("RaiseIdentity " + std::to_string(id));
        return open;
    }
    void OpenIdentityWindow(ZxMember& member, bool ignored) override
    {
        calls.push_back("OpenIdentity " + member.name() + " " + std::to_string(ignored));
        // From here on RaiseIdentityWindow finds this member; a test that wants the window closed
        // must erase the id itself.
        identityWindows.insert(member.id());
    }
    void SetIdentityIgnored(uint32_t id, bool ignored) override
    {
        if (identityWindows.count(id))
            calls.push_back("IdentityIgnored " + std::to_string(id) + " " + std::to_string(ignored));
    }
    void ShowImWindow(uint32_t id, const std::string& name) override
    {
        calls.push_back("ShowIm " + std::to_string(id) + " " + name);
    }

    bool RunWarningDialog(std::string& text) override
    {
        calls.push_back("Warning '" + text + "'");
        return Answer(text);
    }
    bool RunDurationDialog(int kind, bool foreverOnly, uint32_t& duration, std::string& comment) override
    {
        calls.push_back("Duration " + std::to_string(kind) + (foreverOnly ? " forever" : ""));
        // Set before Answer, so the caller's duration changes even on a cancel, and a
        // whileDialogOpen callback that alters dialogDuration is too late for this dialog.
        duration = dialogDuration;
        return Answer(comment);
    }
    bool RunGameDetails(CGameDetails& details, bool editable) override
    {
        calls.push_back("GameDetails '" + details.Name + "' " + std::to_string(details.MaxParticipants) +
                        " '" + details.Info + "' '" + details.Comment + "'" + (editable ? " editable" : ""));
        return Answer(details.Comment);
    }

    bool FocusVoiceCall() override
    {
        if (voiceCallOpen)
            calls.push_back("FocusVoiceCall");
        return voiceCallOpen;
    }
    bool RunMakeCall(const std::string& name) override
    {
        calls.push_back("MakeCall " + name);
        std::string unused;
        return Answer(unused);
    }
    void StartVoiceCall(uint32_t id, const std::string& name) override
    {
        calls.push_back("VoiceCall " + std::to_string(id) + " " + name);
    }

    // Empties the log as it returns it, so the next call holds only later lines.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

protected:
    void Changed(int modal) override { calls.push_back("modal " + std::to_string(modal)); }

private:
    bool Answer(std::string& text)
    {
        // Runs before confirm and dialogText are read, so the callback can still change both. On a
        // cancel the caller's text stays as it was.
        if (whileDialogOpen)
            whileDialogOpen();
        if (confirm)
            text = dialogText;
        return confirm;
    }
};

} // namespace roomtest
