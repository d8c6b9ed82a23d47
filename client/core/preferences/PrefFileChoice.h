#pragma once
// The open-file dialog of the preference pages' Browse buttons. Their filters are written with
// "|" between the parts and "||" at the end; the read-only box is hidden, or shown and checked.

#include "platform/base/WinTypes.h"

#include <string>

namespace win {
class CWnd;
}

enum class ReadOnlyBox
{
    Hidden,
    ShownChecked,
};

// The full path of the file the user picked goes into member and into the page's edit editId;
// false when the dialog was cancelled (both are left alone).
bool ChooseFileIntoEdit(win::CWnd& page, win::HWND owner, const char* barFilter, ReadOnlyBox readOnly,
                        std::string& member, int editId);
