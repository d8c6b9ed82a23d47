/*
 * Manages a list box whose items are heap strings, one label for each participant shown.
 * AddParticipant makes the copy, the list box carries its pointer as item data, LabelAt and
 * ReflectDrawItem read it, and DeleteItem frees it when the owner window passes on the delete
 * message. That forwarding must work for as long as items can be removed, or their strings leak.
 * The popup menu and the double click both act on the selected label, which is matched to a record
 * only at that moment.
 */
#include "buddylist/conference/windows/CParticipantList.h"

#include "buddylist/conference/windows/CConfWnd.h"
#include "buddylist/conference/windows/IConfFrame.h"
#include "platform/base/Trace.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/WinGdi.h"

#include <strings.h>

namespace {

bool SameLabel(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

std::string CParticipantList::LabelOf(const ParticipantRecord& record)
{
    return record.keyName.empty() ? record.name : record.keyName;
}

// No window and a list box error both count as 0, so loops over the items simply don't run.
int CParticipantList::Count() const
{
    if (!m_hWnd)
        return 0;
    const auto n = win::LRESULT(::win::SendMessage(m_hWnd, win::LB_GETCOUNT, 0, 0));
    return n < 0 ? 0 : int(n);
}

// The pointer is to the item's own string and is good only until that item is deleted; callers
// that keep the label copy it.
const std::string* CParticipantList::LabelAt(int index) const
{
    const auto data = ::win::SendMessage(m_hWnd, win::LB_GETITEMDATA, win::WPARAM(index), 0);
    if (data == win::LB_ERR || data == 0)
        return nullptr;
    return reinterpret_cast<const std::string*>(data);
}

std::vector<std::string> CParticipantList::Labels() const
{
    std::vector<std::string> labels;
    for (int i = 0; i < Count(); ++i)
        if (const std::string* label = LabelAt(i))
            labels.push_back(*label);
    return labels;
}

std::string CParticipantList::SelectedLabel() const
{
    if (!m_hWnd)
        return {};
    const auto selected = ::win::SendMessage(m_hWnd, win::LB_GETCURSEL, 0, 0);
    if (selected == win::LB_ERR)
        return {};
    const std::string* label = LabelAt(int(selected));
    return label ? *label : std::string();
}

void CParticipantList::AddParticipant(const ParticipantRecord& record)
{
    const std::string label = LabelOf(record);
    for (const std::string& listed : Labels())
        if (SameLabel(listed, label))
            return;
    // The list owns the copy; WM_DELETEITEM frees it.
    auto* copy = new std::string(label);
    // As the list box stores no strings, it keeps this pointer itself as the item's data.
    const auto index = ::win::SendMessage(m_hWnd, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(copy));
    // No item was made, so no delete message will ever come for the copy and it has to be freed
    // here.
    if (index == win::LB_ERR || index == win::LB_ERRSPACE) {
        delete copy;
        return;
    }
    ::win::SendMessage(m_hWnd, win::LB_SETCURSEL, win::WPARAM(index), 0);
}

void CParticipantList::DropLabelsWithout(const ParticipantList& records)
{
    // Runs from the last item to the first, so a deletion moves only items already checked: with
    // items 0 to 3, deleting 2 turns 3 into 2, and the loop goes on with 1.
    for (int i = Count() - 1; i >= 0; --i) {
        // An item without a label can't match a record, so it is deleted too. The pointer is dead
        // once LB_DELETESTRING has been sent.
        const std::string* label = LabelAt(i);
        bool held = false;
        for (int r = 0; label && !held && r < records.GetParticipantCount(); ++r)
            held = SameLabel(LabelOf(*records.GetParticipant(r)), *label);
        if (!held)
            ::win::SendMessage(m_hWnd, win::LB_DELETESTRING, win::WPARAM(i), 0);
    }
    ::win::SendMessage(m_hWnd, win::LB_SETCURSEL, 0, 0);
}

void CParticipantList::Clear()
{
    ::win::SendMessage(m_hWnd, win::LB_RESETCONTENT, 0, 0);
}

void CParticipantList::MeasureItem(win::MEASUREITEMSTRUCT*)
{
    // The items keep the list's fixed height.
}

void CParticipantList::DeleteItem(const win::DELETEITEMSTRUCT* deleted)
{
    // Runs once for each item removed, whether by DropLabelsWithout, by Clear or with the list box
    // itself; deleting a null pointer does nothing.
    if (deleted)
        delete reinterpret_cast<std::string*>(deleted->itemData);
}

win::BOOL CParticipantList::ReflectDrawItem(win::DRAWITEMSTRUCT* draw)
{
    // An item id of -1 is how Windows asks an empty list box to draw its focus; there is no label
    // to read then.
    if (!draw || draw->itemID == win::UINT(-1) || !draw->itemData)
        return TRUE;
    const auto& label = *reinterpret_cast<const std::string*>(draw->itemData);
    const bool selected = (draw->itemState & win::ODS_SELECTED) != 0;
    // The previous colours and mode are kept and put back below, because the DC belongs to the
    // list box and is not ours to leave changed.
    const win::COLORREF oldText = win::SetTextColor(draw->hDC, selected ? kSelectedText : kText);
    const win::COLORREF oldBack =
        win::SetBkColor(draw->hDC, selected ? win::RGB(0, 0, 0) : win::RGB(255, 255, 255));
    // Opaque mode makes DrawText lay the background colour behind the letters: green on black when
    // selected, blue on white otherwise.
    const int oldMode = win::SetBkMode(draw->hDC, win::OPAQUE);
    win::RECT rect = draw->rcItem;
    win::DrawText(draw->hDC, label.c_str(), int(label.size()), &rect, 0);
    win::SetBkMode(draw->hDC, oldMode);
    win::SetBkColor(draw->hDC, oldBack);
    win::SetTextColor(draw->hDC, oldText);
    // Where each entry was drawn on the screen, for whoever checks what a display shows.
    win::POINT at{draw->rcItem.left, draw->rcItem.top};
    ClientToScreen(&at);
    win::trace::Write("kesto: the conference drew " + label + " at " + std::to_string(at.x) + "," +
                      std::to_string(at.y) + " " + std::to_string(draw->rcItem.right - draw->rcItem.left) + "x" +
                      std::to_string(draw->rcItem.bottom - draw->rcItem.top));
    return TRUE;
}

void CParticipantList::OnRButtonDown(win::UINT flags, win::CPoint point)
{
    // The hit item: the first whose bottom edge lies below the click; below the last, none.
    int hit = -1;
    // With items 15 high and a click at y 20, item 0 ends at 15 and is passed over, and item 1
    // ends at 30 and is hit. Items scrolled off the top end at or above 0, so they never match.
    for (int i = 0; i < Count() && hit < 0; ++i) {
        win::RECT item{};
        if (::win::SendMessage(m_hWnd, win::LB_GETITEMRECT, win::WPARAM(i),
                               reinterpret_cast<win::LPARAM>(&item)) != win::LB_ERR &&
            item.bottom > point.y)
            hit = i;
    }
    if (hit < 0)
        return;
    ::win::SendMessage(m_hWnd, win::LB_SETCURSEL, win::WPARAM(hit), 0);
    // The menu commands don't know where the click was and use the selected label, which is why
    // the hit item was selected first. The menu wants screen coordinates, and its commands come
    // back to this window.
    win::CMenu menu;
    if (!menu.LoadMenu(kMenu))
        return;
    if (win::CMenu* popup = menu.GetSubMenu(0)) {
        win::POINT screen{point.x, point.y};
        ClientToScreen(&screen);
        popup->TrackPopupMenu(flags, screen.x, screen.y, this);
    }
    menu.DestroyMenu();
}

void CParticipantList::OnLButtonDblClk(win::UINT flags, win::CPoint point)
{
    // The default handling runs first, so the list box has dealt with the click before the
    // selection is read.
    win::CWnd::OnLButtonDblClk(flags, point);
    OnSendMessage();
}

void CParticipantList::OnSendMessage()
{
    const std::string label = SelectedLabel();
    if (label.empty() || !m_owner)
        return;
    const ParticipantList& records = m_owner->Participants();
    uint32_t member = 0;
    std::string memberName = label;
    // A label may be a key name or a plain name, so the key is tried first. For a record with key
    // name "Mum" and name "ann99", the label "Mum" finds the record and the frame gets its member
    // id, "Mum" and "ann99". If no key matches, the label is looked up as the name and serves as
    // both texts.
    if (const ParticipantRecord* byKey = records.FindParticipantByKey(label)) {
        member = byKey->member;
        memberName = byKey->name;
    } else {
        member = records.GetParticipantByName(label);
    }
    m_frame.SendMessageTo(member, label, memberName);
}

void CParticipantList::OnAdd()
{
    // AddSelected is given no label, so the empty selection is ruled out here.
    if (m_owner && !SelectedLabel().empty())
        m_owner->AddSelected();
}

const win::MessageMap* CParticipantList::GetMessageMap() const
{
    static const win::MessageMap map(win::CWnd::GetMessageMap(),
                                     {
                                         win::MapCommand(kSendMessage, &CParticipantList::OnSendMessage),
                                         win::MapCommand(kAdd, &CParticipantList::OnAdd),
                                     });
    return &map;
}
