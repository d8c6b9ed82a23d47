/*
 * Turns script text into tokens in one pass, a physical line at a time. LexScript cuts the text at
 * newlines, then picks a branch by the next character: blank, comment, separator, quoted text or
 * word. ReadNumber then decides whether a word also counts as a number. An error is recorded with
 * its line number and drops that whole line, but lexing goes on with the next, so one call can
 * report errors from several lines.
 */
#include "platform/resources/ScriptLexer.h"

#include "platform/base/HexDigit.h"

#include <cctype>

namespace win::res {

namespace {

// The carriage return counts as blank, so a line ending in CR LF, which is cut at the LF, leaves
// no stray character in its last word.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}
bool EndsWord(char c)
{
    return IsBlank(c) || c == '"' || c == '|' || c == ',' || c == '#';
}

// Decimal with an optional "-", or 0x hexadecimal; anything else is not a number. Values are
// kept within 64 bits; range checks belong to the statements.
bool ReadNumber(const std::string& s, int64_t& out)
{
    size_t i = 0;
    bool negative = false;
    // A lone "-" keeps i at 0 and then fails the digit test, so it stays a word.
    if (s.size() > 1 && s[0] == '-') {
        negative = true;
        i = 1;
    }
    int64_t v = 0;
    if (s.size() > i + 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        // At most eight digits, so v stays within 0xFFFFFFFF and cannot overflow.
        if (s.size() - i - 2 > 8)
            return false;
        for (size_t k = i + 2; k < s.size(); ++k) {
            int h = win::HexDigitValue(s[k]);
            if (h < 0)
                return false;
            v = v * 16 + h;
        }
    } else {
        // Ten digits reach 9999999999 at most, well inside int64_t.
        if (s.size() == i || s.size() - i > 10)
            return false;
        for (size_t k = i; k < s.size(); ++k) {
            if (s[k] < '0' || s[k] > '9')
                return false;
            v = v * 10 + (s[k] - '0');
        }
    }
    out = negative ? -v : v;
    return true;
}

} // namespace

std::vector<ScriptLine> LexScript(std::string_view text, std::vector<ScriptLexError>& errors)
{
    std::vector<ScriptLine> lines;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view src = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        ScriptLine line;
        line.line = lineNumber;
        bool bad = false;
        size_t i = 0;
        while (i < src.size() && !bad) {
            char c = src[i];
            if (IsBlank(c)) {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '|' || c == ',') {
                ScriptToken t;
                t.kind = c == '|' ? ScriptToken::Kind::Bar : ScriptToken::Kind::Comma;
                t.text = std::string(1, c);
                line.tokens.push_back(t);
                ++i;
            } else if (c == '"') {
                ScriptToken t;
                t.kind = ScriptToken::Kind::Text;
                ++i;
                bool closed = false;
                while (i < src.size()) {
                    char d = src[i++];
                    if (d == '"') {
                        closed = true;
                        break;
                    }
                    if (d != '\\') {
                        t.text += d;
                        continue;
                    }
                    // A backslash as the last character leaves closed false, so it is reported as
                    // a missing quote.
                    if (i >= src.size())
                        break;
                    char e = src[i++];
                    switch (e) {
                    case '\\':
                    case '"':
                        t.text += e;
                        break;
                    case 'n':
                        t.text += '\n';
                        break;
                    case 't':
                        t.text += '\t';
                        break;
                    case 'r':
                        t.text += '\r';
                        break;
                    case 'x': {
                        int hi = i < src.size() ? win::HexDigitValue(src[i]) : -1;
                        int lo = i + 1 < src.size() ? win::HexDigitValue(src[i + 1]) : -1;
                        // For \x41 the digits are 4 and 1, so the byte is 4 * 16 + 1 = 65, the
                        // letter A. A digit past the end of the line reads as -1 and is refused
                        // here.
                        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
                            errors.push_back({lineNumber, "bad \\x escape (two hex digits, not 00)"});
                            bad = true;
                        } else {
                            t.text += char(hi * 16 + lo);
                            i += 2;
                        }
                        break;
                    }
                    default:
                        errors.push_back({lineNumber, std::string("unknown escape \\") + e});
                        bad = true;
                    }
                    // The breaks inside the switch leave only the switch, so this one ends the
                    // text loop after a bad escape.
                    if (bad)
                        break;
                }
                // Skipped when bad is already set, so a line gets one error at most.
                if (!bad && !closed) {
                    errors.push_back({lineNumber, "text has no closing quote"});
                    bad = true;
                }
                line.tokens.push_back(t);
            } else {
                ScriptToken t;
                size_t start = i;
                while (i < src.size() && !EndsWord(src[i]))
                    ++i;
                t.text = std::string(src.substr(start, i - start));
                // ReadNumber writes t.number only on success, so a plain word keeps 0.
                t.kind = ReadNumber(t.text, t.number) ? ScriptToken::Kind::Number : ScriptToken::Kind::Word;
                line.tokens.push_back(t);
            }
        }
        // Tokens gathered before an error are dropped too, so the result holds no half-read
        // statement.
        if (!bad && !line.tokens.empty())
            lines.push_back(std::move(line));
        if (end == text.size())
            break;
    }
    return lines;
}

} // namespace win::res
