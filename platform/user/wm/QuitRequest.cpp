/*
 * Keeps one process-wide handler in an atomic pointer; raising a request loads it once, then calls
 * it on the raising thread.
 */
#include "platform/user/wm/QuitRequest.h"

#include <atomic>

namespace win::wm {
namespace {

std::atomic<QuitRequestHandler> g_quitRequestHandler{nullptr};

} // namespace

void SetQuitRequestHandler(QuitRequestHandler handler)
{
    g_quitRequestHandler.store(handler);
}

bool RaiseQuitRequest()
{
    QuitRequestHandler handler = g_quitRequestHandler.load();
    if (!handler)
        return false;
    handler();
    return true;
}

} // namespace win::wm
