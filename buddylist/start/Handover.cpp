/*
 * Decodes a block handed over by another program into a sign-on or a name to add. The text is cut
 * at its first zero byte, measured against the limit of its code and only then copied.
 */
#include "buddylist/start/Handover.h"

#include <cstring>
#include <string_view>

namespace {

// The next field up to a LF (or the end), taken off the front of text.
std::string NextField(std::string_view& text)
{
    const size_t end = text.find('\n');
    const std::string field(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return field;
}

} // namespace

Handover DecodeHandover(uint64_t code, const void* data, size_t length)
{
    Handover handover;
    // A null block counts as empty: code 1 then gives a sign-on with three empty fields, code 2
    // gives Nothing.
    if (!data)
        length = 0;
    const char* bytes = static_cast<const char*>(data);
    const void* zero = length ? std::memchr(bytes, 0, length) : nullptr;
    std::string_view text(bytes, zero ? static_cast<const char*>(zero) - bytes : length);
    if (code == Handover::kSignOn) {
        if (text.size() > Handover::kSignOnBytes)
            return handover;
        handover.kind = Handover::Kind::SignOn;
        handover.community = NextField(text);
        handover.member = NextField(text);
        // Text after a third LF is dropped.
        handover.password = NextField(text);
    } else if (code == Handover::kAddPerson) {
        if (text.empty() || text.size() > Handover::kNameBytes)
            return handover;
        handover.kind = Handover::Kind::AddPerson;
        handover.name = std::string(text);
    }
    return handover;
}
