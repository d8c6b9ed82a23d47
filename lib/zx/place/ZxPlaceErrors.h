#pragma once
// Refusals of the client place beyond the protocol's own table (module 7): operations that
// would take apart the place's own frame, build a cycle, or nest the tree without end.

#include <cstdint>

// Operation 1 for the place or one of its containers, or for a group that does not hold the
// local member.
constexpr uint8_t kZxErrNavigateStructure = 50;
// Operation 5 for the place or one of its containers.
constexpr uint8_t kZxErrRemoveStructure = 51;
// Operation 6 moving the place or one of its containers, or moving anything into the place itself.
constexpr uint8_t kZxErrMoveStructure = 52;
// Operation 6 moving an element into its own subtree.
constexpr uint8_t kZxErrMoveIntoItself = 53;
// Operations 4, 6 and 10 that would put an element deeper than kZxMaxTreeDepth.
constexpr uint8_t kZxErrTooDeep = 54;
