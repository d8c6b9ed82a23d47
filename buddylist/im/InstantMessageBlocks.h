#pragma once
// The data blocks that ride on instant messages between buddy-list programs, and the e-mail
// request's body. Integers and string lengths travel in network order; a string is its 16-bit
// length and its bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace imblock {

using Bytes = std::vector<uint8_t>;

// The first 32-bit value of a block: an automatic reply or an urgent message.
constexpr uint32_t kAutoReply = 1;
constexpr uint32_t kUrgent = 2;
// Invitation blocks: their first byte, then their kind.
constexpr uint8_t kInvitationType = 254;
constexpr uint8_t kInvitation = 30;
constexpr uint8_t kInvitationAnswer = 31;

// Sent in place of a shown message while away or hidden: the text it answers and the answering
// member's away e-mail.
Bytes AutoReply(std::string_view answered, std::string_view awayEmail);
Bytes Urgent();
Bytes Invitation(std::string_view key);
struct AwayPart
{
    std::string message;
    std::string email;
};
// The automatic answer to an invitation; the away part only while the member is away.
Bytes InvitationAnswer(std::string_view key, const std::optional<AwayPart>& away);
// The e-mail service's request body: the address, then the message.
Bytes EmailBody(std::string_view address, std::string_view message);

// What the block of an incoming message is, by its first 32-bit value.
enum class Kind
{
    None,
    AutoReply,
    Urgent,
    Other
};
Kind KindOf(const uint8_t* data, uint32_t length);

// The two strings after an automatic reply's value; a field the block is too short for stays
// empty.
struct AutoReplyFields
{
    std::string answered;
    std::string awayEmail;
};
AutoReplyFields ReadAutoReply(const uint8_t* data, uint32_t length);

} // namespace imblock
