#pragma once
// Protocol errors of a group reading the children the server sends (module 6).

#include "lib/zx/ZxProtocolError.h"

#include <cstdint>

constexpr uint8_t kZxModuleGroup = 6;

// A child record that cannot be read, is of a kind no group holds, or that the group refuses.
constexpr ZxErrorPair kZxGroupErrChild{kZxModuleGroup, 1};
