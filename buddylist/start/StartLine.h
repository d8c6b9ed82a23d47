#pragma once
// kesto's start line: the program path in double quotes, then "community:member;password" for a
// sign-on, or "community:member" for a sign-on whose password comes by the chat client's
// hand-over. Fields longer than the program's (community 74, member 49, password 49 bytes) make
// the line ignored; nothing is cut. A member name without "@" gets "@buddy".

#include <string>
#include <string_view>

struct StartLine
{
    enum class Kind
    {
        None,         // no sign-on from the start line
        SignOn,       // all three fields
        AwaitHandover // community and member; the password comes by hand-over code 1
    };
    static constexpr size_t kCommunityBytes = 74;
    static constexpr size_t kMemberBytes = 49;
    static constexpr size_t kPasswordBytes = 49;

    Kind kind = Kind::None;
    std::string community;
    std::string member;
    std::string password;
};

StartLine ParseStartLine(std::string_view commandLine);

// What stands in the process list where a start line's password was, whatever its length.
constexpr std::string_view kStartLinePasswordMark = "*";

// Takes the password of the first "community:member;password" argument out of argv, before
// anything else of the program reads it: the argument keeps the mark in the password's place and
// zero bytes after it. Warns on stderr and in the trace that the password belongs on standard
// input, in the hand-over or in the secret store. Answers the password; "" when no argument held
// one.
std::string TakeStartLinePassword(int argc, char** argv);

// Overwrites the password of a "community:member;password" argument in place with blanks, so
// that the process list no longer shows it; false when the argument holds none, or only the mark
// TakeStartLinePassword left, which stays.
bool BlankStartLinePassword(char* argument);
