/*
 * Runs a sign-on controller against a fixture that is its frame and its dialogs at once. Calls
 * from the controller, the settings' storage operations and the message boxes all land in one log,
 * so a test can check their order across the three. A test calls the controller, lets time pass
 * with RunSeconds, and compares what Take returns. The fixture's window exists only between SetUp
 * and TearDown, so timers reach the controller only then.
 */
#pragma once
// The frame and dialogs of the sign-on controller as recording fakes: every call is logged as a
// line, the timers run on a hidden window on the virtual clock and go to the controller, and
// message boxes are answered OK and logged.

#include "buddylist/core/CSettings.h"
#include "buddylist/signon/CSignOnController.h"
#include "buddylist/signon/ISignOnDialogs.h"
#include "buddylist/signon/ISignOnFrame.h"
#include "platform/base/Clock.h"
#include "platform/controls/MessageBox.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/UiThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace signontest {

// Settings in memory whose storage operations are only logged.
class LoggedSettings : public CSettings
{
public:
    // Holds the log by reference, so the log must outlive the settings.
    explicit LoggedSettings(std::vector<std::string>& log) : m_log(log) {}
    void Load() override { m_log.push_back("settings Load"); }
    void Save() override { m_log.push_back("settings Save"); }
    void SaveSignOn() override { m_log.push_back("settings SaveSignOn"); }

private:
    std::vector<std::string>& m_log;
};

class SignOnTest : public ::testing::Test, public ISignOnFrame, public ISignOnDialogs
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        window = win::test::MakeTopWindow("KestoSignOnTest", "", &proc);
        // The script captures this fixture, so it must be taken out again before the fixture goes.
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            log.push_back("box " + shown.text);
            return win::IDOK;
        });
        settings.SetCommunity("chat.test");
        settings.SetShowSignOn(0);
    }
    void TearDown() override
    {
        win::SetMessageBoxScript(nullptr);
        // The window goes while proc and the controller are still alive, because its messages run
        // through both.
        win::DestroyWindow(window);
        win::clock::UseReal();
    }

    // The clock moves a second at a time, every timer due meanwhile handled.
    void RunSeconds(int seconds)
    {
        // Pumping after each second lets a timer that a handler starts in one second fall due in a
        // later second of the same call.
        for (int i = 0; i < seconds; ++i) {
            win::clock::Advance(1000);
            win::test::PumpPending();
        }
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        // The swap leaves the log empty, so the next Take shows only what happened since this one.
        out.swap(log);
        return out;
    }

    int SignOn(const std::string& member, const std::string& password, int value1, int value2,
               const std::string& community) override
    {
        // The community is quoted so that an empty one still shows: SignOn("joe", "pw", 1, 0, "")
        // logs "SignOn joe pw 1 0 ''".
        log.push_back("SignOn " + member + " " + password + " " + std::to_string(value1) + " " +
                      std::to_string(value2) + " '" + community + "'");
        return 0;
    }
    bool Reconnect(int automatic) override
    {
        log.push_back("Reconnect " + std::to_string(automatic));
        return reconnectSucceeds;
    }
    void SaveBuddyList() override { log.push_back("SaveBuddyList"); }
    void LoadBuddyList() override { log.push_back("LoadBuddyList"); }
    void SendBuddyListState() override { log.push_back("SendBuddyListState"); }
    void RequestStoredList() override { log.push_back("RequestStoredList"); }
    void SetSignInAllowed(bool allowed) override
    {
        log.push_back(std::string("SignInAllowed ") + (allowed ? "1" : "0"));
    }
    void RefreshStatusText() override { log.push_back("RefreshStatusText"); }
    void SetStatusText(const std::string& text) override { log.push_back("status " + text); }
    win::HWND Window() const override { return window; }
    void ShowSignIn(const SignInFields& f) override
    {
        log.push_back("dialog 209 " + f.member + " '" + f.password + "' " + std::to_string(f.savePassword) +
                      " " + f.community);
    }
    bool ShowServerInaccessible(int form) override
    {
        log.push_back("dialog 500 form " + std::to_string(form));
        return registrationOk;
    }

    // The order of these members matters: settings binds to log, and the controller takes settings
    // and this fixture. proc and window are initialised after the controller, so its constructor
    // must not call Window().
    std::vector<std::string> log;
    LoggedSettings settings{log};
    bool reconnectSucceeds = false;
    bool registrationOk = true;
    CSignOnController controller{settings, *this, *this};
    win::test::MessageFn proc = [this](win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                       win::LPARAM lParam) {
        // A timer the controller does not claim falls through to the default handling, like other
        // messages.
        if (message == win::WM_TIMER && controller.OnTimer(wParam))
            return win::LRESULT(0);
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    };
    win::HWND window = nullptr;
};

} // namespace signontest
