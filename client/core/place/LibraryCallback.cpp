#include "client/core/place/LibraryCallback.h"

namespace {

// Everything of the library runs on the UI thread; callbacks can nest (an event raised while
// another is handled).
thread_local int g_callbackDepth = 0;

} // namespace

LibraryCallbackScope::LibraryCallbackScope()
{
    ++g_callbackDepth;
}

LibraryCallbackScope::~LibraryCallbackScope()
{
    --g_callbackDepth;
}

bool InLibraryCallback()
{
    return g_callbackDepth > 0;
}
