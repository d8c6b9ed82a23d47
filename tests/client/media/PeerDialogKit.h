#pragma once
// What the tests of the call and transfer dialogs share: a site that records what the dialogs
// ask of their program and keeps their slots, two of them joined so that each one's signals
// reach the other's sessions (as the place would, after the sender's handler has returned), and
// the dialogs' resources on the headless screen with every modal dialog and box answered by a
// script.

#include "client/media/calls/IPeerDialogSite.h"
#include "client/media/peer/PeerLink.h"
#include "client/media/sessions/PeerSessions.h"
#include "client/core/signals/FileOffer.h"
#include "client/core/signals/SignalAddress.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CDialog.h"
#include "testing/support/Deadline.h"
#include "tests/client/media/LoopbackAddresses.h"
#include "tests/client/media/PeerTestKit.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mediatest {

struct RecordingPeerSite : calls::IPeerDialogSite
{
    std::string local;  // the address the signals carry, and where connections start from
    std::string listen; // where the listeners bind
    std::map<uint32_t, std::string> known;
    bool callWarning = false;
    bool fileWarning = false;
    win::CDialog* slots[2] = {nullptr, nullptr};
    std::vector<std::string> log;
    std::vector<std::string> statuses;
    // Where this side's signals go: the partner's handler, given this side's member id.
    std::function<void(uint32_t to, const std::string& text, uint8_t type)> deliver;

    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::string LocalAddress() override { return local; }
    std::string ListenAddress() override { return listen; }
    std::string ConnectAddress() override { return local; }
    std::string KnownAddress(uint32_t id) override { return known.count(id) ? known[id] : std::string(); }
    void Whisper(uint32_t to, const std::string& text, uint8_t type) override
    {
        log.push_back("Whisper(" + std::to_string(to) + ", " + std::to_string(type) + ", " + text + ")");
        if (deliver)
            deliver(to, text, type);
    }
    void Play(calls::PeerSound sound) override
    {
        log.push_back(sound == calls::PeerSound::Ring ? "Play(ring)" : "Play(hang-up)");
    }
    void ShowBox(const std::string& text) override { log.push_back("Box(" + text + ")"); }
    void OpenHelp(const std::string& page) override { log.push_back("Help(" + page + ")"); }
    void SetModal(bool modal) override { log.push_back(modal ? "Modal" : "Modeless"); }
    bool WarningEnabled(calls::PeerKind kind) override
    {
        return kind == calls::PeerKind::Call ? callWarning : fileWarning;
    }
    void DisableWarning(calls::PeerKind kind) override
    {
        (kind == calls::PeerKind::Call ? callWarning : fileWarning) = false;
    }
    win::CDialog* Slot(calls::PeerKind kind) override { return slots[int(kind)]; }
    void SetSlot(calls::PeerKind kind, win::CDialog* dialog) override { slots[int(kind)] = dialog; }
    void DialogClosed(calls::PeerKind kind) override
    {
        log.push_back(kind == calls::PeerKind::Call ? "CallClosed" : "TransferClosed");
        slots[int(kind)] = nullptr;
    }
    void StatusShown(calls::PeerKind, const std::string& text) override { statuses.push_back(text); }
};

// One member's program: its site and sessions, on loopback address n.
struct PeerSide
{
    PeerSide(uint32_t memberId, int n) : id(memberId), sessions(site)
    {
        site.local = site.listen = LoopbackAddress(n);
    }
    uint32_t id;
    RecordingPeerSite site;
    PeerSessions sessions;
    // What the member answers to a question of the place's routing (Incoming Call, an offer).
    bool accepts = true;
    std::string savePath;
};

// The place's deliveries waiting for the test's pump: a signal reaches its member later than
// its sender's handler runs.
inline std::deque<std::function<void()>>& PlaceQueue()
{
    static std::deque<std::function<void()>> queue;
    return queue;
}

inline bool RunPlaceQueue()
{
    bool ran = false;
    while (!PlaceQueue().empty()) {
        std::function<void()> step = std::move(PlaceQueue().front());
        PlaceQueue().pop_front();
        step();
        ran = true;
    }
    return ran;
}

// What the place's routing does with a signal from `from` to `to`: a running call or transfer
// takes it; else a call offer asks and opens the called side, a file offer asks and opens the
// receiving side. Malformed offers are dropped.
inline void Arrive(PeerSide& from, PeerSide& to, const std::string& text, uint8_t type)
{
    const std::string known = to.site.KnownAddress(from.id);
    if (type == calls::kCallSignalType) {
        if (to.sessions.Call()) {
            to.sessions.GiveToCall(from.id, text);
            return;
        }
        if (!signals::IsAcceptableSignalAddress(text, known))
            return;
        if (to.sessions.AskIncomingCall("member" + std::to_string(from.id)))
            to.sessions.AcceptCall(from.id, "member" + std::to_string(from.id), text);
        return;
    }
    if (to.sessions.Transfer()) {
        to.sessions.GiveToTransfer(from.id, text);
        return;
    }
    std::optional<signals::FileOffer> offer = signals::ParseFileOffer(text, known);
    if (offer && to.sessions.AskOffer("member" + std::to_string(from.id), *offer))
        to.sessions.AcceptOffer(from.id, "member" + std::to_string(from.id), *offer, to.savePath);
}

// Joins two sides both ways.
inline void Join(PeerSide& a, PeerSide& b)
{
    a.site.deliver = [&a, &b](uint32_t to, const std::string& text, uint8_t type) {
        if (to == b.id)
            PlaceQueue().push_back([&a, &b, text, type] { Arrive(a, b, text, type); });
    };
    b.site.deliver = [&a, &b](uint32_t to, const std::string& text, uint8_t type) {
        if (to == a.id)
            PlaceQueue().push_back([&a, &b, text, type] { Arrive(b, a, text, type); });
    };
}

class PeerDialogTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::wm::SetScreenSize(800, 600);
        ASSERT_TRUE(win::AfxSocketInit());
        win::SetDialogScript([this](const win::DialogShown& dialog) {
            shown.push_back(dialog.caption);
            dialog.click(answer ? answer(dialog) : win::IDOK);
        });
    }
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        PlaceQueue().clear();
        WmTest::TearDown();
        WaitUntilPeerThreadsEnd();
    }

    // Pumps this thread's messages and the place's deliveries until done; false (with the case
    // failed, saying what it waited for) after the kit's bound in real time.
    static bool PumpUntil(const std::function<bool()>& done, std::string_view what,
                          const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return WaitWhilePumping(done, &PumpWaiting, what, file, line);
    }

    // The same pump for while a file flows: the sending loop never waits, so the virtual clock
    // stands still and a sleep on it would last until the whole file had gone. This one sleeps
    // 1 ms of real time between looks; false when done still reads false after maxMs of real time
    // (stretched by the deadline factor).
    static bool PumpWhileFlowing(const std::function<bool()>& done, int maxMs = 30000)
    {
        const auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(maxMs));
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (!PumpWaiting())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs the place's deliveries and this thread's messages that wait; false when there were none.
    static bool PumpWaiting()
    {
        bool busy = RunPlaceQueue();
        win::MSG m;
        while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
            win::TranslateMessage(&m);
            win::DispatchMessage(&m);
            busy = true;
        }
        return busy;
    }

    // The captions of the modal dialogs shown, in order; the member clicks OK, or the button that
    // `answer` names after it acted on the dialog.
    std::vector<std::string> shown;
    std::function<int(const win::DialogShown&)> answer;

private:
    win::fwtest::ResourceScope m_resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/PeerDialogs.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/platform/framework/Framework.zxr\"\n")};
};

} // namespace mediatest
