#include "client/community/dialogs/CStartAvAppDlg.h"

#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/Utf8Cut.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"

CStartAvAppDlg::CStartAvAppDlg(CAppSettings& settings, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_settings(settings), m_name(CutUtf8(settings.RadioApp, kMaxNameBytes))
{
}

void CStartAvAppDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, kNameEdit, m_name);
    if (pDX->m_bSaveAndValidate)
        // A text put in by another program passes the edit's limit; it is cut the same way.
        m_name = std::string(CutUtf8(m_name, kMaxNameBytes));
    else
        SendDlgItemMessage(kNameEdit, win::EM_LIMITTEXT, kMaxNameBytes);
}

void CStartAvAppDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_settings.RadioApp = m_name;
    EndDialog(win::IDOK);
}
