/*
 * Turns each request for a small dialog into a call on that dialog's class and hands back a plain
 * result. No dialog state is kept here, so whether the room-full notice is up is asked of its
 * class.
 */
#include "client/app/dialogs/ProgramSmallDialogs.h"

#include "client/community/dialogs/CConnectDlg.h"
#include "client/community/dialogs/CRoomFullDlg.h"
#include "client/community/dialogs/CServerInaccessibleDlg.h"
#include "client/community/dialogs/CWarningDlg.h"
#include "platform/framework/CWinApp.h"

bool ProgramSmallDialogs::RoomFullShown()
{
    return CRoomFullDlg::Open() != nullptr;
}

win::HWND ProgramSmallDialogs::CreateRoomFullDialog()
{
    return CRoomFullDlg::Make(m_app);
}

bool ProgramSmallDialogs::RunServerInaccessibleDialog()
{
    return CServerInaccessibleDlg::Ask(win::AfxGetMainWnd());
}

void ProgramSmallDialogs::RunWarningDialog(const std::string& text)
{
    CWarningDlg dialog(text, true, 0, win::AfxGetMainWnd());
    dialog.DoModal();
}

ICommunityDialogs::LeavingNoticeAnswer ProgramSmallDialogs::RunLeavingNotice()
{
    CConnectDlg dialog(m_widgets, win::AfxGetMainWnd());
    LeavingNoticeAnswer answer;
    answer.goOn = dialog.DoModal() == win::IDOK;
    // Read after the modal run but before the dialog object is destroyed, whichever button ended
    // it.
    answer.showNextTime = dialog.ShowNextTime();
    return answer;
}
