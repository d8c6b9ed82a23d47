/*
 * Takes a stage member's answer to one contribution and sends it both to the auditorium and to the
 * contributor. The dialog works on its own copy of the item, so it can outlive the queue it came
 * from; only m_index and m_queue tie it back. OnOK validates, sends, whispers, marks the queue's
 * item and then closes, in that order.
 */
#include "client/community/events/CInviteeResponseDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/community/events/AuditoriumTexts.h"
#include "client/community/events/CInteractionQueueDlg.h"
#include "client/community/events/DialogControls.h"
#include "client/community/events/IInviteeResponseSite.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/services/IMessageBoxes.h"
#include "platform/base/Format.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/wm/WinUserWm.h"

bool CInviteeResponseDlg::Make(IInviteeResponseSite& site, IMessageBoxes& boxes, const CInteractionItem& item,
                               size_t index, CInteractionQueueDlg* queue)
{
    return MakeWindow(new CInviteeResponseDlg(site, boxes, item, index, queue));
}

// Called from the queue's destructor. Comparing the pointers keeps an answer that belongs to
// another queue from losing its link.
void CInviteeResponseDlg::ForgetQueue(const CInteractionQueueDlg* queue)
{
    if (m_queue == queue)
        m_queue = nullptr;
}

const win::MessageMap* CInviteeResponseDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::EN_CHANGE, kResponse, &CInviteeResponseDlg::OnResponseChange),
        });
    return &map;
}

win::BOOL CInviteeResponseDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    SetDlgItemText(kFrom, (m_item.kindLabel + kFromSuffix).c_str());
    SetDlgItemText(kSenderName, m_item.senderName.c_str());
    SetDlgItemText(kText, m_item.text.c_str());
    ShowWindow(win::SW_SHOW);
    win::SetFocus(events::GetControl(m_hWnd, kResponse));
    // FALSE tells the dialog manager that the focus has been set here, so it does not move it to
    // the first control.
    return FALSE;
}

void CInviteeResponseDlg::OnResponseChange()
{
    KeepEditWithin(events::GetControl(m_hWnd, kResponse), kMaxResponseBytes);
}

void CInviteeResponseDlg::OnOK()
{
    const std::string response = events::ControlText(m_hWnd, kResponse);
    // An empty answer sends nothing and keeps the dialog open, with the focus back in the edit.
    if (response.empty()) {
        m_boxes.ShowMessageText(
            1, win::Format(win::AfxLoadString(kEnterYour).c_str(), win::AfxLoadString(kAnswer).c_str()));
        win::SetFocus(events::GetControl(m_hWnd, kResponse));
        return;
    }
    const std::string serviceText = auditorium::AnswerServiceText(m_item.ref, response);
    // The listed auditorium is tried only when the first send reports false, so one success is
    // enough and the answer is not sent twice.
    const bool sent = m_site.SendToAuditorium(auditorium::kAnswerKind, serviceText) ||
                      m_site.SendToListedAuditorium(auditorium::kAnswerKind, serviceText);
    if (!sent)
        m_boxes.ShowMessageText(1, win::AfxLoadString(kNotActive));
    // The contributor hears the answer even when the service is gone.
    m_site.Whisper(m_item.senderId,
                   auditorium::AnswerContributorText(m_item.kindLabel, m_item.senderName, m_item.text, response),
                   CMsgBlock(auditorium::kAuditoriumBlock, auditorium::kAnswerSubtype, 0, nullptr));
    // An unsent answer leaves its line in the queue for another try. MarkDone may remove the last
    // line and destroy the queue, whose destructor then calls ForgetQueue on this dialog, so
    // m_queue must not be used afterwards.
    if (sent && m_queue && m_queue->m_hWnd)
        m_queue->MarkDone(m_index);
    DestroyWindow(); // deletes this
}

void CInviteeResponseDlg::OnCancel()
{
    DestroyWindow(); // deletes this
}
