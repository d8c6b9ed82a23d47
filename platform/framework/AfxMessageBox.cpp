/*
 * Finds message strings by id, fills their numbered places and shows them in message boxes. The id
 * form of AfxMessageBox loads its text through AfxFrameworkString and passes it to the text form,
 * which picks the owner window and the caption.
 */
#include "platform/framework/AfxMessageBox.h"

#include "platform/controls/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/Resources.h"

namespace win {

std::string AfxFrameworkString(UINT nID)
{
    std::string text;
    if (AfxLoadString(nID, text))
        return text;
    if (auto own = LoadStringView(::win::GetModuleHandle(nullptr), nID))
        return std::string(*own);
    return {};
}

std::string AfxFormatString(UINT nIDS, std::initializer_list<std::string> args)
{
    std::string format = AfxFrameworkString(nIDS);
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // One digit is read, so %12 is the second place of nothing but the first argument followed
        // by a 2. A percent sign at the very end fails the length test and is copied.
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            size_t n = size_t(format[i + 1] - '1');
            if (n < args.size()) {
                // The argument goes straight to the output and is not scanned again, so a %1
                // inside it stays as text.
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string AfxFormatString1(UINT nIDS, const std::string& arg1)
{
    return AfxFormatString(nIDS, {arg1});
}

std::string AfxFormatString2(UINT nIDS, const std::string& arg1, const std::string& arg2)
{
    return AfxFormatString(nIDS, {arg1, arg2});
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT)
{
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->m_hWnd : nullptr;
    // A box over a dialog belongs to the dialog the user is looking at.
    if (HWND active = ::win::GetActiveWindow(); active && ::win::IsWindowEnabled(active))
        owner = active;
    return ::win::MessageBox(owner, lpszText ? lpszText : "", AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    std::string text = AfxFrameworkString(nIDPrompt);
    // UINT(-1) means that no help id was given, and the prompt's own id stands in for it.
    return AfxMessageBox(text.c_str(), nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp);
}

} // namespace win
