/*
 * Joins the list model to two windows: an outer one that draws the border and receives drops, and
 * the inner list window placed inside it. The model's RowsChanged and RowChanged hooks are
 * forwarded to the inner window, and do nothing while it has no handle, so rows may change before
 * Create. DrawItemText picks a row's colours and font from its item and node.
 */
#include "buddylist/list/CBuddyListView.h"

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/list/IBuddyListOwner.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/MessageMap.h"
#include "widgets/ListFont.h"
#include "widgets/StripLines.h"

#include <algorithm>

namespace {

constexpr int kNameCellHeight = 15;
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
// The inner list sits inside the two-pixel sunken border.
constexpr int kBorder = 2;

// A positive height asks for the cell height, a negative one would ask for the character height.
// The caller owns the font.
win::HFONT NameFont(int weight)
{
    return win::CreateFont(kNameCellHeight, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0,
                           win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
}

} // namespace

CBuddyListView::CBuddyListView(IBuddyListOwner& owner)
    : CBuddyListModel(owner), m_owner(owner), m_normalFont(NameFont(kNormalWeight)),
      m_boldFont(NameFont(kBoldWeight))
{
}

// The windows go first, so that no paint can still use the fonts when they are deleted.
CBuddyListView::~CBuddyListView()
{
    if (m_list.m_hWnd)
        m_list.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
    win::DeleteObject(m_normalFont);
    win::DeleteObject(m_boldFont);
}

bool CBuddyListView::Create(win::CWnd* parent, int placeholderId, int cursorId)
{
    const win::CRect place = TakePlaceholderRect(parent, placeholderId, win::CRect(0, 0, 100, 100));
    // The redraw styles repaint the whole window on a size change, as the border's right and
    // bottom lines move with it. A system colour used as a class brush needs one added to its
    // index.
    const win::LPCSTR windowClass = win::AfxRegisterWndClass(
        win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS, win::LoadCursor(nullptr, win::IDC_ARROW),
        reinterpret_cast<win::HBRUSH>(win::COLOR_BTNFACE + 1));
    if (!CreateEx(win::WS_EX_ACCEPTFILES, windowClass, "", win::WS_CHILD | win::WS_VISIBLE, place, parent,
                  win::UINT(placeholderId)))
        return false;
    if (!m_list.Create(this, cursorId))
        return false;
    win::DragAcceptText(m_hWnd, TRUE);
    win::CRect client;
    GetClientRect(&client);
    // OnSize skips the inner window while it has no handle, so the first layout is done by hand
    // once both exist.
    OnSize(0, client.Width(), client.Height());
    return true;
}

void CBuddyListView::OnSize(win::UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A window 3 pixels wide would give 3 - 4 = -1, which is raised to 0.
    if (m_list.m_hWnd)
        m_list.MoveWindow(kBorder, kBorder, std::max(cx - 2 * kBorder, 0), std::max(cy - 2 * kBorder, 0));
}

void CBuddyListView::OnPaint()
{
    win::CPaintDC dc(this);
    win::CRect c;
    GetClientRect(&c);
    StrokePolyline(dc, win::GetSysColor(win::COLOR_BTNSHADOW),
                   {{c.left, c.bottom - 1}, {c.left, c.top}, {c.right, c.top}});
    StrokePolyline(dc, win::RGB(0, 0, 0),
                   {{c.left + 1, c.bottom - 1}, {c.left + 1, c.top + 1}, {c.right - 1, c.top + 1}});
    // Drawn last, so white wins the corner pixels shared with the darker lines.
    StrokePolyline(dc, win::RGB(255, 255, 255),
                   {{c.right - 1, c.top}, {c.right - 1, c.bottom - 1}, {c.left - 1, c.bottom - 1}});
}

void CBuddyListView::OnDropFiles(win::HDROP hDropInfo)
{
    // The handle must be released even though the files are ignored.
    win::DragFinish(hDropInfo);
}

win::LRESULT CBuddyListView::OnDropText(win::WPARAM wParam, win::LPARAM)
{
    auto drop = reinterpret_cast<win::HDROP>(wParam);
    // With a null buffer the call returns the length without the terminator. The second call's
    // size counts it, and it lands on the string's own closing null. The text must be copied
    // before DragFinish frees the handle.
    std::string text(win::DragQueryFile(drop, 0, nullptr, 0), '\0');
    win::DragQueryFile(drop, 0, text.data(), win::UINT(text.size() + 1));
    win::DragFinish(drop);
    TextDropped(text);
    return 0;
}

const win::MessageMap* CBuddyListView::GetMessageMap() const
{
    static const win::MessageMap map(win::CWnd::GetMessageMap(),
                                     {win::MapMessage(win::WM_DROPTEXT, &CBuddyListView::OnDropText)});
    return &map;
}

void CBuddyListView::RowsChanged()
{
    if (m_list.m_hWnd)
        m_list.RowsChanged();
}

void CBuddyListView::RowChanged(int index)
{
    if (m_list.m_hWnd)
        m_list.RedrawRow(index);
}

bool CBuddyListView::IsShowAll() const
{
    return m_owner.IsShowAll();
}

void CBuddyListView::DrawItemText(win::HDC dc, const win::RECT& rect, const CTreeListItem& item)
{
    const CBuddyNode& node = *item.GetNode();
    const bool onlinePerson = node.GetType() != 1 && node.IsOnline();
    // Selection colours take precedence over the online colour, but not over the bold font chosen
    // below.
    if (item.IsCurrent() || item.IsMarked()) {
        win::SetBkColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHT));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
    } else {
        win::SetBkColor(dc, win::RGB(255, 255, 255));
        win::SetTextColor(dc, onlinePerson ? kOnlineText : win::RGB(0, 0, 0));
    }
    // When only online persons are listed, bold would tell nobody apart, so it depends on
    // IsShowAll.
    win::HGDIOBJ old = win::SelectObject(dc, onlinePerson && IsShowAll() ? m_boldFont : m_normalFont);
    win::RECT r = rect;
    const std::string& name = node.GetName();
    // DT_NOPREFIX keeps an ampersand in a name from turning into an underline.
    win::DrawText(dc, name.c_str(), int(name.size()), &r,
                  win::DT_LEFT | win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOCLIP | win::DT_NOPREFIX);
    win::SelectObject(dc, old);
}
