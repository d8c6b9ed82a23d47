/*
 * Turns filter text into pattern lists and tests file names against such lists. ParseFilter cuts
 * the text into pairs and hands the second half of each to SplitPatterns; MatchesAny tries a name
 * on one pattern after another through MatchesPattern and Glob. Nothing is kept between calls.
 */
#include "platform/controls/FileDialogs.h"
#include "platform/base/StrCase.h"

#include <cctype>
#include <cstring>

namespace win::filedialog {
namespace {

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Glob match with backtracking over the last "*" only, which is enough for "*" and "?".
bool Glob(const char* n, const char* p)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p == '?' || (*p && ToLowerAscii(*p) == ToLowerAscii(*n))) {
            ++p;
            ++n;
        } else if (star) {
            // On a mismatch the last "*" takes one more character and the rest of the pattern
            // starts over. "a.b.c" against "*.c" fails at "b" after the first dot, then matches
            // from the second.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*')
        ++p;
    return *p == 0;
}

} // namespace

std::vector<std::string> SplitPatterns(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string p = Trim(text.substr(start, end - start));
        if (!p.empty())
            out.push_back(p);
        start = end + 1;
    }
    return out;
}

std::vector<Filter> ParseFilter(LPCSTR text)
{
    std::vector<Filter> out;
    if (!text)
        return out;
    while (*text) {
        std::string description = text;
        text += description.size() + 1;
        std::string patterns = text;
        // An empty pattern string is the closing NUL itself, so the pointer stays on it instead of
        // stepping past the end of the text.
        text += patterns.size() + (*text ? 1 : 0);
        Filter f{description, SplitPatterns(patterns)};
        if (!f.patterns.empty())
            out.push_back(std::move(f));
        if (patterns.empty())
            break; // the description was the last string
    }
    return out;
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    // Glob would demand a dot for "*.*"; this lets "Makefile" through.
    if (pattern == "*.*" || pattern == "*")
        return true;
    return Glob(name.c_str(), pattern.c_str());
}

bool MatchesAny(const std::string& name, const std::vector<std::string>& patterns)
{
    for (const auto& p : patterns)
        if (MatchesPattern(name, p))
            return true;
    return false;
}

bool HasWildcard(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

} // namespace win::filedialog
