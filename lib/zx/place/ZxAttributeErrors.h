#pragma once
// Protocol errors of an element's attributes (module 4): removing an attribute the server names.

#include "lib/zx/ZxProtocolError.h"

#include <cstdint>

constexpr uint8_t kZxModuleAttribute = 4;

// Remove attribute (20): the key cannot be read.
constexpr ZxErrorPair kZxAttrErrKey{kZxModuleAttribute, 3};
// Remove attribute: the element has no attribute with that key.
constexpr ZxErrorPair kZxAttrErrNoSuchKey{kZxModuleAttribute, 4};
