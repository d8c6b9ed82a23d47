// The call dialog between two programs' objects in this process, each on a loopback address of
// its own with null sound devices: the offer, the direct and the fallback path, the error on
// both sides, and the signals a running call takes or ignores.

#include "client/media/callui/CVoiceCallDlg.h"
#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerMessages.h"
#include "platform/media/NullAudio.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/media/PeerDialogKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using mediatest::LoopbackAddress;
using mediatest::PeerSide;
using mediatest::RawSocket;

class CVoiceCallDlgTest : public mediatest::PeerDialogTest
{
protected:
    void SetUp() override
    {
        PeerDialogTest::SetUp();
        win::media::UseNullAudio(mediatest::MediaFixture("chirp8k.wav"));
        mediatest::Join(a, b);
    }
    void TearDown() override
    {
        for (PeerSide* side : {&a, &b})
            side->sessions.EndAll();
        PeerDialogTest::TearDown();
        win::media::UseDefaultAudio();
    }

    static std::string Status(CVoiceCallDlg* dialog, int control = CVoiceCallDlg::kStatus)
    {
        char text[128] = {};
        win::GetDlgItemText(dialog->m_hWnd, control, text, sizeof text);
        return text;
    }

    PeerSide a{1, 1};
    PeerSide b{2, 2};
};

TEST_F(CVoiceCallDlgTest, CallerOffersItsAddressOnlyWhenBothListenersAreOpen)
{
    struct Case
    {
        const char* name;
        unsigned takenPort; // 0: none
        std::vector<std::string> log;
    };
    const std::string offer = "Whisper(2, 7, " + LoopbackAddress(1) + ")";
    const Case cases[] = {
        {"both open", 0, {offer}},
        {"28107 taken", peer::kVoiceListenPort, {"Box(Create Receive Listener Socket Failed)"}},
        {"28108 taken", peer::kVoiceTalkPort, {"Box(Create Send Listener Socket Failed)"}},
    };
    a.site.deliver = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawSocket squatter(LoopbackAddress(1));
        if (c.takenPort) {
            ASSERT_TRUE(squatter.Listen(c.takenPort, LoopbackAddress(1)));
        }
        a.sessions.StartCall(b.id, "Bea");
        ASSERT_NE(a.sessions.Call(), nullptr);
        EXPECT_EQ(a.site.Take(), c.log);
        EXPECT_EQ(Status(a.sessions.Call()), "Connecting to Bea");
        a.sessions.Call()->DestroyWindow();
        EXPECT_EQ(a.site.Take(), std::vector<std::string>{"CallClosed"});
        EXPECT_EQ(a.sessions.Call(), nullptr);
    }
}

TEST_F(CVoiceCallDlgTest, BothSidesConnectOnTheDirectAndTheFallbackPathAndAHangUpEndsThePartner)
{
    struct Case
    {
        const char* name;
        int callerListens; // where the caller's listeners are: its own address, or out of reach
        bool fallback;
    };
    const Case cases[] = {{"direct", 1, false}, {"fallback", 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.site.listen = LoopbackAddress(c.callerListens);
        // The caller follows a fallback into this machine only where the place knows the partner.
        if (c.fallback)
            a.site.known[b.id] = LoopbackAddress(2);
        else
            a.site.known.erase(b.id);
        a.site.Take();
        b.site.Take();
        a.sessions.StartCall(b.id, "Bea");
        CVoiceCallDlg* caller = a.sessions.Call();
        ASSERT_NE(caller, nullptr);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return caller->Indicator() == -1 && b.sessions.Call() && b.sessions.Call()->Indicator() == -1;
            },
            "both sides to connect"));
        CVoiceCallDlg* called = b.sessions.Call();
        EXPECT_EQ(Status(caller), "Connected to Bea");
        EXPECT_EQ(Status(called), "Connected to member1");
        EXPECT_EQ(shown, std::vector<std::string>{"Incoming Call"});
        shown.clear();
        // The called side tells where it listens only on the fallback path.
        const std::vector<std::string> calledLog = b.site.Take();
        const bool signalledBack = std::count(calledLog.begin(), calledLog.end(),
                                              "Whisper(1, 7, " + LoopbackAddress(2) + ")") == 1;
        EXPECT_EQ(signalledBack, c.fallback);

        // Speech flows both ways.
        ASSERT_TRUE(
            PumpUntil([&] { return caller->Link()->bytesReceived > 0 && called->Link()->bytesReceived > 0; },
                      "speech both ways"));

        caller->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        EXPECT_EQ(a.sessions.Call(), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return called->Indicator() == -2; }, "the called side to end"));
        EXPECT_EQ(Status(called), "Not Connected");
        called->DestroyWindow();
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
    }
}

// A machine whose sound device cannot be opened (here SDL has no audio driver at all): the call
// connects on silent stand-ins, speech frames still flow, and each window says so in one line.
TEST_F(CVoiceCallDlgTest, WithoutASoundDeviceTheCallConnectsAndEachWindowSaysSo)
{
    if (std::getenv("ZX_AUDIO"))
        GTEST_SKIP() << "ZX_AUDIO chooses the devices";
    ::setenv("SDL_AUDIODRIVER", "zx-no-such-driver", 1);
    win::media::UseDefaultAudio();
    a.sessions.StartCall(b.id, "Bea");
    CVoiceCallDlg* caller = a.sessions.Call();
    ASSERT_NE(caller, nullptr);
    const bool connected = PumpUntil(
        [&] {
            return caller->Indicator() == -1 && b.sessions.Call() && b.sessions.Call()->Indicator() == -1 &&
                   caller->Link()->bytesReceived > 0 && b.sessions.Call()->Link()->bytesReceived > 0;
        },
        "both sides to connect and hear each other");
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(connected) << "caller: " << Status(caller) << "; boxes: " << testing::PrintToString(a.site.log)
                           << testing::PrintToString(b.site.log);
    CVoiceCallDlg* called = b.sessions.Call();
    EXPECT_EQ(Status(caller), "Connected to Bea");
    EXPECT_EQ(Status(called), "Connected to member1");
    for (CVoiceCallDlg* dialog : {caller, called})
        EXPECT_EQ(Status(dialog, CVoiceCallDlg::kSoundLine), CVoiceCallDlg::kNoSoundDevice);
    for (const PeerSide* side : {&a, &b})
        for (const std::string& entry : side->site.log)
            EXPECT_EQ(entry.rfind("Box(", 0), std::string::npos) << entry;
    win::test::Pump();
    win::RECT window{};
    win::GetWindowRect(caller->m_hWnd, &window);
    const std::string shot = std::string(ZX_TEST_OUTPUT) + "/zx-voice-call-no-sound-device.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window)) << shot;
    caller->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
    ASSERT_TRUE(PumpUntil([&] { return called->Indicator() == -2; }, "the called side to end"));
    called->DestroyWindow();
    EXPECT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
}

TEST_F(CVoiceCallDlgTest, WhenBothPathsFailBothSidesShowTheErrorAndTheCallerSignalsTheEmptyText)
{
    a.site.listen = LoopbackAddress(9); // nobody listens where the caller's offer points
    b.site.listen = LoopbackAddress(8); // nor where the called side's fallback points
    a.site.known[b.id] = LoopbackAddress(2); // the fallback names the called side's own address
    a.sessions.StartCall(b.id, "Bea");
    CVoiceCallDlg* caller = a.sessions.Call();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return caller->Indicator() == -2 && b.sessions.Call() && b.sessions.Call()->Indicator() == -2;
        },
        "both sides to fail"));
    EXPECT_EQ(shown, (std::vector<std::string>{"Incoming Call", "Connection Error", "Connection Error"}));
    const std::vector<std::string> callerLog = a.site.Take();
    EXPECT_EQ(std::count(callerLog.begin(), callerLog.end(), "Whisper(2, 7, )"), 1);
    EXPECT_EQ(Status(caller), "Not Connected");
    EXPECT_EQ(Status(b.sessions.Call()), "Not Connected");
}

TEST_F(CVoiceCallDlgTest, StrangerOnTheTalkPortHearsNothingAndThePartnerStillConnects)
{
    a.site.known[b.id] = LoopbackAddress(2);
    a.sessions.StartCall(b.id, "Bea");
    CVoiceCallDlg* caller = a.sessions.Call();
    // The stranger is first in the listener's queue, before the partner has the offer.
    RawSocket stranger(LoopbackAddress(5));
    ASSERT_TRUE(stranger.Connect(LoopbackAddress(1), peer::kVoiceTalkPort));
    ASSERT_TRUE(PumpUntil(
        [&] {
            return caller->Indicator() == -1 && b.sessions.Call() && b.sessions.Call()->Indicator() == -1;
        },
        "both sides to connect"));
    EXPECT_EQ(stranger.ReceiveUntilClosed(), "");
    EXPECT_EQ(Status(caller), "Connected to Bea");
}

// A device another program holds answers the format query but does not open for the call. A talk
// thread that cannot record shows its box through its dialog and ends before it reports the
// connection: both sides stay at "Connecting to ", still ticking, with only their listen threads.
// A listen thread that cannot play shows its box and ends, which closes the partner's talk
// connection: both calls end, and stay ended though a talk thread's report of the connection may
// come after the end; a listen thread that starts after its call ended is stopped before it opens
// its device, so only one box is sure. Either way the hang-up leaves no thread.
TEST_F(CVoiceCallDlgTest, ADeviceThatCannotBeOpenedShowsItsBoxAndLeavesNoThread)
{
    struct Case
    {
        const char* name;
        bool captureBusy;
        bool playbackBusy;
        const char* box;
        bool callEnds;   // else both sides stay connecting
        int threadsLeft; // running on both sides before the hang-up
    };
    const Case cases[] = {
        {"recording", true, false, "Box(waveInOpen failed in Voice Talk)", false, 2},
        {"playing", false, true, "Box(waveOutOpen failed in Voice Talk res: 4)", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::media::SetNullAudioBusy(c.captureBusy, c.playbackBusy);
        a.site.Take();
        b.site.Take();
        a.sessions.StartCall(b.id, "Bea");
        CVoiceCallDlg* caller = a.sessions.Call();
        ASSERT_NE(caller, nullptr);
        const auto boxes = [&c](const PeerSide& side) {
            return std::count(side.site.log.begin(), side.site.log.end(), c.box);
        };
        ASSERT_TRUE(PumpUntil(
            [&] {
                CVoiceCallDlg* called = b.sessions.Call();
                if (!called || peer::LivePeerThread::Count() != c.threadsLeft)
                    return false;
                if (c.callEnds)
                    return caller->Indicator() == -2 && called->Indicator() == -2 && boxes(a) + boxes(b) > 0;
                return boxes(a) == 1 && boxes(b) == 1;
            },
            "the device's box and the threads left"));
        CVoiceCallDlg* called = b.sessions.Call();
        // A second of ticks more, for any report that was still on its way (one would stop the dots).
        const int ticks = std::max(caller->Indicator(), called->Indicator()) + 4;
        const auto settled = [ticks](CVoiceCallDlg* dialog) {
            return dialog->Indicator() < 0 || dialog->Indicator() >= ticks;
        };
        ASSERT_TRUE(PumpUntil([&] { return settled(caller) && settled(called); }, "a second of ticks more"));
        if (c.callEnds) {
            EXPECT_EQ(Status(caller), "Not Connected");
            EXPECT_EQ(Status(called), "Not Connected");
            EXPECT_LE(boxes(a), 1);
            EXPECT_LE(boxes(b), 1);
        } else {
            EXPECT_EQ(Status(caller), "Connecting to Bea");
            EXPECT_EQ(Status(called), "Connecting to member1");
            EXPECT_EQ(boxes(a), 1);
            EXPECT_EQ(boxes(b), 1);
        }
        EXPECT_EQ(peer::LivePeerThread::Count(), c.threadsLeft);
        for (CVoiceCallDlg* dialog : {caller, called})
            dialog->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        shown.clear();
    }
}

TEST_F(CVoiceCallDlgTest, RunningCallHearsOnlyItsPartnerAndTheCallCommandOnlyFocusesIt)
{
    a.site.deliver = nullptr;
    b.site.deliver = nullptr;
    // The called side, connecting to a caller that is not there: it listens and signals back.
    b.sessions.AcceptCall(a.id, "Al", LoopbackAddress(9));
    CVoiceCallDlg* called = b.sessions.Call();
    ASSERT_NE(called, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !b.site.log.empty(); }, "the called side's signal back"));
    EXPECT_EQ(b.site.Take(), std::vector<std::string>{"Whisper(1, 7, " + LoopbackAddress(2) + ")"});

    // Someone else's signal changes nothing; the Call command focuses the running call.
    b.sessions.GiveToCall(3, LoopbackAddress(3));
    EXPECT_TRUE(b.sessions.FocusCall());
    b.sessions.StartCall(3, "Cy");
    EXPECT_EQ(b.sessions.Call(), called);
    const win::HWND focus = win::GetFocus();
    EXPECT_TRUE(focus == called->m_hWnd || win::IsChild(called->m_hWnd, focus));

    // Any signal from the caller now ends the call, with the error after the handler.
    b.sessions.GiveToCall(a.id, LoopbackAddress(1));
    EXPECT_TRUE(shown.empty());
    EXPECT_NE(called->Indicator(), -2);
    ASSERT_TRUE(PumpUntil([&] { return called->Indicator() == -2; }, "the call to end"));
    EXPECT_EQ(shown, std::vector<std::string>{"Connection Error"});
    EXPECT_EQ(b.site.Take(), (std::vector<std::string>{"Play(hang-up)", "Modal", "Modeless"}));
    EXPECT_EQ(b.site.statuses.back(), "Not Connected");
}

TEST_F(CVoiceCallDlgTest, PicturesOfConnectingConnectedAndNotConnected)
{
    a.site.deliver = nullptr;
    a.sessions.StartCall(b.id, "Bea");
    CVoiceCallDlg* dialog = a.sessions.Call();
    // Three ticks: the third dot is green.
    ASSERT_TRUE(PumpUntil([&] { return dialog->Indicator() == 3; }, "three ticks"));
    const win::test::TempFolder pictures("zx-voice-call");
    const auto save = [&](const char* name) {
        win::test::Pump();
        win::RECT window{};
        win::GetWindowRect(dialog->m_hWnd, &window);
        const std::string shot = pictures.path(name);
        EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
    };
    save("zx-voice-call-connecting.png");
    dialog->SendMessage(peer::WM_PEER_CONNECTED, 0, 0);
    EXPECT_EQ(Status(dialog), "Connected to Bea");
    save("zx-voice-call-connected.png");
    dialog->SendMessage(peer::WM_PEER_CLOSED, 0, 0);
    EXPECT_EQ(Status(dialog), "Not Connected");
    save("zx-voice-call-not-connected.png");
    EXPECT_EQ(a.site.Take(), (std::vector<std::string>{"Whisper(2, 7, " + LoopbackAddress(1) + ")", "Play(hang-up)",
                                                       "Play(hang-up)"}));
}

} // namespace
