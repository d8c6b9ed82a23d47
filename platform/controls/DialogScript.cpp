// The script of modal dialogs: what a dialog shows once it is up, and the actions a script takes
// on it as a user would.

#include "platform/controls/DialogInternals.h"

#include "platform/base/StrCase.h"
#include "platform/controls/ControlSupport.h"

#include <mutex>

namespace win {
namespace {

// Held just for the assignment in SetDialogScript and the copy in RunScript, not while a script
// runs.
std::mutex g_scriptLock;
DialogScript g_script;

HWND FindControl(HWND dialog, int id)
{
    // GetDlgItem sees direct children only, so the walk below is what reaches controls inside
    // nested dialogs. A direct child wins over a nested control with the same id.
    if (HWND direct = GetDlgItem(dialog, id))
        return direct;
    for (HWND h : dialogs::Controls(dialog))
        if (GetDlgCtrlID(h) == id)
            return h;
    return nullptr;
}

bool IsButton(HWND hwnd)
{
    char name[16];
    GetClassName(hwnd, name, int(sizeof name));
    return EqualsNoCase(name, WC_BUTTON);
}

} // namespace

void SetDialogScript(DialogScript script)
{
    std::lock_guard lock(g_scriptLock);
    g_script = std::move(script);
}

DialogShown DescribeDialog(HWND dialog)
{
    DialogShown shown;
    // A window that is already gone gives an empty record: null handles and no items.
    if (!IsWindow(dialog))
        return shown;
    shown.dialog = dialog;
    shown.owner = GetWindow(dialog, GW_OWNER);
    shown.caption = controls::TextOf(dialog);
    for (HWND h : dialogs::Controls(dialog)) {
        DialogItemShown item;
        item.hwnd = h;
        item.id = GetDlgCtrlID(h);
        char name[64];
        GetClassName(h, name, int(sizeof name));
        item.className = name;
        item.text = controls::TextOf(h);
        item.style = DWORD(GetWindowLongPtr(h, GWL_STYLE));
        // The BM_ messages mean something to buttons only, so other classes are not asked.
        item.checked = IsButton(h) ? UINT(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
        item.enabled = IsWindowEnabled(h);
        item.visible = IsWindowVisible(h);
        shown.items.push_back(std::move(item));
    }
    return shown;
}

void dialogs::RunScript(HWND dialog)
{
    DialogScript script;
    {
        // A copy: the script may replace itself, or open another dialog that runs it again.
        std::lock_guard lock(g_scriptLock);
        script = g_script;
    }
    // Runs after the lock is released: std::mutex is not recursive, and a script that calls
    // SetDialogScript takes the same lock.
    if (script)
        script(DescribeDialog(dialog));
}

const DialogItemShown* DialogShown::find(int id) const
{
    for (const DialogItemShown& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

bool DialogShown::click(int id) const
{
    HWND h = FindControl(dialog, id);
    // A user could not press a disabled button, so the click is refused; check() makes no such
    // test.
    if (!h || !IsButton(h) || !IsWindowEnabled(h))
        return false;
    // The button's command is handled before SendMessage returns, so the dialog may already be
    // ending when the script continues.
    SendMessage(h, BM_CLICK, 0, 0);
    return true;
}

bool DialogShown::setText(int id, const std::string& text) const
{
    HWND h = FindControl(dialog, id);
    return h && SetWindowText(h, text.c_str());
}

bool DialogShown::check(int id, UINT state) const
{
    HWND h = FindControl(dialog, id);
    if (!h || !IsButton(h))
        return false;
    SendMessage(h, BM_SETCHECK, state, 0);
    return true;
}

void DialogShown::end(INT_PTR result) const
{
    EndDialog(dialog, result);
}

} // namespace win
