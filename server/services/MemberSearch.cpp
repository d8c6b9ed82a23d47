/*
 * Reads a search request, tests names against it and builds the answer or refusal. Both sides of a
 * comparison pass through normalisedName, so spacing never decides a match.
 */
#include "server/services/MemberSearch.h"

#include "server/wire/MessageKind.h"

namespace zxserver {

bool MemberSearchRequest::read(WireReader& r, size_t textLimit)
{
    return r.u32(number) && r.u32(value) && r.str(text, textLimit) && r.u8(caseSensitive) && r.u8(exactMatch);
}

bool MemberSearchRequest::finds(std::string_view name) const
{
    const std::string wanted = normalisedName(text, caseSensitive != 0);
    const std::string candidate = normalisedName(name, caseSensitive != 0);
    // With text "Big Bob" and both flags 0, "bigbob2" is found; with exact match it is not. A text
    // of white space alone becomes empty and is part of every name.
    return exactMatch ? candidate == wanted : candidate.find(wanted) != std::string::npos;
}

std::string normalisedName(std::string_view name, bool keepCase)
{
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
            continue;
        // Only ASCII letters are folded; other bytes pass unchanged.
        out += (!keepCase && c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return out;
}

std::string memberSearchAnswer(uint32_t requesterId, const MemberSearchRequest& request,
                               const std::vector<MemberLocation>& found)
{
    WireWriter w(MessageKind::MemberSearch);
    // The count precedes the records so a reader knows how many follow.
    w.u32(requesterId).u32(request.number).str(request.text).u32(static_cast<uint32_t>(found.size()));
    for (const MemberLocation& m : found)
        m.write(w);
    return w.take();
}

std::string memberSearchRefusal(uint32_t requesterId, uint32_t number, uint16_t code)
{
    return WireWriter(MessageKind::Failed).u32(requesterId).u32(number).u16(code).take();
}

} // namespace zxserver
