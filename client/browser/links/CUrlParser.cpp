/*
 * Finds name=value parameters in free text and decodes their values. GetParameter walks from one
 * '=' to the next, cuts out the name before it and lets PrefixMatch decide whether it fits the
 * key. It returns the raw value, so callers apply DecodeText, DecodeEscapes or ParseYesNo
 * themselves. The functions are static and share no state. Callers are expected to try
 * RefuseOverlong first, since each lookup copies and scans the text.
 */
#include "client/browser/links/CUrlParser.h"

#include "platform/base/HexDigit.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"

#include <algorithm>

namespace {

bool IsUrlNameStart(char c)
{
    return c == ' ' || c == '/' || c == '?' || c == '#' || c == '&';
}

bool EndsUrlValue(char c)
{
    return c == ' ' || c == '?' || c == '#' || c == '&';
}

// The byte of a '%' escape at i, or -1 when no '%' and two hexadecimal digits stand there.
int EscapedByteAt(std::string_view text, size_t i)
{
    // Both digits must lie inside the text, so "%4" at the end is no escape. "%41" gives 4 * 16 +
    // 1 = 65, the letter 'A'.
    if (text[i] != '%' || i + 2 >= text.size())
        return -1;
    const int high = win::HexDigitValue(text[i + 1]);
    const int low = win::HexDigitValue(text[i + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

bool CUrlParser::RefuseOverlong(const std::string& text, const char* kind)
{
    // A text of exactly 8192 bytes still passes. The trace gives only its kind and size, not its
    // content.
    if (text.size() <= kMaxLinkBytes)
        return false;
    win::trace::Write(std::string("Link refused: ") + kind + " of " + std::to_string(text.size()) +
                      " bytes, more than " + std::to_string(kMaxLinkBytes));
    return true;
}

bool CUrlParser::PrefixMatch(const std::string& key, int minLength, const std::string& candidate)
{
    // The size is cast to a signed type so that a negative minLength is not turned into a huge
    // unsigned number. With minLength 0 an empty candidate matches every key, because zero
    // characters are compared.
    if (static_cast<long long>(candidate.size()) < minLength)
        return false;
    const size_t n = std::min(key.size(), candidate.size());
    return win::strnicmp(key.c_str(), candidate.c_str(), n) == 0;
}

bool CUrlParser::StartsWithNoCase(const std::string& prefix, const std::string& text)
{
    if (text.size() < prefix.size())
        return false;
    return win::EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

bool CUrlParser::GetParameter(const std::string& text, const std::string& key, int minLength,
                              std::string& value, int& position)
{
    // The appended space ends a last value that runs to the end of the text.
    const std::string work = text + ' ';
    // Everything before this index has been dealt with. It moves past each '=' whose name does not
    // fit.
    size_t from = 0;
    for (;;) {
        const size_t equals = work.find('=', from);
        if (equals == std::string::npos)
            return false;
        // The search restarts after the previous '=', so a name never reaches back past it, and
        // the scans back cover each byte once at most.
        size_t nameStart = equals;
        while (nameStart > from && !IsUrlNameStart(work[nameStart - 1]))
            --nameStart;
        const std::string name = work.substr(nameStart, equals - nameStart);
        if (!PrefixMatch(key, minLength, name)) {
            from = equals + 1;
            continue;
        }
        position = static_cast<int>(nameStart);
        const size_t raw = equals + 1;
        // Quotes let a value hold spaces, '&', '?' and '#', which would otherwise end it. The
        // quotes themselves are left out.
        if (work[raw] == '"') {
            // An unclosed quote runs to the end of the text.
            const size_t close = work.find('"', raw + 1);
            // The unclosed case cuts from text, not work, to keep the appended space out of the
            // value.
            value = close == std::string::npos ? text.substr(std::min(raw + 1, text.size()))
                                               : work.substr(raw + 1, close - raw - 1);
        } else {
            size_t end = raw;
            while (!EndsUrlValue(work[end]))
                ++end;
            value = work.substr(raw, end - raw);
        }
        return true;
    }
}

bool CUrlParser::ParseYesNo(const std::string& word, int& flag)
{
    // The minimum of 1 keeps an empty word from counting as yes. Longer words that begin with the
    // key, such as "Yesterday", do count.
    if (PrefixMatch("Yes", 1, word)) {
        flag = 1;
        return true;
    }
    if (PrefixMatch("No", 1, word)) {
        flag = 0;
        return true;
    }
    return false;
}

void CUrlParser::DecodeText(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // Only a literal '+' becomes a space; "%2B" decodes to a '+' that stays.
            c = ' ';
        } else if (const int escaped = EscapedByteAt(text, i); escaped >= 0) {
            c = static_cast<char>(escaped);
            // Skipping the two digits keeps decoded bytes from being read again: "%2541" becomes
            // "%41", not "A".
            i += 2;
        }
        if (c == '\0')
            break;
        out.push_back(c);
    }
    text = std::move(out);
}

std::string CUrlParser::DecodeEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (const int escaped = EscapedByteAt(text, i); escaped >= 0) {
            out.push_back(static_cast<char>(escaped));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}
