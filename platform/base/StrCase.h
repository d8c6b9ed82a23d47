#pragma once
// ASCII case-insensitive comparison (bytes above 127 compare as they are), as the platform's
// lstrcmpi and _stricmp do for the texts the suite compares.

#include <cstddef>
#include <string_view>

namespace win {

int CompareNoCase(std::string_view a, std::string_view b); // <0, 0, >0
bool EqualsNoCase(std::string_view a, std::string_view b);
int lstrcmpi(const char* a, const char* b);
int strnicmp(const char* a, const char* b, size_t n);
char ToLowerAscii(char c);
char ToUpperAscii(char c);

struct LessNoCase
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

} // namespace win
