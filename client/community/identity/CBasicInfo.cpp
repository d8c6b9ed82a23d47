/*
 * Fills the boxes from a stored copy of the values, locks those that may not be edited in the
 * present state and hands back their texts on request. Change notifications reach three handlers
 * through the message map, each holding its own box within the shared byte limit.
 */
#include "client/community/identity/CBasicInfo.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "platform/controls/Controls.h"

CBasicInfo::CBasicInfo(const Values& values) : win::CPropertyPage(kTemplate), m_values(values) {}

win::BOOL CBasicInfo::OnInitDialog()
{
    win::CPropertyPage::OnInitDialog();
    SetDlgItemText(kNickname, m_values.nickname.c_str());
    SetDlgItemText(kName, m_values.name.c_str());
    SetDlgItemText(kLocation, m_values.location.c_str());
    SetDlgItemText(kEmail, m_values.email.c_str());
    // A locked box still shows its text, and Read returns it with the others.
    if (win::CWnd* nickname = GetDlgItem(kNickname))
        nickname->EnableWindow(!m_values.connected);
    if (win::CWnd* name = GetDlgItem(kName))
        name->EnableWindow(!m_values.showsNames);
    return TRUE;
}

win::BOOL CBasicInfo::OnSetActive()
{
    const win::BOOL result = win::CPropertyPage::OnSetActive();
    // The base call comes first, so that the placement given by the sheet is applied last.
    ApplyPlacement(m_hWnd);
    return result;
}

const win::MessageMap* CBasicInfo::GetMessageMap() const
{
    static const win::MessageMap map(win::CPropertyPage::GetMessageMap(),
                                     {
                                         win::MapControl(win::EN_CHANGE, kName, &CBasicInfo::OnNameChange),
                                         win::MapControl(win::EN_CHANGE, kLocation, &CBasicInfo::OnLocationChange),
                                         win::MapControl(win::EN_CHANGE, kEmail, &CBasicInfo::OnEmailChange),
                                     });
    return &map;
}

void CBasicInfo::OnNameChange()
{
    KeepEditWithin(win::GetDlgItem(m_hWnd, kName), kMaxBytes);
}

void CBasicInfo::OnLocationChange()
{
    KeepEditWithin(win::GetDlgItem(m_hWnd, kLocation), kMaxBytes);
}

void CBasicInfo::OnEmailChange()
{
    KeepEditWithin(win::GetDlgItem(m_hWnd, kEmail), kMaxBytes);
}

CBasicInfo::Values CBasicInfo::Read() const
{
    // Starting from the stored values carries the connected and showsNames flags into the result,
    // and gives a complete answer for a page whose window was not created yet.
    Values values = m_values;
    if (!m_hWnd)
        return values;
    values.nickname = GetDlgItemText(kNickname);
    values.name = GetDlgItemText(kName);
    values.location = GetDlgItemText(kLocation);
    values.email = GetDlgItemText(kEmail);
    return values;
}
