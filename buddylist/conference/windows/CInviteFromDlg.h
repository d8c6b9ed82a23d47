#pragma once
// An invitation into a conference from another member (dialog 204 "Invite from buddy"): the
// inviter and the time in the caption, the conference title, the invitation text (read, not
// edited), and Join, Respond and Cancel. Several can be open at once. It deletes itself when its
// window goes.

#include "buddylist/conference/windows/CInvitationDlgBase.h"
#include "buddylist/panel/CHoverButton.h"
#include "platform/gdi/WinGdi.h"
#include "buddylist/conference/IConfWindow.h"

class IConfFrame;
class CInviteFromDlg : public CInvitationDlgBase
{
public:
    static constexpr win::UINT kTemplateId = 204;
    static constexpr int kJoin = 3;
    static constexpr int kRespond = 1;
    static constexpr int kText = 1097;
    static constexpr int kSubjectLabel = 1094;
    static constexpr int kTitle = 1066;

    // client may be null: Join then does nothing. The frame outlives the dialog.
    CInviteFromDlg(const ConfInvitation& invitation, IConfClient* client, IConfFrame& frame);
    // Made hidden from its template and shown by its initialisation.
    using win::CDialog::Create;
    bool Create();

    const ConfInvitation& Invitation() const { return m_invitation; }
    const win::MessageMap* GetMessageMap() const override;

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;

private:
    void OnJoin();
    void OnTextFocus();

    IConfClient* m_client;
    IConfFrame& m_frame;
    ConfInvitation m_invitation;
    CHoverButton m_join;
    CHoverButton m_cancel;
    CHoverButton m_respond;
};
