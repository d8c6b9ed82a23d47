/*
 * Reads the outer fields, then the string packed inside the blob, and yields nothing at the first
 * check that fails.
 */
#include "testing/server/place/SignOnReading.h"

namespace zxtest {

namespace {

constexpr size_t kTokenLength = 22;
constexpr size_t kNameLimit = 512;
constexpr uint8_t kGuestNetwork = 1;
constexpr uint8_t kPartnerNetwork = 3;

bool IsTokenText(const std::string& text)
{
    if (text.size() != kTokenLength)
        return false;
    for (char c : text) {
        bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '+' && c != '/')
            return false;
    }
    return true;
}

} // namespace

std::optional<SignOnRecord> ReadSignOn(WireReader& r)
{
    SignOnRecord s;
    std::string blob;
    if (!r.u16(s.handle) || !r.str(s.name, kNameLimit) || !r.u8(s.network) || !r.u16(s.memberType) ||
        !r.blob(blob))
        return std::nullopt;
    if (s.network < kGuestNetwork || s.network > kPartnerNetwork)
        return std::nullopt;
    // The blob must hold exactly one string; leftover bytes reject the sign-on.
    WireReader text(blob);
    std::string signOnText;
    if (!text.str(signOnText) || text.remaining() != 0)
        return std::nullopt;
    // A text under 22 characters gives a short token here, which IsTokenText refuses by length.
    s.token = signOnText.substr(0, kTokenLength);
    if (!IsTokenText(s.token))
        return std::nullopt;
    // Only 22 characters, or 45 (22 + 1 + 22), can pass: a bare trailing colon leaves an empty
    // proof, which fails.
    if (signOnText.size() > kTokenLength) {
        if (s.guest() || signOnText[kTokenLength] != ':')
            return std::nullopt;
        s.proof = signOnText.substr(kTokenLength + 1);
        if (!IsTokenText(s.proof))
            return std::nullopt;
    }
    return s;
}

} // namespace zxtest
