#pragma once
// Bounds that keep hostile input from growing the place tree without end.

#include <cstdint>

// Nested group records and element descriptions are read this deep at most.
constexpr uint32_t kZxMaxRecordDepth = 32;
// No change may put an element deeper than this below the place (the place is level 0, its
// containers level 1): walks over the tree recurse, and the stack must hold them.
constexpr uint32_t kZxMaxTreeDepth = 64;
