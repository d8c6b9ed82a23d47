/*
 * Keeps the last error code per thread, so threads never overwrite each other's.
 */
#include "platform/base/WinTypes.h"

namespace win {

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD code)
{
    t_lastError = code;
}

} // namespace win
