#pragma once
// The conversation page of one instant-message partner (dialog 119): an input page of type 4
// whose Send whispers to the partner and echoes the line. It opens in reply mode, showing only
// the transcript, "Respond" and "Cancel"; "Respond" brings the input row. The tab host makes it
// through the program's page maker and closes it with Cancel.

#include "client/community/im/IImTabSite.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabs/IChatPageMaker.h"
#include "widgets/CSkinButton.h"

#include <string>

class CImTab : public CChatInputPage
{
public:
    static constexpr win::UINT kTemplate = 119;
    static constexpr int kCancelId = 2;
    static constexpr int kRespondId = 1110;
    static constexpr int kIdentityId = 1219;
    // The input row's height that reply mode takes off a torn-off page.
    static constexpr int kInputRowHeight = 73;

    CImTab(const ImSenderRecord& partner, const std::string& title, IChatInputSite& site, IImTabSite& imSite,
           IMessageBoxes& boxes, IChatLines& lines, IModalState& modal, IRoomApp& app);

    win::BOOL OnInitDialog() override;
    void MoveToRect(const win::RECT& rect) override;
    // Escape or Cancel closes the page while Cancel is offered.
    void OnCancel() override;
    void FocusInput() override;

    void OnRespond();
    void OnIdentity();
    // Enter presses the default button: Respond in reply mode, else Send.
    void OnEnter();

    bool replyMode = true;
    ImSenderRecord partner;
    CSkinButton cancelButton;
    CSkinButton respondButton;

    const win::MessageMap* GetMessageMap() const override;

private:
    IImTabSite& m_imSite;
};
