/*
 * Looks up resource strings by id; through ResString, a missing string and an empty one look the
 * same.
 */
#include "buddylist/core/LoadResString.h"

#include "platform/resources/Resources.h"

int LoadResString(std::string& text, uint32_t id)
{
    const auto found = win::LoadStringView(nullptr, id);
    text = found ? std::string(*found) : std::string();
    return found ? 1 : 0;
}

std::string ResString(uint32_t id)
{
    std::string text;
    LoadResString(text, id);
    return text;
}
