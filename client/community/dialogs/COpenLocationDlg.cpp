/*
 * Checks the edit box against the 512-byte limit at each change and copies its text into
 * m_location through the data exchange.
 */
#include "client/community/dialogs/COpenLocationDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"

COpenLocationDlg::COpenLocationDlg(win::CWnd* parent) : win::CDialog(kTemplate, parent) {}

const win::MessageMap* COpenLocationDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::EN_CHANGE, kLocationEdit, &COpenLocationDlg::OnLocationChange),
        });
    return &map;
}

void COpenLocationDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, kLocationEdit, m_location);
}

win::BOOL COpenLocationDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CentreOnDesktop(m_hWnd);
    win::SetFocus(win::GetDlgItem(m_hWnd, kLocationEdit));
    // The focus was set by hand; returning TRUE would let the dialog manager choose it instead.
    return FALSE;
}

void COpenLocationDlg::OnLocationChange()
{
    // EN_CHANGE comes for pasted text as well as typed, so both meet the limit.
    KeepEditWithin(win::GetDlgItem(m_hWnd, kLocationEdit), kMaxLocationBytes);
}
