#pragma once
// The buddy list on screen: a window with a sunken border at the list box's place, holding the
// inner list window, and the buddy rules of CBuddyListModel behind them. Online persons are blue
// (bold while everyone is listed); current or marked rows are green or white on black.

#include "buddylist/list/CBuddyListCtrl.h"
#include "buddylist/list/CBuddyListModel.h"
#include "platform/framework/CWnd.h"

class IBuddyListOwner;

class CBuddyListView : public win::CWnd, public CBuddyListModel
{
public:
    static constexpr win::COLORREF kOnlineText = win::RGB(45, 17, 255);

    explicit CBuddyListView(IBuddyListOwner& owner);
    ~CBuddyListView() override;
    using win::CWnd::Create;

    // Takes the place of the parent's placeholder control (destroyed), with its id.
    bool Create(win::CWnd* parent, int placeholderId, int cursorId);
    CBuddyListCtrl& List() { return m_list; }
    // The display name in the row's colours and font.
    void DrawItemText(win::HDC dc, const win::RECT& rect, const CTreeListItem& item);
    bool IsShowAll() const;
    IBuddyListOwner& Owner() { return m_owner; }

    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnPaint() override;
    // Dropped files are not the list's; dropped text names a person to add.
    void OnDropFiles(win::HDROP hDropInfo) override;
    win::LRESULT OnDropText(win::WPARAM wParam, win::LPARAM lParam);
    const win::MessageMap* GetMessageMap() const override;

protected:
    void RowsChanged() override;
    void RowChanged(int index) override;

private:
    IBuddyListOwner& m_owner;
    CBuddyListCtrl m_list;
    win::HFONT m_normalFont = nullptr;
    win::HFONT m_boldFont = nullptr;
};
