#include "client/core/preferences/PrefFileChoice.h"

#include "platform/controls/FileDialogs.h"
#include "platform/framework/CWnd.h"

#include <algorithm>
#include <array>

bool ChooseFileIntoEdit(win::CWnd& page, win::HWND owner, const char* barFilter, ReadOnlyBox readOnly,
                        std::string& member, int editId)
{
    // The dialog reads pairs ended by NULs and the list by a second NUL; c_str() adds that one.
    std::string filter = barFilter;
    std::replace(filter.begin(), filter.end(), '|', '\0');
    std::array<char, 1024> path{};
    win::OPENFILENAME ofn;
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = win::DWORD(path.size());
    ofn.Flags = readOnly == ReadOnlyBox::Hidden ? win::OFN_HIDEREADONLY : win::OFN_READONLY;
    if (!win::GetOpenFileName(&ofn))
        return false;
    member = path.data();
    page.SetDlgItemText(editId, member.c_str());
    return true;
}
