/*
 * Holds the instant message options as members between the settings record and the dialog. The
 * constructor fills the members and DoDataExchange moves them to or from the controls. On OK,
 * Check settles the away message in both the member and its edit, so that the later Apply, which
 * reads the controls again, stores the settled text through StoreSettings.
 */
#include "client/core/preferences/CPrefIMPage.h"

#include "client/core/app/CRarozedApp.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"

IMPLEMENT_DYNAMIC(CPrefIMPage, CPrefLatePage)

namespace {

enum IMPageControl
{
    kImInChatPane = 1096,
    kImPlaySound = 1214,
    kImSound = 1215,
    kImChooseSound = 1217,
    kImIgnoreAll = 763,
    kImAwayMessage = 774,
    kImShowWhenIgnoring = 1220,
};

constexpr unsigned kNotAcceptingImsString = 493;

} // namespace

CPrefIMPage::CPrefIMPage(CRarozedApp& app) : CPrefLatePage(app, 576)
{
    const CAppSettings& settings = app.GetSettings();
    m_showWhenIgnoring = settings.ShowImsWhenAway;
    m_inChatPane = settings.ImInternal;
    m_ignoreAll = settings.IgnoreAllIMs;
    m_awayMessage = settings.AwayMsg;
    m_imSound = settings.ImSound;
    m_playSound = settings.PlayIMSound;
}

void CPrefIMPage::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kImShowWhenIgnoring, m_showWhenIgnoring);
    win::DDX_Check(pDX, kImInChatPane, m_inChatPane);
    win::DDX_Check(pDX, kImIgnoreAll, m_ignoreAll);
    win::DDX_Text(pDX, kImAwayMessage, m_awayMessage);
    win::DDX_Text(pDX, kImSound, m_imSound);
    win::DDX_Check(pDX, kImPlaySound, m_playSound);
}

void CPrefIMPage::Check()
{
    if (!m_shown)
        return;
    UpdateData(TRUE);
    UpdateEnabling();
    // With ignoring off, a typed "Back at five" is cleared; with it on, that text stays and only
    // an empty message gets the default.
    if (m_ignoreAll == 0)
        m_awayMessage.clear();
    else if (m_awayMessage.empty())
        m_awayMessage = CRarozedApp::LoadString(kNotAcceptingImsString);
    // The apply reads the controls again: the edit carries the message as fixed here.
    SetDlgItemText(kImAwayMessage, m_awayMessage.c_str());
}

void CPrefIMPage::StoreSettings(CAppSettings& settings)
{
    settings.ShowImsWhenAway = m_showWhenIgnoring;
    settings.ImInternal = m_inChatPane;
    settings.IgnoreAllIMs = m_ignoreAll;
    settings.AwayMsg = m_awayMessage;
    settings.ImSound = m_imSound;
    settings.PlayIMSound = m_playSound;
}

void CPrefIMPage::OnShowWindow(win::BOOL bShow, win::UINT nStatus)
{
    // The base call sets m_shown, without which Check and Apply would skip this page.
    CPrefLatePage::OnShowWindow(bShow, nStatus);
    UpdateEnabling();
}

void CPrefIMPage::UpdateEnabling()
{
    // The button itself is asked, not m_ignoreAll, because a click does not update the member
    // until the next UpdateData.
    if (win::CWnd* box = GetDlgItem(kImShowWhenIgnoring))
        box->EnableWindow(IsDlgButtonChecked(kImIgnoreAll) == win::BST_CHECKED);
}

void CPrefIMPage::OnChooseSound()
{
    ChooseWaveFile(m_imSound, kImSound);
}

const win::MessageMap* CPrefIMPage::GetMessageMap() const
{
    // The base class's map is the parent, so messages not listed here are still looked up there.
    static const win::MessageMap map(
        CPrefLatePage::GetMessageMap(),
        {
            win::MapControl(win::BN_CLICKED, kImIgnoreAll, &CPrefIMPage::UpdateEnabling),
            win::MapControl(win::BN_CLICKED, kImChooseSound, &CPrefIMPage::OnChooseSound),
        });
    return &map;
}
