// kesto's start line of any content: a sign-on's fields stay within the program's, a member
// name always holds "@", and blanking a password keeps the argument's length and leaves no byte
// of the password.
#include "buddylist/start/StartLine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const StartLine line = ParseStartLine(text);
    if (line.kind != StartLine::Kind::None) {
        if (line.community.size() > StartLine::kCommunityBytes || line.password.size() > StartLine::kPasswordBytes ||
            line.member.size() > StartLine::kMemberBytes + 6 || line.member.find('@') == std::string::npos)
            __builtin_trap();
        if (line.kind == StartLine::Kind::AwaitHandover && !line.password.empty())
            __builtin_trap();
    }
    std::string argument = text.substr(0, text.find('\0'));
    const size_t length = argument.size();
    const size_t colon = argument.find(':');
    const size_t semicolon = colon == std::string::npos ? colon : argument.find(';', colon + 1);
    if (BlankStartLinePassword(argument.data())) {
        if (argument.size() != length || semicolon == std::string::npos)
            __builtin_trap();
        if (argument.find_first_not_of(' ', semicolon + 1) != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
