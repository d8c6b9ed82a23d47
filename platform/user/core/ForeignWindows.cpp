/*
 * Publishes one process-wide hook table by pointer, with release and acquire ordering so that a
 * reader sees its contents; the table is not owned and must outlive its use.
 */
#include "platform/user/core/ForeignWindows.h"

#include <atomic>

namespace win::detail {
namespace {

std::atomic<const ForeignWindowHooks*> g_foreignHooks{nullptr};

} // namespace

void SetForeignWindowHooks(const ForeignWindowHooks* hooks)
{
    g_foreignHooks.store(hooks, std::memory_order_release);
}

const ForeignWindowHooks* ForeignHooks()
{
    return g_foreignHooks.load(std::memory_order_acquire);
}

const ForeignWindowHooks* ForeignHooksFor(HWND hwnd)
{
    // An untagged handle gets null even with hooks installed.
    if (!(reinterpret_cast<uintptr_t>(hwnd) & kForeignWindowTag))
        return nullptr;
    return ForeignHooks();
}

} // namespace win::detail
