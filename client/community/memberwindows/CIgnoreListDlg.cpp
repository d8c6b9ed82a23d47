/*
 * Lets the member edit the ignore list in a list box and touches the list itself only on OK.
 * OnInitDialog fills the box, the three buttons change its rows alone, and OnOK reads them back
 * through BoxItems for Replace. Cancel therefore has nothing to undo.
 */
#include "client/community/memberwindows/CIgnoreListDlg.h"

#include "platform/base/StrCase.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/MessageMap.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>

CIgnoreListDlg::CIgnoreListDlg(CIgnoreList& list, IIgnoreSite& site, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_list(list), m_site(site)
{
}

const win::MessageMap* CIgnoreListDlg::GetMessageMap() const
{
    // Built on the first call and shared by all dialogs of this class; commands not listed here go
    // on to the base's map.
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kAdd, &CIgnoreListDlg::OnAdd),
                                         win::MapCommand(kRemove, &CIgnoreListDlg::OnRemove),
                                         win::MapCommand(kRemoveAll, &CIgnoreListDlg::OnRemoveAll),
                                     });
    return &map;
}

win::BOOL CIgnoreListDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    const win::HWND box = win::GetDlgItem(m_hWnd, kList);
    for (const std::string& name : m_list.GetNames())
        win::SendMessage(box, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(name.c_str()));
    return TRUE;
}

std::vector<std::string> CIgnoreListDlg::BoxItems(win::HWND dialog)
{
    const win::HWND box = win::GetDlgItem(dialog, kList);
    std::vector<std::string> items;
    const int count = int(win::SendMessage(box, win::LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the closing NUL that LB_GETTEXT writes, hence one byte more:
        // "Anna" needs 5, and the resize below takes it back to 4.
        std::string text(size_t(win::SendMessage(box, win::LB_GETTEXTLEN, win::WPARAM(i), 0)) + 1, '\0');
        win::SendMessage(box, win::LB_GETTEXT, win::WPARAM(i), reinterpret_cast<win::LPARAM>(text.data()));
        text.resize(text.size() - 1);
        items.push_back(std::move(text));
    }
    return items;
}

void CIgnoreListDlg::OnAdd()
{
    // The single-line edit keeps nothing after a line break, so a pasted name brings none.
    const std::string name = GetDlgItemText(kNameEdit);
    if (name.empty())
        return;
    const std::vector<std::string> items = BoxItems(m_hWnd);
    // The comparison folds letters as the list does, so "anna" is refused beside "Anna". A refused
    // name stays in the edit, which is cleared only after an addition.
    if (std::any_of(items.rbegin(), items.rend(),
                    [&name](const std::string& item) { return win::EqualsNoCase(item, name); }))
        return;
    win::SendMessage(win::GetDlgItem(m_hWnd, kList), win::LB_ADDSTRING, 0,
                     reinterpret_cast<win::LPARAM>(name.c_str()));
    SetDlgItemText(kNameEdit, "");
}

void CIgnoreListDlg::OnRemove()
{
    const win::HWND box = win::GetDlgItem(m_hWnd, kList);
    const win::LRESULT selected = win::SendMessage(box, win::LB_GETCURSEL, 0, 0);
    // Without a selection LB_GETCURSEL returns LB_ERR, which is negative, and nothing is removed.
    if (selected >= 0)
        win::SendMessage(box, win::LB_DELETESTRING, win::WPARAM(selected), 0);
}

void CIgnoreListDlg::OnRemoveAll()
{
    const win::HWND box = win::GetDlgItem(m_hWnd, kList);
    // Runs from the last row to the first because each deletion moves the later rows up: with
    // three rows i is 2, 1, 0 and always names an existing row.
    for (int i = int(win::SendMessage(box, win::LB_GETCOUNT, 0, 0)) - 1; i >= 0; --i)
        win::SendMessage(box, win::LB_DELETESTRING, win::WPARAM(i), 0);
}

void CIgnoreListDlg::OnOK()
{
    // The order matters: the list is replaced and saved first so that the redraw sees the new
    // names, and the base ends the dialog last, after the box has been read.
    m_list.Replace(BoxItems(m_hWnd));
    m_site.RedrawPeople();
    win::CDialog::OnOK();
}
