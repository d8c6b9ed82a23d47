#pragma once
// "Event Invitee Response" (410): modeless, at most one, no parent. A stage member's answer to
// one queued contribution: Send gives it to the auditorium service and, in every case, whispers
// it to the contributor. Deletes itself with its window.

#include "client/community/dialogs/SingleModelessDialog.h"
#include "client/community/events/CInteractionItem.h"
#include "resources/ZxStringIds.h"

#include <cstddef>
#include <string>

class CInteractionQueueDlg;
class IInviteeResponseSite;
class IMessageBoxes;

class CInviteeResponseDlg : public SingleModelessDialog<CInviteeResponseDlg>
{
public:
    static constexpr win::UINT kTemplate = 410;
    static constexpr int kResponse = 1176, kText = 1178, kSenderName = 1179, kFrom = 1205;
    static constexpr win::UINT kEnterYour = kStrPleaseEnterYour, kAnswer = 1314,
                               kNotActive = kStrAuditoriumInactive;
    static constexpr size_t kMaxResponseBytes = 200;
    static constexpr const char* kFromSuffix = " From:";

    // Shows the answer to the queue's item at the index; false when it could not be made.
    static bool Make(IInviteeResponseSite& site, IMessageBoxes& boxes, const CInteractionItem& item,
                     size_t index, CInteractionQueueDlg* queue);

    // The queue is going: the answer no longer marks its item.
    void ForgetQueue(const CInteractionQueueDlg* queue);

protected:
    CInviteeResponseDlg(IInviteeResponseSite& site, IMessageBoxes& boxes, const CInteractionItem& item,
                        size_t index, CInteractionQueueDlg* queue)
        : m_site(site), m_boxes(boxes), m_item(item), m_index(index), m_queue(queue)
    {
    }

    win::BOOL OnInitDialog() override;
    // Send.
    void OnOK() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnResponseChange();

    IInviteeResponseSite& m_site;
    IMessageBoxes& m_boxes;
    CInteractionItem m_item;
    size_t m_index;
    CInteractionQueueDlg* m_queue;
};
