/*
 * Lets a page take part in OK only after it has been shown: OnShowWindow sets the flag that Check
 * and Apply test before they touch any control.
 */
#include "client/core/preferences/CPrefLatePage.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/preferences/IPreferenceUi.h"
#include "client/core/preferences/PrefFileChoice.h"

using win::CPropertyPage;
IMPLEMENT_DYNAMIC(CPrefLatePage, CPropertyPage)

CPrefLatePage::CPrefLatePage(CRarozedApp& app, win::UINT nIDTemplate)
    : win::CPropertyPage(nIDTemplate), m_app(app)
{
}

void CPrefLatePage::Check()
{
    if (m_shown)
        UpdateData(TRUE);
}

void CPrefLatePage::Apply()
{
    if (!m_shown)
        return;
    // StoreSettings copies members, so they must be refreshed from the controls first, and the
    // save has to follow both.
    UpdateData(TRUE);
    StoreSettings(m_app.GetSettings());
    m_app.GetSettings().SaveAllSettings(1, 1);
}

void CPrefLatePage::OnShowWindow(win::BOOL bShow, win::UINT nStatus)
{
    m_shown = 1;
    win::CPropertyPage::OnShowWindow(bShow, nStatus);
}

void CPrefLatePage::ChooseWaveFile(std::string& member, int editId)
{
    if (!ChooseFileIntoEdit(*this, m_hWnd, "WAV (*.wav) |*.wav| All files (*.*)||", ReadOnlyBox::Hidden,
                            member, editId))
        return;
    // Without a player the choice still stands; it is just not heard.
    if (IPreferenceUi* ui = m_app.Neighbours().preferences)
        ui->PlayWaveFile(member);
}
