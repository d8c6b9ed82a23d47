// kesto's instant-message manager on any sequence of incoming messages, invitations and
// invitation answers with texts and blocks of any content, in any presence and visibility mode,
// with the posted away notices answered as the input says.
#include "fuzz/PieceInput.h"
#include "tests/buddylist/im/IMFakes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The pointer is borrowed from s, so callers pass named strings that outlive the call, and the
// size separately.
const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PieceInput in(data, size);
    imtest::ManagerKit kit;
    // One byte sets three things: 5 gives invisible 5 % 3 = 2, visibility 5 / 3 % 3 = 1 and, with
    // the top bit clear, signed on.
    const uint8_t setup = in.byte();
    kit.env.settings.SetInvisible(setup % 3);
    kit.env.visibility = (setup / 3) % 3;
    kit.manager.SetSignedOn((setup & 0x80) == 0);
    // Each of the other three members gets a different standing, while m0, the local member, is on
    // no list.
    kit.env.notAllowed.Append("m1", 0);
    kit.env.allowed.Append("m2", 0);
    kit.env.buddies["m3"] = "Third";
    // The cap of 64 steps bounds the time a long input can take.
    for (int steps = 0; in.more() && steps < 64; ++steps) {
        // The low two bits pick the member, the rest the step: 9 is member m1 and (9 >> 2) % 6 =
        // 2, an invitation answer.
        const uint8_t what = in.byte();
        // Members 100 (the local member) to 103, named "m0" to "m3".
        const uint32_t member = imtest::FakeLink::kMe + what % 4;
        const std::string name = "m" + std::to_string(what % 4);
        switch ((what >> 2) % 6) {
        case 0: {
            const uint32_t type = in.number();
            const uint32_t recipient = imtest::FakeLink::kMe + in.byte() % 4;
            // The texts are read into locals because C++ leaves the order of call arguments open,
            // and the input must always split the same way.
            const std::string text = in.text();
            const std::string block = in.text();
            kit.manager.OnMessage(member, name, type, recipient, 5, text, Bytes(block),
                                  static_cast<uint32_t>(block.size()));
            break;
        }
        case 1: {
            const std::string key = in.text();
            kit.manager.OnInvitation(member, name, key, in.text());
            break;
        }
        case 2: {
            const std::string key = in.text();
            const std::string text = in.text();
            const std::string rest = in.text();
            kit.manager.OnInvitationAnswer(member, name, key, text, Bytes(rest), static_cast<uint32_t>(rest.size()));
            break;
        }
        case 3:
            kit.manager.SendAndRemember(member, 5, in.text(), nullptr, 0, true);
            break;
        case 4: {
            // A remainder of 0 leaves no answer, 1 answers with true and 2 with false, the last
            // two with a text. The answer is set before RunPosted so that the posted notices find
            // it.
            const uint8_t answer = in.byte();
            if (answer % 3 == 0)
                kit.env.awayAnswer.reset();
            else
                kit.env.awayAnswer = IIMSurroundings::AwayNoticeAnswer{answer % 3 == 1, in.text()};
            // The clock only moves forward, by at most 255 * 20 = 5100 a step.
            kit.env.now += in.byte() * 20;
            kit.env.RunPosted();
            break;
        }
        default: {
            // The journal is declared first so that it outlives the window that refers to it.
            imtest::Journal journal;
            imtest::RecordingMessageWindow conference(journal, true);
            kit.manager.OnOldVersionReply(member, name);
            kit.manager.FlushConferenceStart(conference);
            kit.manager.OnNotDelivered(member, in.byte());
            break;
        }
        }
    }
    // Only step 4 runs posted work inside the loop, so whatever the later steps posted runs here,
    // while the kit still exists.
    kit.env.RunPosted();
    return 0;
}
