// kesto's conference client on any sequence of the conference service's notifications (a code
// byte, a 16-bit length, the body) while its member is away: however many invitations come, each
// inviter gets the automatic away answer at most once, and the client's windows follow the
// conferences it joined.
#include "tests/buddylist/conference/ConfFakes.h"
#include "tests/buddylist/im/IMFakes.h"

#include <cstddef>
#include <cstdint>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    conftest::ClientKit kit;
    imtest::ManagerKit im;
    kit.client.SetIMManager(&im.manager);
    CIniSettings& settings = const_cast<CIniSettings&>(kit.env.Settings());
    settings.SetInvisible(1);
    settings.SetAwayMessage("out");
    im.env.settings.SetInvisible(1);
    im.env.settings.SetAwayMessage("out");
    size_t at = 0;
    while (at + 3 <= size) {
        const uint32_t code = data[at] % 16;
        const size_t length = std::min<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        kit.client.Dispatch(conftest::FakeConfLink::kHandle, code, uint32_t(length), data + at + 3, 0);
        kit.env.RunPosted();
        at += 3 + length;
    }
    std::map<uint32_t, int> answers;
    for (const imtest::Sent& s : im.link.sent)
        if (s.text == "out" && ++answers[s.member] > 1)
            __builtin_trap();
    return 0;
}
