/*
 * Shows one received invitation and turns its three buttons into calls on the conference client or
 * the frame. OnInitDialog builds the caption, places the picture buttons and shows the window;
 * OnPaint adds the title and its label. Join and Cancel both make the client forget the invitation
 * and then destroy the window, which also deletes the object, so DestroyWindow has to be the last
 * thing a handler does. Respond leaves the dialog open.
 */
#include "buddylist/conference/windows/CInviteFromDlg.h"

#include "buddylist/conference/windows/IConfFrame.h"
#include "buddylist/conference/windows/PictureButtonSpec.h"
#include "buddylist/core/KestoStrings.h"
#include "platform/base/Clock.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"

CInviteFromDlg::CInviteFromDlg(const ConfInvitation& invitation, IConfClient* client, IConfFrame& frame)
    : CInvitationDlgBase(kTemplateId), m_client(client), m_frame(frame), m_invitation(invitation)
{
}

bool CInviteFromDlg::Create()
{
    return win::CDialog::Create(kTemplateId, nullptr) != 0;
}

void CInviteFromDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, kText, m_invitation.text);
}

win::BOOL CInviteFromDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    // The time is taken as the dialog initialises; it is not read from the invitation.
    const std::string caption =
        "Invitation from " + m_invitation.inviterName + " [" + win::FormatLocalTime("%H:%M:%S") + "]";
    SetWindowText(caption.c_str());
    CreatePictureButton(this, m_join, {kJoin, 44, 21, 217, 215, 0, 216});
    CreatePictureButton(this, m_cancel, {win::IDCANCEL, 63, 21, 220, 218, 0, 219});
    CreatePictureButton(this, m_respond, {kRespond, 103, 21, 222, 223, 0, 221});
    win::RECT client;
    GetClientRect(&client);
    // The buttons are 21 high and end 10 above the client's bottom: with a client height of 200, y
    // is 169. The x values below butt them together: Join covers 10 to 54, Respond 54 to 157, and
    // Cancel starts at 157.
    const int y = client.bottom - 21 - 10;
    const auto place = [y](CHoverButton& button, int x) {
        button.SetWindowPos(nullptr, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    };
    place(m_join, 10);
    place(m_respond, 54);
    place(m_cancel, 157);
    ShowWindow(win::SW_SHOW);
    // The dialog manager leaves the focus alone: the invitation text is not for editing.
    return FALSE;
}

void CInviteFromDlg::OnPaint()
{
    win::CPaintDC dc(this);
    FillGreyPanel(dc);
    // Asked for again at each paint, so a repaint shows the title the client has by then; without
    // a client it is blank.
    const std::string title = m_client ? m_client->GetConfTitle(m_invitation.key) : std::string();
    DrawAtStatic(dc, kTitle, title, m_normalFont);
    DrawAtStatic(dc, kSubjectLabel, "Conference name:", m_boldFont);
}

void CInviteFromDlg::OnTextFocus()
{
    // Read, not edited: the text never keeps the caret.
    if (win::CWnd* text = GetDlgItem(kText))
        text->SendMessage(win::WM_KILLFOCUS, 0, 0);
}

void CInviteFromDlg::OnJoin()
{
    if (!m_client)
        return;
    // With the service down the dialog stays open and the invitation is kept, so Join can be
    // pressed again later.
    if (!m_client->IsServiceUp()) {
        win::AfxMessageBox(kesto::IDS_CONFERENCE_UNAVAILABLE);
        return;
    }
    m_client->JoinByName(m_invitation.key, 1);
    m_client->ForgetInvitation(m_invitation.conferenceId);
    DestroyWindow();
}

void CInviteFromDlg::OnOK()
{
    // Command 1 is Respond: a message to the inviter; the invitation stays open.
    m_frame.SendMessageTo(m_invitation.inviterId, m_invitation.inviterName, "");
}

void CInviteFromDlg::OnCancel()
{
    if (m_client)
        m_client->ForgetInvitation(m_invitation.conferenceId);
    DestroyWindow();
}

const win::MessageMap* CInviteFromDlg::GetMessageMap() const
{
    // Respond and Cancel need no entry: their ids are the standard OK and Cancel commands, which
    // reach the OnOK and OnCancel overrides.
    static const win::MessageMap map(
        CInvitationDlgBase::GetMessageMap(),
        {
            win::MapCommand(kJoin, &CInviteFromDlg::OnJoin),
            win::MapControl(win::EN_SETFOCUS, kText, &CInviteFromDlg::OnTextFocus),
        });
    return &map;
}
