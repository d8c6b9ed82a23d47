/*
 * Feeds CallSetup scripted events and compares the steps it answers with, without sockets or
 * dialogs. Open gives the first step, then each partner signal or failed connection gives the
 * next, and ConnectTo holds the address that a Connect step uses. The first test walks both sides
 * through the direct connection, the reversed fallback and the final failure. The second checks
 * which fallback addresses a caller accepts, depending on what is known of the partner.
 */
#include "client/media/calls/CallSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calls {
namespace {

// An event the dialog passes on: a partner's signal with its text, or a failed connection.
struct Event
{
    // False stands for a failed connection, and text is then not read.
    bool signal;
    const char* text;
};
constexpr Event Signal(const char* text) { return {true, text}; }
constexpr Event ConnectFailed() { return {false, ""}; }

struct Case
{
    const char* name;
    bool caller;
    std::vector<Event> events;
    std::vector<CallStep> steps; // Open's first, then one per event
    // Read once after the last event; it stays empty as long as no address was accepted.
    const char* connectTo;
};

TEST(CallSetupTest, HandshakeAndItsFallback)
{
    using enum CallStep;
    const Case cases[] = {
        {"caller offers", true, {}, {ListenAndOffer}, ""},
        {"called connects to the offer", false, {}, {Connect}, "10.0.0.2"},
        {"called falls back to listening", false, {ConnectFailed()}, {Connect, ListenAndOffer}, "10.0.0.2"},
        {"caller connects back to the fallback", true, {Signal("10.0.0.2")}, {ListenAndOffer, Connect}, "10.0.0.2"},
        {"both paths fail", true, {Signal("10.0.0.2"), ConnectFailed()}, {ListenAndOffer, Connect, SignalFailure},
         "10.0.0.2"},
        {"after the failure nothing more", true, {Signal("10.0.0.2"), ConnectFailed(), Signal("10.0.0.2"), ConnectFailed()},
         {ListenAndOffer, Connect, SignalFailure, Nothing, Nothing}, "10.0.0.2"},
        {"a second fallback is not started", true, {Signal("10.0.0.2"), Signal("10.0.0.2")},
         {ListenAndOffer, Connect, ShowError}, "10.0.0.2"},
        {"a malformed fallback is dropped", true, {Signal(""), Signal("10.0.0.9"), Signal("nonsense")},
         {ListenAndOffer, Nothing, Nothing, Nothing}, ""},
        {"called: the caller's empty signal", false, {ConnectFailed(), Signal("")}, {Connect, ListenAndOffer, ShowError},
         "10.0.0.2"},
        {"called: any caller signal", false, {Signal("10.0.0.2")}, {Connect, ShowError}, "10.0.0.2"},
    };
    for (const Case& c : cases) {
        // The place knows the partner at 10.0.0.2.
        CallSetup setup(c.caller, c.caller ? "" : "10.0.0.2", "10.0.0.2");
        // Open comes before any event, so steps is always one longer than events.
        std::vector<CallStep> steps = {setup.Open()};
        for (const Event& e : c.events)
            steps.push_back(e.signal ? setup.OnPeerSignal(e.text) : setup.OnConnectFailed());
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(setup.ConnectTo(), c.connectTo) << c.name;
    }
}

// Where the place withholds the partner's address, its fallback signal cannot aim this side's
// microphone at this machine or another on the member's network.
TEST(CallSetupTest, AFallbackIntoTheMembersOwnNetworkIsRefusedWhenThePartnerIsUnknown)
{
    struct Fallback
    {
        const char* known;
        const char* text;
        CallStep step;
    };
    const Fallback cases[] = {
        {"", "192.168.1.7", CallStep::Nothing},
        {"", "10.1.2.3", CallStep::Nothing},
        {"", "172.20.0.1", CallStep::Nothing},
        {"", "127.0.0.1", CallStep::Nothing},
        {"", "169.254.0.9", CallStep::Nothing},
        {"", "81.2.69.160", CallStep::Connect},
        {"192.168.1.7", "192.168.1.7", CallStep::Connect},
        {"127.0.0.5", "127.0.0.5", CallStep::Connect},
    };
    for (const Fallback& c : cases) {
        CallSetup setup(/*caller=*/true, "", c.known);
        ASSERT_EQ(setup.Open(), CallStep::ListenAndOffer);
        EXPECT_EQ(setup.OnPeerSignal(c.text), c.step) << c.text << " known " << c.known;
        // A refused signal must also leave no address behind, not merely answer Nothing.
        EXPECT_EQ(setup.ConnectTo(), c.step == CallStep::Connect ? c.text : "") << c.text;
    }
}

} // namespace
} // namespace calls
