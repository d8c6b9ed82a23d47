// The Preferences command.

#include "client/core/app/CRarozedApp.h"

#include "client/core/preferences/CPrefDlg.h"

// Shows the preference sheet only while m_running is set, holding the modal state until it closes.
void CRarozedApp::OnPreferences()
{
    if (!m_running)
        return;
    CPrefDlg sheet(*this, nullptr);
    SetModalState(1);
    sheet.DoModal();
    SetModalState(0);
}
