#include "client/community/dialogs/CPrivateRoomDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "platform/user/wm/WinUserWm.h"

CPrivateRoomDlg* CPrivateRoomDlg::s_open = nullptr;

bool CPrivateRoomDlg::Make(CRarozedApp& app)
{
    auto* dialog = new CPrivateRoomDlg(app);
    // Only a missing template fails here, before any window could take the object with it.
    if (!dialog->Create(kTemplate, nullptr)) {
        delete dialog;
        return false;
    }
    return true;
}

void CPrivateRoomDlg::Raise()
{
    if (s_open && s_open->m_hWnd)
        win::BringWindowToTop(s_open->m_hWnd);
}

void CPrivateRoomDlg::End()
{
    if (s_open && s_open->m_hWnd)
        s_open->DestroyWindow();
}

CPrivateRoomDlg::~CPrivateRoomDlg()
{
    if (s_open == this)
        s_open = nullptr;
}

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
    s_open = this;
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
    s_open = nullptr;
    // A private place is known by its type word once there; the name is its title.
    if (CPlace* place = m_app.GetPlace()) {
        place->m_title = m_name;
        place->navigate(m_name, std::string());
    }
    DestroyWindow();
}

void CPrivateRoomDlg::OnCancel()
{
    if (win::CWnd* main = win::AfxGetMainWnd())
        main->SetActiveWindow();
    DestroyWindow();
}

void CPrivateRoomDlg::PostNcDestroy()
{
    if (s_open == this)
        s_open = nullptr;
    win::CDialog::PostNcDestroy();
    delete this;
}
