// The frame's settings dialogs as the program opens them.

#include "buddylist/core/CIniSettings.h"
#include "buddylist/dialogs/CPreference.h"
#include "buddylist/dialogs/CWhoCanSeeMeDlg.h"
#include "buddylist/dialogs/KestoFrameDialogs.h"
#include "platform/controls/Controls.h"

bool KestoFrameDialogs::EditPreferences(CSettings& settings)
{
    // The sheet needs the CIniSettings interface as well as the base one, so settings of another
    // class answer false before a window opens.
    auto* own = dynamic_cast<CIniSettings*>(&settings);
    if (!own)
        return false;
    CPreference sheet(settings, *own, CPreference::AlertsPage);
    return sheet.DoModal() == win::IDOK;
}

void KestoFrameDialogs::ShowWhoCanSeeMe(CBuddyManager& manager, win::CWnd* owner)
{
    // Show returns without waiting for the member, so owner has to outlive this call.
    CWhoCanSeeMeDlg::Show(manager, owner);
}
