/*
 * Joins three pages in one sheet and stores their values when OK is pressed. The pages copy the
 * settings when the sheet is built, and OK goes through checks, then Read, then the writes. Any
 * other command passes straight to the base class, so nothing is written for it.
 */
#include "buddylist/dialogs/CPreference.h"

#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/dialogs/SheetButtons.h"
#include "platform/controls/Controls.h"

CPreference::CPreference(CSettings& connection, CIniSettings& settings, int firstPage)
    : win::CPropertySheet(ResString(kesto::IDS_PREFERENCES_CAPTION).c_str()), m_connection(connection),
      m_settings(settings), m_firstPage(firstPage), m_alerts(settings), m_messages(settings),
      m_connectivity(connection)
{
    // The order has to match the Page enum, since firstPage is used as an index into it.
    AddPage(&m_alerts);
    AddPage(&m_messages);
    AddPage(&m_connectivity);
}

win::BOOL CPreference::OnInitDialog()
{
    const win::BOOL result = win::CPropertySheet::OnInitDialog();
    // Every page's window must exist before OK reads them.
    for (int page = 0; page < 3; ++page)
        SetActivePage(page);
    SetActivePage(m_firstPage);
    PlaceSheetButtons(*this);
    return result;
}

win::BOOL CPreference::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::LOWORD(wParam) == win::IDOK) {
        // Connectivity is asked first, and a refusal there skips the Alerts check. Returning TRUE
        // keeps the base class from seeing OK, so the sheet stays open.
        if (!m_connectivity.Check() || !m_alerts.Check())
            return TRUE;
        m_messages.Read();
        m_connectivity.Write(m_connection);
        m_messages.Write(m_settings);
        m_alerts.Write(m_settings);
    }
    return win::CPropertySheet::OnCommand(wParam, lParam);
}
