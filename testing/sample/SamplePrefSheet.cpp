/*
 * Runs the preferences sheet: each page moves its fields to and from its controls in
 * DoDataExchange, and the sheet can photograph itself. When m_snapshot is set, OnInitDialog posts
 * a private message, and its handler saves the picture and presses OK.
 */
#include "testing/sample/SamplePrefSheet.h"

#include "platform/controls/ListControls.h"
#include "platform/framework/DataExchange.h"
#include "testing/sample/SampleSnapshot.h"

using namespace win;

namespace {

constexpr UINT kSnapshot = WM_APP + 2;
constexpr int kSounds = 1201, kAway = 1202, kBackground = 1211;

} // namespace

CSampleGeneralPage::CSampleGeneralPage() : CPropertyPage(210) {}

void CSampleGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, kSounds, m_sounds);
    DDX_Text(pDX, kAway, m_awayMinutes);
    // Follows the exchange of its own field, because a failed check returns the focus to the
    // control exchanged last.
    DDV_MinMaxInt(pDX, m_awayMinutes, 1, 120);
}

CSampleColoursPage::CSampleColoursPage() : CPropertyPage(211) {}

BOOL CSampleColoursPage::OnInitDialog()
{
    // The list is filled before the base class runs the first exchange, which can select
    // m_background only if that string is already there.
    for (const char* colour : {"Cream", "Mint", "Sky"})
        SendDlgItemMessage(kBackground, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
    return CPropertyPage::OnInitDialog();
}

void CSampleColoursPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_LBString(pDX, kBackground, m_background);
}

CSamplePrefSheet::CSamplePrefSheet(CWnd* pParent) : CPropertySheet("Sample Preferences", pParent)
{
    AddPage(&m_general);
    AddPage(&m_colours);
}

const MessageMap* CSamplePrefSheet::GetMessageMap() const
{
    static const MessageMap map(CPropertySheet::GetMessageMap(),
                                {MapMessage(kSnapshot, &CSamplePrefSheet::OnSnapshot)});
    return &map;
}

BOOL CSamplePrefSheet::OnInitDialog()
{
    // The sample has no help: the Help button goes.
    if (CWnd* help = GetDlgItem(IDHELP))
        help->ShowWindow(SW_HIDE);
    // Posted rather than called, so that the sheet finishes its initialisation before the picture
    // is taken.
    if (!m_snapshot.empty())
        PostMessage(kSnapshot);
    return CPropertySheet::OnInitDialog();
}

void CSamplePrefSheet::OnSnapshot(WPARAM, LPARAM)
{
    m_snapshotSaved = SaveWindowPicture(m_hWnd, m_snapshot);
    PressButton(PSBTN_OK);
}
