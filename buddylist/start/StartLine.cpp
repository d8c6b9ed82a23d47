/*
 * Reads the sign-on fields from the start line and removes the password from the process
 * arguments. Parsing works on the entire command line and leaves it untouched, while the two
 * removal functions write into the argument memory itself and share one rule for where a password
 * begins. TakeStartLinePassword leaves a mark that BlankStartLinePassword recognises and keeps.
 */
#include "buddylist/start/StartLine.h"

#include "platform/base/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::string_view kBuddySuffix = "@buddy";

// The text after the first ":" and the first ";" after it (npos: none).
size_t PasswordStart(std::string_view text)
{
    // For "host:joe;pw" the colon is at 4 and the semicolon at 8, so the answer is 9. A semicolon
    // before the first colon does not count.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::string_view::npos;
    const size_t semicolon = text.find(';', colon + 1);
    return semicolon == std::string_view::npos ? std::string_view::npos : semicolon + 1;
}

} // namespace

StartLine ParseStartLine(std::string_view commandLine)
{
    StartLine line;
    if (commandLine.size() < 2)
        return line;
    // The search starts at 1 to step over the opening quote and find the closing one.
    const size_t quote = commandLine.find('"', 1);
    if (quote == std::string_view::npos)
        return line;
    const std::string_view text = commandLine.substr(quote + 1);
    const size_t colon = text.find(':');
    if (text.empty() || colon == std::string_view::npos)
        return line;
    const std::string_view community = text.substr(0, colon);
    const std::string_view rest = text.substr(colon + 1);
    const size_t semicolon = rest.find(';');
    const std::string_view member = rest.substr(0, semicolon);
    const std::string_view password =
        semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    // Nothing has been stored in line yet, so an oversized field answers kind None with empty
    // fields.
    if (community.size() > StartLine::kCommunityBytes || member.size() > StartLine::kMemberBytes ||
        password.size() > StartLine::kPasswordBytes)
        return line;
    // The semicolon decides, not the password: "host:joe" awaits the hand-over, while "host:joe;"
    // signs on with an empty password.
    line.kind = semicolon == std::string_view::npos ? StartLine::Kind::AwaitHandover : StartLine::Kind::SignOn;
    line.community = std::string(community);
    line.member = std::string(member);
    if (line.member.find('@') == std::string::npos)
        line.member += kBuddySuffix;
    line.password = std::string(password);
    return line;
}

bool BlankStartLinePassword(char* argument)
{
    if (!argument)
        return false;
    const size_t length = std::strlen(argument);
    const size_t start = PasswordStart(std::string_view(argument, length));
    if (start == std::string_view::npos || start == length)
        return false;
    // The mark main left where the password was stays: the process list keeps showing that a
    // password was taken out, whenever it is read.
    if (std::string_view(argument + start, length - start) == kStartLinePasswordMark)
        return false;
    // Exactly the password's bytes are overwritten, so the argument keeps its length and its
    // terminating zero.
    std::memset(argument + start, ' ', length - start);
    return true;
}

std::string TakeStartLinePassword(int argc, char** argv)
{
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        char* argument = argv[i];
        const size_t length = std::strlen(argument);
        const size_t start = PasswordStart(std::string_view(argument, length));
        if (start == std::string_view::npos || start == length)
            continue;
        // The copy must come before the overwriting below, which destroys the only other text of
        // the password in this argument.
        std::string password(argument + start, length - start);
        // The mark is never longer than what it stands for: a one-byte password shows as one byte.
        const size_t mark = std::min(kStartLinePasswordMark.size(), length - start);
        std::memcpy(argument + start, kStartLinePasswordMark.data(), mark);
        // With "host:joe;secret" the argument becomes "host:joe;*" followed by five zero bytes, so
        // no tail of the password stays behind the mark.
        std::memset(argument + start + mark, 0, length - start - mark);
        constexpr const char* kWarning =
            "kesto: a password on the command line can be read by every user of this machine; it belongs on "
            "standard input (--password-stdin), in the chat client's hand-over or in the secret store";
        std::fprintf(stderr, "%s\n", kWarning);
        win::trace::Write(kWarning);
        return password;
    }
    return {};
}
