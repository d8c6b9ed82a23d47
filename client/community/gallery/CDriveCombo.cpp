/*
 * Subclasses a dialog's combo box and paints its rows here, each a root folder's picture and path.
 * TakeControl has to succeed first, because the other methods talk to the control through its
 * window. Fill stores the paths as the control's own strings, and both Selected and
 * ReflectDrawItem read them back from there, so the class keeps no second list. What is drawn may
 * be a shortened path, while Selected returns the full one.
 */
#include "client/community/gallery/CDriveCombo.h"

#include "client/community/gallery/GalleryPaths.h"
#include "platform/controls/Controls.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

constexpr int kPictureLeft = 2, kTextLeft = 30;

} // namespace

bool CDriveCombo::TakeControl(win::CWnd& dialog, int controlId)
{
    win::HWND control = win::GetDlgItem(dialog.m_hWnd, controlId);
    if (!control || !SubclassWindow(control))
        return false;
    // Index 0 sets the height of the rows in the dropped list and index -1 that of the closed box,
    // which Windows keeps apart; with one call missing, the two would differ.
    SendMessage(win::CB_SETITEMHEIGHT, 0, kItemHeight);
    SendMessage(win::CB_SETITEMHEIGHT, win::WPARAM(-1), kItemHeight);
    return true;
}

// A selected root that is not among the roots leaves the box without a selection, since the reset
// drops the old one. When a root is listed twice, the later copy ends up selected.
void CDriveCombo::Fill(const std::vector<std::string>& roots, const std::string& selected)
{
    SendMessage(win::CB_RESETCONTENT);
    for (const std::string& root : roots) {
        const auto index = SendMessage(win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(root.c_str()));
        if (root == selected)
            SendMessage(win::CB_SETCURSEL, win::WPARAM(index));
    }
}

std::string CDriveCombo::Selected() const
{
    const auto index = int(win::SendMessage(m_hWnd, win::CB_GETCURSEL, 0, 0));
    if (index < 0)
        return {};
    const auto length = int(win::SendMessage(m_hWnd, win::CB_GETLBTEXTLEN, win::WPARAM(index), 0));
    // The length leaves out the closing null that CB_GETLBTEXT also writes; it lands on the
    // string's own terminator. A failed length query is negative and counts as 0.
    std::string text(size_t(length > 0 ? length : 0), '\0');
    win::SendMessage(m_hWnd, win::CB_GETLBTEXT, win::WPARAM(index),
                     reinterpret_cast<win::LPARAM>(text.data()));
    return text;
}

win::BOOL CDriveCombo::ReflectDrawItem(win::DRAWITEMSTRUCT* item)
{
    // An item number of -1 means there is no row to draw, as in an empty box, so no text may be
    // asked for.
    if (int(item->itemID) < 0)
        return TRUE;
    const bool selected = (item->itemState & win::ODS_SELECTED) != 0;
    const win::RECT& r = item->rcItem;
    win::HBRUSH back = win::GetSysColorBrush(selected ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW);
    win::FillRect(item->hDC, &r, back);
    m_roots.Draw(item->hDC, IconStrip::kFixedRootFrame, r.left + kPictureLeft,
                 r.top + (r.bottom - r.top - IconStrip::kSide) / 2);
    const auto length = int(win::SendMessage(m_hWnd, win::CB_GETLBTEXTLEN, item->itemID, 0));
    std::string text(size_t(length > 0 ? length : 0), '\0');
    win::SendMessage(m_hWnd, win::CB_GETLBTEXT, item->itemID, reinterpret_cast<win::LPARAM>(text.data()));
    // A long root (a deep home folder) keeps its last folders, as the folder text does.
    const int room = int(r.right - r.left) - kTextLeft;
    // The width is measured with the same blank on each side that is drawn later, so a text that
    // passes the test also fits the row. A row 200 pixels wide leaves 200 - 30 = 170 for it.
    text = " " + ShortenPath(text, [&](const std::string& shown) {
        const std::string padded = " " + shown + " ";
        win::SIZE size{};
        win::GetTextExtentPoint32(item->hDC, padded.c_str(), int(padded.size()), &size);
        return size.cx <= room;
    }) + " ";
    win::SetBkColor(item->hDC, win::GetSysColor(selected ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
    win::SetTextColor(item->hDC,
                      win::GetSysColor(selected ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_WINDOWTEXT));
    win::RECT textRect{r.left + kTextLeft, r.top, r.right, r.bottom};
    // DT_NOPREFIX keeps an "&" in a folder name from turning into an underline. The end ellipsis
    // covers a last folder that is still too wide when ShortenPath has nothing left to cut.
    win::DrawText(item->hDC, text.c_str(), int(text.size()), &textRect,
                  win::DT_LEFT | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOPREFIX | win::DT_END_ELLIPSIS);
    return TRUE;
}
