/*
 * Exchanges the settings dialog's fields with its members and checks their ranges. With m_snapshot
 * set, the dialog posts itself a message once initialised, saves its picture and closes through
 * OnOK.
 */
#include "testing/sample/SampleSettingsDlg.h"

#include "platform/framework/DataExchange.h"
#include "testing/sample/SampleSnapshot.h"

using namespace win;

namespace {

constexpr UINT kSnapshot = WM_APP + 1;
constexpr int kName = 1101, kLines = 1102, kShowTimes = 1103, kSmall = 1104;

} // namespace

CSampleSettingsDlg::CSampleSettingsDlg(CWnd* pParent) : CDialog(UINT(200), pParent) {}

const MessageMap* CSampleSettingsDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(),
                                {MapMessage(kSnapshot, &CSampleSettingsDlg::OnSnapshot)});
    return &map;
}

void CSampleSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kName, m_name);
    DDV_MaxChars(pDX, m_name, 40);
    DDX_Text(pDX, kLines, m_lines);
    DDV_MinMaxInt(pDX, m_lines, 1, 500);
    DDX_Check(pDX, kShowTimes, m_showTimes);
    // kSmall is the first button of its group, and m_size is the index of the chosen one counted
    // from there.
    DDX_Radio(pDX, kSmall, m_size);
}

BOOL CSampleSettingsDlg::OnInitDialog()
{
    BOOL result = CDialog::OnInitDialog();
    if (!m_snapshot.empty())
        PostMessage(kSnapshot);
    return result;
}

void CSampleSettingsDlg::OnSnapshot(WPARAM, LPARAM)
{
    m_snapshotSaved = SaveWindowPicture(m_hWnd, m_snapshot);
    // Takes the same way as a pressed OK button, validation included.
    OnOK();
}
