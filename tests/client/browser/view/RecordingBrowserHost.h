/*
 * Stands in for the application behind a browser view, so that a test can run the view and read
 * back what it asked for. One object plays the host, the login target and the place, and its
 * action methods append a line to the shared `calls`, which keeps their order across the three
 * roles. The question methods record nothing and answer fixed values or the fields `away` and
 * `trusted`, which a test sets before the view asks.
 */
#pragma once
// A browser view's host for tests: it records what the view asks of the application (place
// links run, login parts stored, boxes, requests) as lines of text.

#include "client/browser/links/IActionPlace.h"
#include "client/browser/links/ILoginTarget.h"
#include "client/browser/view/IBrowserHost.h"
#include "lib/tmbl/TmblBuffer.h"

#include <string>
#include <vector>

namespace browsertest {

using Calls = std::vector<std::string>;

struct RecordingBrowserHost : IBrowserHost, ILoginTarget, IActionPlace
{
    // IBrowserHost
    void SendBuddyListConnect(const std::string& c, const std::string& n, const std::string&) override
    {
        // The third argument is left out of the line, so a test cannot tell two connects apart by
        // it.
        calls.push_back("buddy " + c + "|" + n);
    }
    void RunUrlCommand(CPlaceAddress& a, int) override { calls.push_back("run " + a.GetPlaceUrl()); }
    // Answering itself keeps the login calls in the same list as the host's, in the order they
    // came.
    ILoginTarget& LoginTarget() override { return *this; }
    void SendConnect() override { calls.push_back("connect"); }
    void SendMessageUrl(const std::string& text) override { calls.push_back("zxmsg " + text); }
    void ShowInfoBox(unsigned p, unsigned a, unsigned b) override
    {
        calls.push_back("info " + std::to_string(p) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    bool IsAwayFromPage() override { return away; }
    std::string GetWelcomePagePath() override { return "/home/welcome.htm"; }
    PlaceAddressContext GetPlaceAddressContext() override
    {
        PlaceAddressContext c;
        c.servers.defaultServer = "default.example";
        c.serverListPath = "/nonexistent/zxserver.hst";
        // The context carries a pointer to this host, so it must not be used after the host is
        // gone.
        c.buddyList = this;
        return c;
    }
    IActionPlace& ActionPlace() override { return *this; }
    TrustedPages GetTrustedPages() override { return trusted; }
    // ILoginTarget
    void SetMemberName(const std::string& v) override { calls.push_back("member " + v); }
    // From here to the login parts the line tells that a setter ran, not with what value; the
    // member name above is the one login value a test can compare.
    void StoreIdentityNickname(const std::string&) override { calls.push_back("identity"); }
    void SetStoredNickname(const std::string&) override { calls.push_back("nickname"); }
    void SetStoredPassword(const std::string&) override { calls.push_back("password"); }
    void SetGuestFlag(bool) override { calls.push_back("guest"); }
    void SetChatFilterFlag(bool) override { calls.push_back("filter"); }
    void SetStartPlace(const std::string&) override { calls.push_back("start"); }
    void SetReplicaLocator(uint8_t) override { calls.push_back("replica"); }
    void StoreLoginParts(const std::array<std::string, 4>&) override { calls.push_back("parts"); }
    // IActionPlace
    bool IsOnStage() override { return true; }
    std::string GetPlaceName() override { return "Hall"; }
    void Say(uint16_t, const std::string& text, const TmblBuffer&) override { calls.push_back("say " + text); }
    void Whisper(uint32_t, const std::string& text, const TmblBuffer&) override
    {
        calls.push_back("whisper " + text);
    }
    uint32_t SendRequest(const std::string& text, uint32_t, uint32_t, uint32_t) override
    {
        calls.push_back("request " + text);
        // Counts up before answering: the first request gets 1, the second 2.
        return ++requests;
    }
    uint32_t FindEventService() override { return 900; }
    void SendToService(uint32_t, uint32_t, uint16_t, const std::string& text, const TmblBuffer&) override
    {
        calls.push_back("service " + text);
    }
    void ShowMessageBox(unsigned id) override { calls.push_back("box " + std::to_string(id)); }
    // Both posted kinds write the same "posted" line, so a test sees the id but not which of the
    // two was called; a box shown at once reads "box" instead.
    void PostMessageBox(unsigned id, const std::string&) override { calls.push_back("posted " + std::to_string(id)); }
    void PostInfoBox(unsigned id, const std::string&) override { calls.push_back("posted " + std::to_string(id)); }

    bool away = false;
    // Handed out by value, so a change made here reaches the view at its next question, not in a
    // copy it already holds.
    TrustedPages trusted{"/home/zx", "chat.example.com", {"http://events.example.net/x.htm"}, "example.org",
                         "http://stage.example.info/hall.htm"};
    uint32_t requests = 0;
    Calls calls;
};

} // namespace browsertest
