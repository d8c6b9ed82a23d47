/*
 * Keeps the contributions waiting for a stage member's answer and shows the open ones in a list
 * box. Each line carries its item's index in m_items as item data, and that index links the list,
 * the array and the answer dialog. Respond hands a copy of the item and its index to
 * CInviteeResponseDlg, which calls MarkDone after a successful send. MarkDone and OnDelete both
 * end in RemoveLine, which may destroy this object.
 */
#include "client/community/events/CInteractionQueueDlg.h"

#include "client/community/events/CInviteeResponseDlg.h"
#include "client/community/events/DialogControls.h"
#include "client/community/events/IInteractionQueueSite.h"
#include "client/community/events/InteractionItemText.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/wm/WinUserWm.h"

CInteractionQueueDlg* CInteractionQueueDlg::OpenOrMake(IInteractionQueueSite& site, IMessageBoxes& boxes)
{
    // Open() is asked again after the attempt, so a window that could not be made gives null and
    // not a stale pointer.
    if (!Open())
        MakeWindow(new CInteractionQueueDlg(site, boxes));
    return Open();
}

CInteractionQueueDlg::~CInteractionQueueDlg()
{
    // The answer being written keeps no index into an array that goes.
    if (CInviteeResponseDlg* response = CInviteeResponseDlg::Open())
        response->ForgetQueue(this);
}

const win::MessageMap* CInteractionQueueDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::LBN_SELCHANGE, kList, &CInteractionQueueDlg::UpdateButtons),
            win::MapControl(win::LBN_DBLCLK, kList, &CInteractionQueueDlg::OnRespond),
            win::MapCommand(kRespond, &CInteractionQueueDlg::OnRespond),
            win::MapCommand(kDelete, &CInteractionQueueDlg::OnDelete),
        });
    return &map;
}

win::BOOL CInteractionQueueDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    // The list is still empty here, so this starts Respond and Delete disabled.
    UpdateButtons();
    ShowWindow(win::SW_SHOW);
    return TRUE;
}

win::HWND CInteractionQueueDlg::List() const
{
    return events::GetControl(m_hWnd, kList);
}

bool CInteractionQueueDlg::AddItemText(uint32_t senderId, const std::string& text)
{
    std::optional<InteractionItemText> read = ReadInteractionItemText(text);
    if (!read)
        return false;
    AddItem(senderId, std::move(*read));
    return true;
}

void CInteractionQueueDlg::AddItem(uint32_t senderId, InteractionItemText read)
{
    CInteractionItem item;
    item.senderId = senderId;
    item.kindLabel = std::move(read.kindLabel);
    item.ref = std::move(read.ref);
    item.senderName = std::move(read.senderName);
    item.text = std::move(read.text);
    // Built before the item is moved into the array, which would leave its strings unspecified.
    const std::string line = item.senderName + " " + item.text;
    m_items.push_back(std::move(item));
    const win::LRESULT at = win::SendMessage(List(), win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(line.c_str()));
    win::SendMessage(List(), win::LB_SETITEMDATA, win::WPARAM(at), win::LPARAM(m_items.size() - 1));
}

void CInteractionQueueDlg::UpdateButtons()
{
    const bool selected = win::SendMessage(List(), win::LB_GETCURSEL, 0, 0) != win::LB_ERR;
    win::EnableWindow(events::GetControl(m_hWnd, kRespond), selected);
    win::EnableWindow(events::GetControl(m_hWnd, kDelete), selected);
}

void CInteractionQueueDlg::OnRespond()
{
    const win::LRESULT line = win::SendMessage(List(), win::LB_GETCURSEL, 0, 0);
    if (line == win::LB_ERR)
        return;
    const auto index = size_t(win::SendMessage(List(), win::LB_GETITEMDATA, win::WPARAM(line), 0));
    // A failed LB_GETITEMDATA returns LB_ERR, which is -1 and becomes a huge size_t, so this one
    // test rejects it too.
    if (index >= m_items.size())
        return;
    // Only one answer can be open, so one still being written is closed before the next is made.
    CInviteeResponseDlg::End();
    CInviteeResponseDlg::Make(m_site, m_boxes, m_items[index], index, this);
}

void CInteractionQueueDlg::OnDelete()
{
    const win::LRESULT line = win::SendMessage(List(), win::LB_GETCURSEL, 0, 0);
    if (line != win::LB_ERR)
        RemoveLine(int(line));
}

// Searches the lines for the one carrying the index, since its position may have changed while the
// answer was being written. An index whose line is already gone does nothing.
void CInteractionQueueDlg::MarkDone(size_t index)
{
    const auto count = int(win::SendMessage(List(), win::LB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; ++line)
        if (size_t(win::SendMessage(List(), win::LB_GETITEMDATA, win::WPARAM(line), 0)) == index) {
            RemoveLine(line);
            // RemoveLine may have deleted this object, so the loop must not go on to another line.
            return;
        }
}

void CInteractionQueueDlg::RemoveLine(int line)
{
    // Read before the line is deleted, because the item data goes with it. The item itself is only
    // marked: erasing it would shift the indexes that later lines and an open answer hold.
    const auto index = size_t(win::SendMessage(List(), win::LB_GETITEMDATA, win::WPARAM(line), 0));
    if (index < m_items.size())
        m_items[index].done = true;
    win::SendMessage(List(), win::LB_DELETESTRING, win::WPARAM(line), 0);
    UpdateButtons();
    if (win::SendMessage(List(), win::LB_GETCOUNT, 0, 0) == 0)
        DestroyWindow(); // deletes this
}

void CInteractionQueueDlg::OnCancel()
{
    // The question is asked only while lines remain; answering no leaves the queue open.
    if (win::SendMessage(List(), win::LB_GETCOUNT, 0, 0) > 0 &&
        !m_site.AskYesNo(win::AfxLoadString(kCloseQuestion)))
        return;
    DestroyWindow(); // deletes this
}
