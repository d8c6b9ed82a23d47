/*
 * Runs the visibility dialog and the small name prompt it opens. Show creates the dialog on the
 * heap, OnInitDialog registers it in g_open, and PostNcDestroy unregisters and frees it, so one
 * instance at most is reachable from the drop functions below. The mode picks which of two list
 * boxes is visible, and ShownList and ShownCopy must agree on that choice, because an edit goes to
 * the box and to its CNameList copy together. OK hands the mode and both copies to the manager,
 * while Cancel drops them with the object.
 */
#include "buddylist/dialogs/CWhoCanSeeMeDlg.h"

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/dialogs/CEditNameDlgs.h"
#include "buddylist/dialogs/ListNameRules.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"

namespace {

// Set in OnInitDialog and cleared in PostNcDestroy, so it is non-null just while a dialog object
// with a window exists. The object owns itself; this pointer does not.
CWhoCanSeeMeDlg* g_open = nullptr;

// The index in this table is the mode. The control ids have a gap (1000, 1001, 1004), so a mode
// cannot be had by subtracting the first id.
constexpr int kVisibilityRadios[] = {CWhoCanSeeMeDlg::kEverybody, CWhoCanSeeMeDlg::kOnlyList,
                                     CWhoCanSeeMeDlg::kAllButList};

// A name the box holds: its case-insensitive search finds an item of the same length.
bool Holds(const win::CWnd& dialog, int list, const std::string& name)
{
    // The start index -1 makes the search cover the whole box from its first item.
    return dialog.SendDlgItemMessage(list, win::LB_FINDSTRINGEXACT, win::WPARAM(-1),
                                     reinterpret_cast<win::LPARAM>(name.c_str())) != win::LB_ERR;
}

std::string ItemText(const win::CWnd& dialog, int list, win::LRESULT index)
{
    const auto length = dialog.SendDlgItemMessage(list, win::LB_GETTEXTLEN, win::WPARAM(index));
    if (length < 0)
        return {};
    // LB_GETTEXT also writes a terminating null that LB_GETTEXTLEN does not count: for "teo" the
    // length is 3, the buffer takes 4 bytes and is cut back to 3 below.
    std::string text(size_t(length) + 1, '\0');
    dialog.SendDlgItemMessage(list, win::LB_GETTEXT, win::WPARAM(index),
                              reinterpret_cast<win::LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

} // namespace

// ---- Add person ----

CAddPersonNameDlg::CAddPersonNameDlg(win::CWnd* parent) : win::CDialog(kTemplate, parent) {}

win::BOOL CAddPersonNameDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SendDlgItemMessage(kName, win::EM_LIMITTEXT, kNameLimit);
    if (win::CWnd* name = GetDlgItem(kName))
        name->SetFocus();
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // control.
    return FALSE;
}

void CAddPersonNameDlg::OnOK()
{
    // A name of blanks alone trims to empty and keeps the prompt open. The name is not normalised
    // here; AddName does that.
    const std::string name = TrimName(GetDlgItemText(kName));
    if (name.empty()) {
        ShowListEditBox(m_hWnd, kesto::IDS_ENTER_MEMBER);
        return;
    }
    m_name = name;
    EndDialog(win::IDOK);
}

// ---- Who Can See Me ----

CWhoCanSeeMeDlg::CWhoCanSeeMeDlg(CBuddyManager& manager, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_manager(manager), m_mode(manager.GetMode())
{
}

CWhoCanSeeMeDlg* CWhoCanSeeMeDlg::Current()
{
    return g_open;
}

CWhoCanSeeMeDlg* CWhoCanSeeMeDlg::Show(CBuddyManager& manager, win::CWnd* parent)
{
    if (!g_open) {
        // Create runs OnInitDialog before it returns, which is why g_open can be used right after
        // this block.
        auto* dialog = new CWhoCanSeeMeDlg(manager, parent);
        // A dialog whose window could not be made was never registered: it is freed here.
        if (!dialog->Create(kTemplate, parent)) {
            delete dialog;
            return nullptr;
        }
    }
    g_open->ShowWindow(win::SW_SHOW);
    g_open->BringWindowToTop();
    g_open->SetForegroundWindow();
    return g_open;
}

win::BOOL CWhoCanSeeMeDlg::OnInitDialog()
{
    g_open = this;
    win::CDialog::OnInitDialog();
    m_allowed.Assign(m_manager.GetAllowed());
    m_notAllowed.Assign(m_manager.GetNotAllowed());
    for (auto [list, copy] :
         {std::pair{kAllowedList, &m_allowed}, std::pair{kNotAllowedList, &m_notAllowed}}) {
        SendDlgItemMessage(list, win::LB_RESETCONTENT);
        std::string name;
        // MoveNext advances before the next read, so the first entry has to be checked on its own:
        // an empty list fails GetCurrent and the loop is skipped.
        copy->Reset();
        if (copy->GetCurrent(name)) {
            do {
                copy->GetCurrent(name);
                if (!Holds(*this, list, name))
                    SendDlgItemMessage(list, win::LB_ADDSTRING, 0,
                                       reinterpret_cast<win::LPARAM>(name.c_str()));
            } while (copy->MoveNext());
        }
    }
    // The mode indexes the radio table and chooses the list, so a stored value outside 0 to 2
    // falls back to 0, everybody.
    if (m_mode < 0 || m_mode > 2)
        m_mode = 0;
    for (int mode = 0; mode < 3; ++mode)
        CheckDlgButton(kVisibilityRadios[mode], mode == m_mode ? win::BST_CHECKED : win::BST_UNCHECKED);
    ShowMode();
    return TRUE;
}

// Brings the controls in line with m_mode: one of the three boxes is visible, Add works in modes 1
// and 2, and Remove needs an item in the visible box. The first item is selected so that Remove
// has a target at once.
void CWhoCanSeeMeDlg::ShowMode()
{
    const int shown = m_mode == 0 ? kEmptyBox : ShownList();
    for (int id : {kAllowedList, kNotAllowedList, kEmptyBox})
        if (win::CWnd* control = GetDlgItem(id))
            control->ShowWindow(id == shown ? win::SW_SHOW : win::SW_HIDE);
    bool canRemove = false;
    if (m_mode != 0 && SendDlgItemMessage(shown, win::LB_GETCOUNT) > 0) {
        SendDlgItemMessage(shown, win::LB_SETCURSEL, 0);
        canRemove = true;
    }
    if (win::CWnd* add = GetDlgItem(kAdd))
        add->EnableWindow(m_mode != 0);
    if (win::CWnd* remove = GetDlgItem(kRemove))
        remove->EnableWindow(canRemove);
}

win::BOOL CWhoCanSeeMeDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::HIWORD(wParam) == win::BN_CLICKED) {
        const int id = win::LOWORD(wParam);
        for (int mode = 0; mode < 3; ++mode) {
            if (id == kVisibilityRadios[mode]) {
                m_mode = mode;
                ShowMode();
                return TRUE;
            }
        }
        if (id == kAdd) {
            CAddPersonNameDlg ask(this);
            if (ask.DoModal() == win::IDOK)
                AddName(ask.Name());
            return TRUE;
        }
        if (id == kRemove) {
            Remove();
            return TRUE;
        }
    }
    return win::CDialog::OnCommand(wParam, lParam);
}

void CWhoCanSeeMeDlg::AddName(const std::string& memberName)
{
    if (m_mode == 0)
        return;
    // Normalising comes before the duplicate test, so "Teo" and "t e o" both count as "teo".
    const std::string name = ZxMemberKey::normalised(memberName);
    const int list = ShownList();
    if (name.empty() || Holds(*this, list, name))
        return;
    ShownCopy().Append(name, 0);
    // The box answers the index the name landed at, which in a sorted box need not be the end, and
    // that index is selected.
    const auto index =
        SendDlgItemMessage(list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(name.c_str()));
    SendDlgItemMessage(list, win::LB_SETCURSEL, win::WPARAM(index));
    if (win::CWnd* remove = GetDlgItem(kRemove))
        remove->EnableWindow(TRUE);
}

void CWhoCanSeeMeDlg::Remove()
{
    const int list = ShownList();
    const auto selected = SendDlgItemMessage(list, win::LB_GETCURSEL);
    if (selected < 0)
        return;
    // The copy is updated first, because the name is read from the item that the next line
    // deletes.
    ShownCopy().Remove(ItemText(*this, list, selected), 0);
    SendDlgItemMessage(list, win::LB_DELETESTRING, win::WPARAM(selected));
    const bool left = SendDlgItemMessage(list, win::LB_GETCOUNT) > 0;
    // The selection moves to the item above: removing index 3 selects 2, and removing index 0
    // selects the new index 0.
    if (left)
        SendDlgItemMessage(list, win::LB_SETCURSEL, win::WPARAM(selected > 0 ? selected - 1 : 0));
    if (win::CWnd* remove = GetDlgItem(kRemove))
        remove->EnableWindow(left);
}

void CWhoCanSeeMeDlg::OnOK()
{
    // Modes 1 and 2 need at least one name in their list. The other list is not checked, though it
    // is handed over too.
    if (m_mode != 0 && SendDlgItemMessage(ShownList(), win::LB_GETCOUNT) <= 0) {
        ShowListEditBox(m_hWnd, kesto::IDS_ADD_PEOPLE_TO_LIST);
        return;
    }
    m_manager.SetVisibility(m_mode, m_allowed, m_notAllowed);
    // A modeless dialog closes by destroying its window, not by EndDialog. This leads to
    // PostNcDestroy, which deletes the object, so no member may be used after this line.
    DestroyWindow();
}

void CWhoCanSeeMeDlg::OnCancel()
{
    DestroyWindow();
}

// The last call the window makes on its object, and so the place to free it. g_open is cleared
// first, so that a later drop or Show does not reach a deleted dialog.
void CWhoCanSeeMeDlg::PostNcDestroy()
{
    if (g_open == this)
        g_open = nullptr;
    delete this;
}

bool HitTestWhoCanSeeMe(int screenX, int screenY)
{
    if (!g_open || !g_open->IsWindowVisible())
        return false;
    win::CRect rect;
    g_open->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, so the point is compared without conversion.
    return rect.PtInRect(win::POINT{screenX, screenY});
}

// True means that a dialog was open to take the drop, not that the list grew: AddName ignores a
// duplicate, and everything in mode 0.
bool DropOnWhoCanSeeMe(const std::string& memberName)
{
    if (!g_open)
        return false;
    g_open->AddName(memberName);
    return true;
}
