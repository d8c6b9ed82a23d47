// kesto's main frame on a second start's hand-over of any code and bytes, as the chat client
// sends it (WM_COPYDATA), while the frame waits for nothing. What the hand-over carries is only
// ever data: a member to add reaches the panel as that name, a sign-on as the names the question
// shows (the member answers No); nothing else happens (no sign-on, program, box or setting), and a
// hand-over that is neither changes nothing at all.
#include "buddylist/start/Handover.h"
#include "fuzz/FuzzHome.h"
#include "fuzz/PieceInput.h"
#include "platform/ipc/Ipc.h"
#include "platform/base/Clock.h"
#include "tests/buddylist/frame/FrameKit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using frametest::RecordingParts;

struct Kit : RecordingParts
{
    Kit()
    {
        fuzzhome::Make("kestohandover");
        // Timers never come due: only the hand-over acts.
        win::clock::UseVirtual();
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            log.push_back("box " + shown.text);
            return win::IDOK;
        });
        win::SetShellSpawnHook([this](const std::vector<std::string>& argv) {
            log.push_back("spawn " + (argv.empty() ? std::string() : argv.front()));
            return win::DWORD(0);
        });
        switchAnswer = false;
        auto owned = std::make_unique<frametest::LoggedSettings>(log);
        settings = owned.get();
        settings->SetCommunity("127.0.0.1");
        settings->SetLastName("ann@buddy");
        frame = new CMainFrame(std::move(owned), FrameParts{*this, *this, *this, *this, *this});
        if (!frame->CreateFrame())
            __builtin_trap();
        // Shown and in front from the start, as a hand-over that means something leaves it: its
        // painting and activation are not what is tried here, and would cost most of each run.
        frame->ShowWindow(win::SW_SHOW);
        Pump();
    }
    static void Pump()
    {
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        }
    }
    CMainFrame* frame = nullptr;
    frametest::LoggedSettings* settings = nullptr;
};

Kit& TheKit()
{
    static Kit* kit = new Kit;
    return *kit;
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Kit& kit = TheKit();
    kit.log.clear();

    PieceInput in(data, size);
    const uint8_t pick = in.byte();
    const uint64_t code = pick & 0x80 ? uint64_t(in.number()) << 32 | in.number() : pick % 4;
    std::string block = in.rest();
    win::COPYDATASTRUCT cds;
    cds.dwData = code;
    cds.cbData = win::DWORD(block.size());
    cds.lpData = block.data();
    kit.frame->SendMessage(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&cds));
    Kit::Pump();

    const Handover h = DecodeHandover(code, block.data(), block.size());
    std::vector<std::string> expected;
    if (h.kind == Handover::Kind::AddPerson)
        expected.push_back("add " + h.name);
    const std::string community = Lowered(h.community), member = Lowered(h.member);
    if (h.kind == Handover::Kind::SignOn && (community != "127.0.0.1" || member != "ann@buddy")) {
        // The community is shown lower-cased, the member as written.
        const std::string shown = "\n\nNew Community: " + community + "\nNew Username: " +
                                  h.member.substr(0, h.member.find('@'));
        if (kit.log.size() != 1 || kit.log[0].rfind("dialog 154 ", 0) != 0 || kit.log[0].size() < shown.size() ||
            kit.log[0].compare(kit.log[0].size() - shown.size(), shown.size(), shown) != 0)
            __builtin_trap();
        expected = kit.log;
    }
    if (kit.log != expected)
        __builtin_trap();
    // Only codes 1 and 2 mean anything; whatever else comes leaves the frame as it was.
    if (code != Handover::kSignOn && code != Handover::kAddPerson && h.kind != Handover::Kind::Nothing)
        __builtin_trap();
    if (kit.settings->GetCommunity() != "127.0.0.1" || kit.settings->GetLastName() != "ann@buddy")
        __builtin_trap();
    return 0;
}
