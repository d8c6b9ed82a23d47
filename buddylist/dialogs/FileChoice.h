#pragma once
// kesto's file dialogs: a filter of "description\0pattern\0" pairs, the read-only box hidden and
// the overwrite prompt on.

#include "platform/controls/FileDialogs.h"

#include <string>

// The chosen full path, or false (path emptied) when the member cancelled. defaultExtension may
// be null.
bool AskFileName(win::HWND owner, bool open, const char* filter, const char* defaultExtension,
                 std::string& path);
