// The call and transfer set-up on any sequence of partner signals and failed connections, for
// either side and a partner the place knows or not: it never connects anywhere but the offer's
// address or a fallback the rules accept (the partner's known address; or, unknown, an address
// outside this machine and the member's network), and starts the fallback once.
#include "client/media/calls/CallSetup.h"
#include "client/core/signals/SignalAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A few addresses of each kind, so that the interesting ones come up often.
constexpr const char* kAddresses[] = {"10.0.0.2", "192.168.1.7", "127.0.0.1", "81.2.69.160",
                                      "172.16.4.4", "169.254.1.1", "224.0.0.1", ""};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool caller = data[0] & 1;
    const std::string offer = caller ? "" : "81.2.69.161";
    const std::string known = kAddresses[(data[0] >> 1) % 8];
    calls::CallSetup setup(caller, offer, known);
    calls::CallStep step = setup.Open();
    int fallbacks = 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        const uint8_t op = uint8_t(rest.front());
        rest.remove_prefix(1);
        if (op < 64) {
            step = setup.OnConnectFailed();
        } else {
            std::string text;
            if (op < 128) {
                text = kAddresses[op % 8];
            } else {
                // Free text up to the next 0 byte.
                const size_t end = rest.find('\0');
                text = std::string(rest.substr(0, end));
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
            step = setup.OnPeerSignal(text);
            if (step == calls::CallStep::Connect) {
                ++fallbacks;
                if (!caller || setup.ConnectTo() != text || !signals::IsAcceptableFallbackAddress(text, known))
                    __builtin_trap();
            }
        }
        if (step == calls::CallStep::Connect && setup.ConnectTo() != offer &&
            !signals::IsAcceptableFallbackAddress(setup.ConnectTo(), known))
            __builtin_trap();
        if (fallbacks > 1)
            __builtin_trap();
    }
    return 0;
}
