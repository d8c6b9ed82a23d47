#pragma once
// "Event Invitee Interaction Queue" (409): modeless, at most one, no parent, on a stage member's
// client. The audience's contributions forwarded as ITEM texts, one line each; Respond opens the
// answer to the selected one, Delete drops it, and the queue closes when its last line goes.
// Deletes itself with its window.

#include "client/community/dialogs/SingleModelessDialog.h"
#include "client/community/events/CInteractionItem.h"
#include "client/community/events/InteractionItemText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IInteractionQueueSite;
class IMessageBoxes;

class CInteractionQueueDlg : public SingleModelessDialog<CInteractionQueueDlg>
{
public:
    ~CInteractionQueueDlg() override;

    static constexpr win::UINT kTemplate = 409;
    static constexpr int kList = 1175, kRespond = 1176, kDelete = 1177;
    static constexpr win::UINT kCloseQuestion = 1313;

    // The open queue, made and shown first when none is open; null when it could not be made.
    static CInteractionQueueDlg* OpenOrMake(IInteractionQueueSite& site, IMessageBoxes& boxes);

    // Reads an ITEM text from the member and adds its line; false, adding nothing, for a
    // malformed text.
    bool AddItemText(uint32_t senderId, const std::string& text);
    void AddItem(uint32_t senderId, InteractionItemText read);
    // The item was answered: its line goes, and the queue with the last line.
    void MarkDone(size_t index);

    const std::vector<CInteractionItem>& Items() const { return m_items; }

protected:
    CInteractionQueueDlg(IInteractionQueueSite& site, IMessageBoxes& boxes) : m_site(site), m_boxes(boxes) {}

    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    win::HWND List() const;
    void UpdateButtons();
    void OnRespond();
    void OnDelete();
    // Removes the line at the position and marks its item done; closes the queue when it was the
    // last.
    void RemoveLine(int line);

    IInteractionQueueSite& m_site;
    IMessageBoxes& m_boxes;
    std::vector<CInteractionItem> m_items;
};
