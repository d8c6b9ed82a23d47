/*
 * Allocation over malloc with a hook that can refuse a size: tmblAlloc retries through the
 * runtime's handler until it has a block or ends the process, while tmblTryAlloc asks once.
 */
#include "lib/tmbl/TmblAlloc.h"

#include "lib/tmbl/TmblError.h"

#include <cstdlib>
#include <new>

namespace {

std::function<bool(uint32_t)>& refusalHook()
{
    static std::function<bool(uint32_t)> hook;
    return hook;
}

void* heapAlloc(uint32_t size)
{
    if (refusalHook() && refusalHook()(size))
        return nullptr;
    // malloc(0) may return null, which tmblAlloc would take for a refusal.
    return std::malloc(size ? size : 1);
}

} // namespace

void* tmblAlloc(uint32_t size)
{
    for (;;) {
        if (void* block = heapAlloc(size))
            return block;
        // Give the runtime's handler its chance to free memory, as operator new does.
        std::new_handler handler = std::get_new_handler();
        // A refusal by the hook skips the handler, since freed memory need not change its answer
        // and the loop might not end.
        if (!handler || (refusalHook() && refusalHook()(size)))
            tmblOutOfMemory();
        handler();
    }
}

void tmblFree(void* block)
{
    std::free(block);
}

void* tmblTryAlloc(uint32_t size)
{
    return heapAlloc(size);
}

void tmblSetHeapRefusalHook(std::function<bool(uint32_t size)> hook)
{
    refusalHook() = std::move(hook);
}
