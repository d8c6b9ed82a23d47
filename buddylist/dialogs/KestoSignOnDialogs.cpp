/*
 * Opens the two sign-on dialogs on the main frame and waits for each to end. Without a frame, Sign
 * In is skipped and Server Inaccessible answers false, as if cancelled.
 */
#include "buddylist/dialogs/KestoSignOnDialogs.h"

#include "buddylist/dialogs/CServerInaccessibleDlg.h"
#include "buddylist/dialogs/CSignInDlg.h"
#include "buddylist/frame/CMainFrame.h"

void KestoSignOnDialogs::ShowSignIn(const SignInFields& fields)
{
    if (CMainFrame* frame = GetMainFrame()) {
        CSignInDlg dialog(*frame, fields.member, fields.password, fields.savePassword, fields.community);
        dialog.DoModal();
    }
}

bool KestoSignOnDialogs::ShowServerInaccessible(int form)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return false;
    CServerInaccessibleDlg dialog(*frame, form);
    return dialog.DoModal() == win::IDOK;
}
