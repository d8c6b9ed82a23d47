#include "platform/base/StrCase.h"

#include <cstring>

namespace win {

char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char ToUpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

namespace {

// Letters fold to lower case before comparing, so "_" sorts before "a" and "A" alike.
int CompareFolded(char a, char b)
{
    return int(static_cast<unsigned char>(ToLowerAscii(a))) -
           int(static_cast<unsigned char>(ToLowerAscii(b)));
}

} // namespace

// Both walk plain pointers and fold only bytes that differ: INI lookups compare names a hundred
// times per settings load, also in the unoptimised fuzz build.
int CompareNoCase(std::string_view a, std::string_view b)
{
    const char* pa = a.data();
    const char* pb = b.data();
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        if (const int d = CompareFolded(pa[i], pb[i]))
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    const char* pa = a.data();
    const char* pb = b.data();
    // Names are mostly spelt alike: one memcmp settles those.
    if (n == 0 || std::memcmp(pa, pb, n) == 0)
        return true;
    for (size_t i = 0; i < n; ++i)
        if (pa[i] != pb[i] && ToLowerAscii(pa[i]) != ToLowerAscii(pb[i]))
            return false;
    return true;
}

int lstrcmpi(const char* a, const char* b)
{
    // A null string sorts before every other one, the empty string included.
    if (!a || !b)
        return a == b ? 0 : a ? 1 : -1;
    return CompareNoCase(a, b);
}

int strnicmp(const char* a, const char* b, size_t n)
{
    if (n == 0)
        return 0;
    if (!a || !b)
        return a == b ? 0 : a ? 1 : -1;
    for (size_t i = 0; i < n; ++i) {
        if (const int d = CompareFolded(a[i], b[i]))
            return d;
        if (a[i] == '\0')
            return 0;
    }
    return 0;
}

} // namespace win
