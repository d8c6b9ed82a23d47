#pragma once
// The shared reading of named parameters in place links, command lines, hand-over files, login
// links and web-page action links. Forgiving on purpose: a name may be abbreviated, letter case
// never matters in names, and several characters separate parameters, because one reader serves
// web addresses and command lines alike.

#include <cstddef>
#include <string>
#include <string_view>

class CUrlParser
{
public:
    // Longer texts are refused unread: nothing of the suite writes a link near this size, and
    // every parameter looked up costs a pass over the whole text.
    static constexpr size_t kMaxLinkBytes = 8 * 1024;

    CUrlParser() = default;

    // True, with a trace line naming the kind of text, when the text is longer than kMaxLinkBytes.
    static bool RefuseOverlong(const std::string& text, const char* kind);

    // True when the candidate is at least minLength long and agrees with the key, without regard to
    // case, over the shorter of the two lengths ('p', 'PLACE' and 'Placement' all match "Place").
    static bool PrefixMatch(const std::string& key, int minLength, const std::string& candidate);
    // Case-blind scheme test; an empty prefix matches every text.
    static bool StartsWithNoCase(const std::string& prefix, const std::string& text);
    // Finds the first parameter whose name matches the key; value and position (the index of the
    // name in the text) are written only when it is found.
    static bool GetParameter(const std::string& text, const std::string& key, int minLength,
                             std::string& value, int& position);
    // 'y', 'Yes', 'no', ...: the flag is written only for a yes or no word.
    static bool ParseYesNo(const std::string& word, int& flag);
    // One pass: '+' becomes a space, '%' and two hexadecimal digits become that byte, any other
    // '%' stays. A decoded byte 0 ends the text.
    static void DecodeText(std::string& text);
    // One pass: '%' and two hexadecimal digits become that byte (a byte 0 too); nothing else
    // changes.
    static std::string DecodeEscapes(std::string_view text);
};
