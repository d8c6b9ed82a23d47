#pragma once
// Stores a text attribute on an element's record, as a server record would bring it.

#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxElementInfo.h"

#include <cstdint>
#include <string>

namespace roomtest {

inline void SetTextAttribute(ZxElement& element, uint16_t key, const std::string& text)
{
    ZxAttribute attribute;
    attribute.key = key;
    attribute.text = text;
    element.info()->storeAttribute(attribute);
}

} // namespace roomtest
