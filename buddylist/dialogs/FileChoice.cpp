/*
 * Wraps the system's open and save dialogs in one call that fills a single path.
 */
#include "buddylist/dialogs/FileChoice.h"

bool AskFileName(win::HWND owner, bool open, const char* filter, const char* defaultExtension,
                 std::string& path)
{
    // The empty first byte means that the dialog starts with no file name; the buffer then
    // receives the chosen path.
    char file[4096] = {};
    win::OPENFILENAME ofn;
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;
    const win::BOOL chosen = open ? win::GetOpenFileName(&ofn) : win::GetSaveFileName(&ofn);
    path = chosen ? std::string(file) : std::string();
    return chosen != FALSE;
}
