#pragma once
// The frames a bench member sends, built with the client's own message writers (the server reads
// them with its own reader), and the little it reads of what the server sends: its hello, the
// sign-on answer, place entry, chat lines and refusals. A frame on the wire is a u32 big-endian
// length and the message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zxbench {

// The member's place handle once it opened a place.
constexpr uint16_t kPlaceHandle = 1;
// The kind of a chat line said to a place.
constexpr uint16_t kChatLineKind = 5;

std::string helloFrame();
std::string signOnFrame(const std::string& name);
// Into the room at (x, y) when inRoom, else beside it (in the place's second list).
std::string openFrame(uint32_t memberId, const std::string& url, bool inRoom, uint16_t x, uint16_t y);
std::string sayFrame(uint32_t memberId, uint32_t targetId, const std::string& text);

// One message taken from the front of a receive buffer: its length when whole, 0 when more bytes
// are needed; nullopt when the stream is broken (a length of 0 closes it, one over the limit is
// refused).
constexpr uint32_t kLargestMessage = 1u << 24;
std::optional<size_t> frameLength(std::string_view buffer, std::string_view& message);

// What a bench member makes of a server message.
struct ServerEvent
{
    enum Kind
    {
        Other,
        Hello,
        SignedOn,   // id: the member's own id
        Entered,    // element: who entered; root: the place's id
        Line,       // text: the line's text
        Refused,    // code: the error code of a message 3
        Unreadable, // a message the bench cannot read where it expects one
    };
    Kind kind = Other;
    uint32_t id = 0;
    uint32_t element = 0;
    uint32_t root = 0;
    uint16_t code = 0;
    std::string_view text;
};

ServerEvent readServerMessage(std::string_view message);

} // namespace zxbench
