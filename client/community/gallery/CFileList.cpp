/*
 * Shows a folder's pictures in an owner-drawn list box whose item data are pointers to
 * GalleryPicture objects. Fill scans the folder and hands each picture to the box, which then
 * comes back to CompareItem to place it, ReflectDrawItem to paint it and DeleteItem to free it.
 * The cell size has to be set before TakeControl, which derives the row height from it, and the
 * folder and columns before Fill. The choice is kept as a copy of the file name, so it does not
 * depend on an item staying alive.
 */
#include "client/community/gallery/CFileList.h"

#include "client/community/gallery/GalleryPaths.h"

#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"
#include "platform/base/StrCase.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

#include <algorithm>

namespace {

// The edition's colour of a chosen cell's frame.
constexpr uint32_t kChosenFrameColour = 7;

// The brush is made for this one call and has to be deleted again, or every repaint would use up
// another GDI handle.
void Frame(win::HDC dc, const win::RECT& r, win::COLORREF colour)
{
    win::HBRUSH brush = win::CreateSolidBrush(colour);
    win::FrameRect(dc, &r, brush);
    win::DeleteObject(brush);
}

} // namespace

// One missing size discards the other as well: 100 by 0 gives the default 48 by 64, not 100 by 64.
void CFileList::SetCellSize(int width, int height)
{
    const bool given = width > 0 && height > 0;
    m_rules.cellWidth = given ? width : GalleryScanRules{}.cellWidth;
    m_rules.cellHeight = given ? height : GalleryScanRules{}.cellHeight;
}

bool CFileList::TakeControl(win::CWnd& dialog, int controlId)
{
    win::HWND control = win::GetDlgItem(dialog.m_hWnd, controlId);
    if (!control || !SubclassWindow(control))
        return false;
    // With the default cell this is 64 + 4 = 68 pixels. It is worked out once, so a later
    // SetCellSize changes the scan rules but not the rows.
    SendMessage(win::LB_SETITEMHEIGHT, 0, win::MAKELPARAM(win::WORD(m_rules.cellHeight + kCellMargin), 0));
    return true;
}

GalleryPicture* CFileList::ItemAt(int index) const
{
    const auto data = SendMessage(win::LB_GETITEMDATA, win::WPARAM(index));
    return data == win::LB_ERR ? nullptr : reinterpret_cast<GalleryPicture*>(data);
}

std::string CFileList::ChosenShownName() const
{
    return LowerName(m_chosen);
}

// The scan ends before the box is emptied, so the old items stay until the new ones are ready.
// Emptying the box frees them through DeleteItem, which relies on the owner passing WM_DELETEITEM
// on.
void CFileList::Fill()
{
    std::vector<std::unique_ptr<GalleryPicture>> kept = ScanGalleryFolder(m_folder, m_rules, *m_files);
    m_chosen.clear();
    SendMessage(win::LB_RESETCONTENT);
    win::RECT client{};
    GetClientRect(&client);
    // A client width of 210 with 2 columns gives columns of 105. The inner max prevents a division
    // by zero, the outer one a column of no width.
    SendMessage(win::LB_SETCOLUMNWIDTH, win::WPARAM(std::max(1, int(client.right) / std::max(1, m_columns))));
    for (auto& item : kept) {
        // The list box owns the item from here on and frees it through DeleteItem.
        GalleryPicture* owned = item.release();
        // A negative result means that the box did not take the item, so it is freed here.
        if (SendMessage(win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(owned)) < 0)
            delete owned;
    }
    if (SendMessage(win::LB_GETCOUNT) > 0) {
        // LB_SETCURSEL sends no selection notice to the owner, so the choice has to be brought up
        // to date by hand. In an empty folder it stays cleared.
        SendMessage(win::LB_SETCURSEL, 0);
        ChooseSelected();
    }
}

void CFileList::ChooseSelected()
{
    const auto index = int(SendMessage(win::LB_GETCURSEL));
    const GalleryPicture* item = index >= 0 ? ItemAt(index) : nullptr;
    m_chosen = item ? item->name : std::string();
}

// With "a.gif" added and "b.gif" existing, comparing "b.gif" to "a.gif" is positive, which tells
// the box that the new item comes after the existing one.
int CFileList::CompareItem(const win::COMPAREITEMSTRUCT& item) const
{
    // The existing item against the new one: the names stand in descending order.
    const auto* added = reinterpret_cast<const GalleryPicture*>(item.itemData1);
    const auto* existing = reinterpret_cast<const GalleryPicture*>(item.itemData2);
    return win::CompareNoCase(existing->shownName, added->shownName);
}

void CFileList::DeleteItem(const win::DELETEITEMSTRUCT& item)
{
    delete reinterpret_cast<GalleryPicture*>(item.itemData);
}

win::BOOL CFileList::ReflectDrawItem(win::DRAWITEMSTRUCT* item)
{
    auto* picture = reinterpret_cast<GalleryPicture*>(item->itemData);
    if (int(item->itemID) < 0 || !picture)
        return TRUE;
    win::RECT r = item->rcItem;
    // Of a default row of 68 pixels the inset leaves 66, and the frame takes one more on each
    // side, so a picture 64 high fits exactly.
    win::InflateRect(&r, -1, -1);
    const bool selected = (item->itemState & win::ODS_SELECTED) != 0;
    win::FillRect(item->hDC, &r,
                  selected ? win::GetSysColorBrush(win::COLOR_WINDOW)
                           : static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    Frame(item->hDC, r, selected ? ::GetColor(kChosenFrameColour) : win::RGB(0, 0, 0));
    // The fill loaded every picture it kept.
    const int width = std::min(picture->picture.GetWidth(), int(r.right - r.left) - 2);
    const int height = std::min(picture->picture.GetHeight(), int(r.bottom - r.top) - 2);
    const int left = (r.left + r.right - width) / 2, top = (r.top + r.bottom - height) / 2;
    const win::RECT at{left, top, left + width, top + height};
    picture->picture.Draw(item->hDC, at);
    return TRUE;
}

void CFileList::OnRButtonDown(win::UINT nFlags, win::CPoint point)
{
    // Without Ctrl, or with no callback set, the click gets its normal handling.
    if ((nFlags & win::MK_CONTROL) && m_askDelete) {
        m_askDelete();
        return;
    }
    win::CWnd::OnRButtonDown(nFlags, point);
}
