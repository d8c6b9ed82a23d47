#pragma once
// The Locate dialog's result list (three columns: the name, the display name, the location). Each
// row owns a copy of a found member's description and frees it when the row goes; rows stay in
// the order of the sort column. Clicks go to the callbacks the dialog sets.

#include "client/community/locate/LocatedMember.h"
#include "client/room/lists/CColumnListWnd.h"

#include <functional>
#include <memory>
#include <string>

class ZxMemberLocation;

class CLocateList : public CColumnListWnd
{
public:
    static constexpr int kNameColumn = 0, kDisplayNameColumn = 1, kLocationColumn = 2;

    CLocateList(LocationWords words, std::string ownNickname);
    ~CLocateList() override;

    // Takes a found member over; the row's index.
    int AddMember(std::unique_ptr<ZxMemberLocation> member);
    // The member of the row; null outside the rows.
    const ZxMemberLocation* Member(int index) const;
    const ZxMemberLocation* SelectedMember() const { return Member(GetSelectedIndex()); }
    std::string CellText(const ZxMemberLocation& member, int column) const;

    std::function<void()> onSelect;
    std::function<void()> onDoubleClick;
    std::function<void(const ZxMemberLocation&, int x, int y)> onRightClick;

    void OnItemAdded(CListRow* row) override;
    int Compare(int column, void* a, void* b) override;
    void DrawCell(win::HDC dc, const win::RECT& cell, int column, CListRow* row) override;
    void OnItemRemoved(void* data) override;
    void OnItemClick(void* data, int x, int y) override;
    void OnItemDoubleClick(void* data, int x, int y) override;
    void OnItemRightClick(void* data, int x, int y) override;

private:
    LocationWords m_words;
    std::string m_ownNickname;
};
