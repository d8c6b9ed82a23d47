#pragma once
// The wait of a cross-program send and of a synchronous DDE call: until the condition holds or
// the deadline (clock::NowMs) passes, the thread goes on handling the messages sent to it, the
// tasks of its port (DDE traffic of its instances) and its timers; its other posted messages
// wait. A WM_QUIT taken meanwhile is posted again at the end.

#include <cstdint>
#include <functional>

namespace win::ipc {

// Returns the condition's value at the end.
bool WaitDispatching(const std::function<bool()>& done, uint64_t deadline);

} // namespace win::ipc
