/*
 * Keeps found members as rows of a column list and supplies what the base needs to measure, sort
 * and draw them. AddMember gives the description to the row as an untyped pointer, and the
 * overrides cast it back, so no other type may be stored as row data. OnItemRemoved deletes it
 * when a single row goes, the destructor when the list does. CellText serves drawing and measuring
 * alike.
 */
#include "client/community/locate/CLocateList.h"

#include "lib/zx/place/ZxElementData.h"
#include "platform/gdi/WinGdi.h"

CLocateList::CLocateList(LocationWords words, std::string ownNickname)
    : m_words(std::move(words)), m_ownNickname(std::move(ownNickname))
{
}

CLocateList::~CLocateList()
{
    // The base frees the rows without handing their data over.
    for (const auto& row : rows)
        delete static_cast<ZxMemberLocation*>(row->data);
    // The emptied rows leave the base's own destructor no pointer to a deleted member.
    rows.clear();
}

int CLocateList::AddMember(std::unique_ptr<ZxMemberLocation> member)
{
    return AddItem(member.release());
}

const ZxMemberLocation* CLocateList::Member(int index) const
{
    return static_cast<const ZxMemberLocation*>(GetItem(index));
}

std::string CLocateList::CellText(const ZxMemberLocation& member, int column) const
{
    switch (column) {
    case kNameColumn: return member.name();
    case kDisplayNameColumn: return member.realName();
    case kLocationColumn: return LocationText(member, m_words);
    default: return std::string();
    }
}

void CLocateList::OnItemAdded(CListRow* row)
{
    const auto& member = *static_cast<const ZxMemberLocation*>(row->data);
    // The two name columns count with their column widths, the location with the width of its
    // text, so a long place name widens the row. Columns of 100 and 120 with a text of 300 make
    // 520.
    row->width = GetColumnRect(kNameColumn).Width() + GetColumnRect(kDisplayNameColumn).Width() +
                 MeasureText(CellText(member, kLocationColumn));
}

int CLocateList::Compare(int column, void* a, void* b)
{
    // The list's own nickname and lobby word go along so that rows sort by these words where they
    // stand in for the member's data.
    return CompareLocated(column, *static_cast<const ZxMemberLocation*>(a), *static_cast<const ZxMemberLocation*>(b),
                          m_ownNickname, m_words.communityLobby);
}

void CLocateList::DrawCell(win::HDC dc, const win::RECT& cell, int column, CListRow* row)
{
    const std::string text = CellText(*static_cast<const ZxMemberLocation*>(row->data), column);
    win::RECT r = cell;
    // Without DT_NOPREFIX an ampersand in a name would vanish and underline the next letter.
    win::DrawText(dc, text.c_str(), int(text.size()), &r,
                  win::DT_LEFT | win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX);
}

void CLocateList::OnItemRemoved(void* data)
{
    delete static_cast<ZxMemberLocation*>(data);
}

void CLocateList::OnItemClick(void*, int, int)
{
    if (onSelect)
        onSelect();
}

void CLocateList::OnItemDoubleClick(void*, int, int)
{
    if (onDoubleClick)
        onDoubleClick();
}

void CLocateList::OnItemRightClick(void* data, int x, int y)
{
    // The callback takes a reference, so a click without row data must stop here.
    if (onRightClick && data)
        onRightClick(*static_cast<const ZxMemberLocation*>(data), x, y);
}
