/*
 * Reads a sign-on message, then tries to split its data into token and proof. The fields decide
 * whether the message is readable; the split only sets mapped.
 */
#include "server/session/SignOnRequest.h"

namespace zxserver {

namespace {

constexpr size_t kTokenLength = 22;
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

bool SignOnRequest::read(WireReader& r, size_t nameLimit)
{
    // Reads in wire order and stops at the first field that fails, so the fields before it may
    // already be changed.
    if (!(r.u16(handle) && r.str(name, nameLimit) && r.u8(network) && r.u16(memberType) && r.blob(data)))
        return false;
    readMapping();
    return true;
}

void SignOnRequest::readMapping()
{
    // Cleared first and set only at the end, so a reused object keeps nothing from an earlier
    // sign-on.
    mapped = false;
    token.clear();
    proof.clear();
    if (network < kGuestNetwork || network > kPartnerNetwork)
        return;
    WireReader blob(data);
    std::string text;
    // The string must fill the blob exactly; leftover bytes mean another format.
    if (!blob.str(text) || blob.remaining() != 0)
        return;
    std::string head = text.substr(0, kTokenLength);
    // A text under 22 characters gives a short head and fails here.
    if (!IsTokenText(head))
        return;
    std::string tail;
    if (text.size() > kTokenLength) {
        // Beyond the token only a colon and a proof may follow, and not for a guest: 22 + 1 + 22
        // makes 45 characters.
        if (network == kGuestNetwork || text[kTokenLength] != ':')
            return;
        tail = text.substr(kTokenLength + 1);
        if (!IsTokenText(tail))
            return;
    }
    mapped = true;
    token = head;
    proof = tail;
}

} // namespace zxserver
