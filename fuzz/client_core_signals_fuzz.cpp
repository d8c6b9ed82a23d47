// The call and file signal texts: the address check and the offer parser on any text. An accepted
// offer's address is a plain unicast dotted address, its size not 0, and it reads back the same
// after formatting; the safe file name is never empty and holds no separator or control byte.
#include "client/core/signals/FileOffer.h"
#include "client/core/signals/SafeFileName.h"
#include "client/core/signals/SignalAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool acceptable = signals::IsAcceptableSignalAddress(text, "");
    if (acceptable && !signals::ParseDottedIPv4(text))
        __builtin_trap();

    if (auto offer = signals::ParseFileOffer(text, "")) {
        if (offer->size == 0 || !signals::IsAcceptableSignalAddress(offer->address, "") ||
            offer->name.find(';') != std::string::npos)
            __builtin_trap();
        auto back = signals::ParseFileOffer(signals::FormatFileOffer(*offer), offer->address);
        if (!back || back->name != offer->name || back->size != offer->size)
            __builtin_trap();
    }

    const std::string safe = signals::SafeFileName(text);
    if (safe.empty() || safe.front() == '.')
        __builtin_trap();
    for (unsigned char c : safe)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            __builtin_trap();
    return 0;
}
