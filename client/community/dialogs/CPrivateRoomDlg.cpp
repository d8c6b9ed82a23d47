/*
 * Asks for a room name and sends the current place there. OnInitDialog marks the dialog open and
 * shows it, OnNameChange holds the name against the 100-byte limit as it changes, and OnOK reads
 * it and navigates. With no place, OK just closes the window.
 */
#include "client/community/dialogs/CPrivateRoomDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"

const win::MessageMap* CPrivateRoomDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::EN_CHANGE, kNameEdit, &CPrivateRoomDlg::OnNameChange),
        });
    return &map;
}

void CPrivateRoomDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, kNameEdit, m_name);
}

win::BOOL CPrivateRoomDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    SetDlgItemText(kText, win::AfxLoadString(kInvitationText).c_str());
    win::SetFocus(win::GetDlgItem(m_hWnd, kNameEdit));
    CentreOnDesktop(m_hWnd);
    ShowWindow(win::SW_SHOW);
    return FALSE;
}

void CPrivateRoomDlg::OnNameChange()
{
    KeepEditWithin(win::GetDlgItem(m_hWnd, kNameEdit), kMaxNameBytes);
}

void CPrivateRoomDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    MarkClosed();
    // A private place is known by its type word once there; the name is its title.
    if (CPlace* place = m_app.GetPlace()) {
        place->m_title = m_name;
        place->navigate(m_name, std::string());
    }
    // A modeless dialog ends with DestroyWindow; EndDialog would only hide it and leave the window
    // behind.
    DestroyWindow();
}

void CPrivateRoomDlg::OnCancel()
{
    // The main window is activated while the dialog still exists, so the system need not pick the
    // next active window.
    if (win::CWnd* main = win::AfxGetMainWnd())
        main->SetActiveWindow();
    DestroyWindow();
}
