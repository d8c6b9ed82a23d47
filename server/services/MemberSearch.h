#pragma once
// The server's member search: a client's numbered request (message 10) names a member, and
// the server answers with every member of that name it holds, wherever they stand (message 10),
// or refuses it (message 6) when a test asks. Names compare as member identities do, in their
// letters' case only when the request asks so, and whole or as a part of the name by the
// request's exact-match flag. This is the server's one member search; other ways of asking for
// members are to reach it.

#include "server/wire/WireReader.h"
#include "server/services/MemberLocation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zxserver {

// Message 10 from the client, after its member id: the request's number, a value, the text (the
// name looked for), the case-sensitive flag and the exact-match flag.
struct MemberSearchRequest
{
    uint32_t number = 0;
    uint32_t value = 0;
    std::string text;
    uint8_t caseSensitive = 0;
    uint8_t exactMatch = 0;

    bool read(WireReader& r, size_t textLimit);
    // Whether a member of that name is found: names without white space; A-Z folded
    // unless case-sensitive; the whole name, or without exact match any part of it.
    bool finds(std::string_view name) const;
};

// A name as identities compare: without white space (blank, tab, line feed, vertical tab, form
// feed, carriage return) and, unless keepCase, with A-Z in lower case.
std::string normalisedName(std::string_view name, bool keepCase = false);

// Message 10 to the requester: its own id, the request's number, the text, the members found.
std::string memberSearchAnswer(uint32_t requesterId, const MemberSearchRequest& request,
                               const std::vector<MemberLocation>& found);
// Message 6 to the requester: its own id, the request's number, the code.
std::string memberSearchRefusal(uint32_t requesterId, uint32_t number, uint16_t code);

} // namespace zxserver
