#pragma once
// The library's allocator pair. tmblAlloc never returns null: when the heap refuses even after
// the runtime's out-of-memory handler had its say, the process ends through tmblOutOfMemory.

#include <cstdint>
#include <functional>

void* tmblAlloc(uint32_t size);
void tmblFree(void* block);

// A plain heap allocation that may fail (null): for the one place that treats a refusal as a
// transport error instead of ending the process (a large incoming frame).
void* tmblTryAlloc(uint32_t size);

// Test hook: when set and it answers true for a size, the heap is treated as refusing it.
void tmblSetHeapRefusalHook(std::function<bool(uint32_t size)> hook);
