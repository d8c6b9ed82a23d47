/*
 * Edits a copy of the settings' RadioApp: the constructor cuts it to the byte limit, data exchange
 * moves it between m_name and the edit box, and OnOK alone writes it back, so Cancel leaves the
 * settings unchanged.
 */
#include "client/community/dialogs/CStartAvAppDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/Utf8Cut.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"

CStartAvAppDlg::CStartAvAppDlg(CAppSettings& settings, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_settings(settings), m_name(CutUtf8(settings.RadioApp, kMaxNameBytes))
{
}

const win::MessageMap* CStartAvAppDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::EN_CHANGE, kNameEdit, &CStartAvAppDlg::OnNameChange),
        });
    return &map;
}

void CStartAvAppDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, kNameEdit, m_name);
}

void CStartAvAppDlg::OnNameChange()
{
    KeepEditWithin(win::GetDlgItem(m_hWnd, kNameEdit), kMaxNameBytes);
}

void CStartAvAppDlg::OnOK()
{
    // A failed exchange keeps the dialog open and the settings as they were.
    if (!UpdateData(TRUE))
        return;
    m_settings.RadioApp = m_name;
    EndDialog(win::IDOK);
}
