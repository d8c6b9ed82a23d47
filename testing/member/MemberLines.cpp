/*
 * Hands out two fixed lists of texts as spans over static arrays, built on the first call and kept
 * until exit, so callers may hold the spans.
 */
#include "testing/member/MemberLines.h"

#include <array>

namespace zxmember {

std::span<const std::string> memberLines()
{
    static const std::array<std::string, 6> lines = {
        "Hi everyone!",        "Nice room, isn't it?",    "Anyone up for a game later?",
        "I'll be right back.", "What's new around here?", "This place is cosy.",
    };
    return lines;
}

std::span<const std::string> memberGestures()
{
    static const std::array<std::string, 3> gestures = {"Wave", "Frown", "Sing"};
    return gestures;
}

} // namespace zxmember
