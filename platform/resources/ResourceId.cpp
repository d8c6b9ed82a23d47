/*
 * Builds a resource id from the forms a caller may pass: a small number cast to a pointer, "#123",
 * or a plain name.
 */
#include "platform/resources/Resources.h"

namespace win {

namespace {

// "#123" names the number 123, as on the platform; anything else is a name.
bool ParseHashNumber(std::string_view text, WORD& out)
{
    // Six characters suffice for "#65535". "#65536" and "#0" fail the range test below and stay
    // names.
    if (text.size() < 2 || text.size() > 6 || text[0] != '#')
        return false;
    unsigned v = 0;
    for (char c : text.substr(1)) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + unsigned(c - '0');
    }
    if (v == 0 || v > 0xFFFF)
        return false;
    out = WORD(v);
    return true;
}

} // namespace

ResourceId::ResourceId(const char* text)
{
    if (text == nullptr)
        return;
    // Must come before the text is read, since such a pointer is a number and not an address.
    if (IS_INTRESOURCE(text)) {
        m_number = WORD(reinterpret_cast<uintptr_t>(text));
        return;
    }
    *this = ResourceId(std::string_view(text));
}

ResourceId::ResourceId(std::string_view name)
{
    if (!ParseHashNumber(name, m_number))
        m_name = name;
}

} // namespace win
