/*
 * Cuts to the byte limit first and filters afterwards, so dropped control characters also count
 * towards the limit.
 */
#include "client/community/events/WelcomeText.h"

#include "client/core/settings/Utf8Cut.h"

std::string ShownWelcomeText(std::string_view text)
{
    std::string shown;
    for (const char c : CutUtf8(text, kMaxWelcomeBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte != 127)
            shown += c;
    }
    return shown;
}
