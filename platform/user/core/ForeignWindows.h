#pragma once
// The installed hooks for windows of other programs (WinUser.h, detail::ForeignWindowHooks).

#include "platform/user/core/WinUser.h"

namespace win::detail {

// The hooks when some are installed; null otherwise.
const ForeignWindowHooks* ForeignHooks();
// The hooks when hwnd names a window of another program and hooks are installed.
const ForeignWindowHooks* ForeignHooksFor(HWND hwnd);

} // namespace win::detail
