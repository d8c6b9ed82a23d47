// Link texts of any shape through the place-link, command-line, login and action readers and the
// decoder. The readers refuse texts over CUrlParser::kMaxLinkBytes, so the parameter reader is also
// given the whole text: run with -max_len=65536, where a cost that grows faster than the length
// shows as a time-out.
#include "client/browser/links/CLoginUrl.h"
#include "client/browser/links/CPlaceAddress.h"
#include "client/browser/links/CUrlCommand.h"
#include "fuzz/SilentActionPlace.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string value;
    int position = 0;
    for (const char* key : {"Place", "ZXURL", "actn"})
        if (CUrlParser::GetParameter(text, key, 1, value, position) &&
            (position < 0 || static_cast<size_t>(position) + value.size() > text.size()))
            __builtin_trap();
    PlaceAddressContext context;
    context.servers.defaultServer = "default.example";
    context.serverListPath = "/nonexistent/zxserver.hst";
    CPlaceAddress place(context);
    place.ParsePlaceUrl(text);
    place.ParsePlaceUrl("zx:///?" + text);
    // Keyless command lines would name a file: only those with a key are read here.
    place.ParseCommandLine("Place=" + text);
    place.ParseCommandLine("zx://" + text);

    CLoginUrl login;
    login.Parse("zxs://" + text);

    SilentActionPlace actionPlace;
    CUrlCommand command(actionPlace, "@kwo");
    if (command.Parse("ZXM://" + text)) {
        std::string message, id, type, sender;
        for (int i = 0; i < 10000 && command.TakeNextItem(message, id, type, sender); ++i) {
        }
    }
    std::string decoded = text;
    CUrlParser::DecodeText(decoded);
    if (decoded.size() > text.size())
        __builtin_trap();
    return 0;
}
