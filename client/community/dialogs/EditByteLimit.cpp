#include "client/community/dialogs/EditByteLimit.h"

#include "client/core/settings/Utf8Cut.h"
#include "platform/controls/Controls.h"
#include "platform/user/core/WinUser.h"

#include <string>

void KeepEditWithin(win::HWND edit, size_t maxBytes)
{
    if (!edit)
        return;
    std::string text(size_t(win::GetWindowTextLength(edit)) + 1, '\0');
    text.resize(size_t(win::GetWindowText(edit, text.data(), int(text.size()))));
    if (text.size() <= maxBytes)
        return;
    const std::string kept(CutUtf8(text, maxBytes));
    // Writing back notifies the change again; the text is within the limit by then.
    win::SetWindowText(edit, kept.c_str());
    const int end = int(kept.size());
    win::SendMessage(edit, win::EM_SETSEL, win::WPARAM(end), win::LPARAM(end));
}
