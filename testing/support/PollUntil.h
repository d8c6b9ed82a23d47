#pragma once
// Waiting for what other programs change on their own time: the condition is looked at again
// every few milliseconds until it holds or the bound, stretched by the deadline factor
// (Deadline.h), passes.

#include "testing/support/Deadline.h"

#include <chrono>
#include <functional>
#include <thread>

namespace win::test {

// False when the bound passed first.
inline bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds bound,
                      std::chrono::milliseconds step = std::chrono::milliseconds(50))
{
    const auto deadline = DeadlineAfter(bound);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

} // namespace win::test
