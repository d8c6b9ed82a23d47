#pragma once
// The small dialogs the place and the server switch ask for: the room-full notice, the Server
// Inaccessible question, a received warning and the leaving notice.

#include "platform/base/WinTypes.h"

#include <string>

class ICommunityDialogs
{
public:
    virtual ~ICommunityDialogs() = default;

    // The process-wide flag the room-full dialog keeps while it is shown.
    virtual bool RoomFullShown() = 0;
    // The modeless room-full notice (CRoomFullDlg, dialog 340, text 586).
    virtual win::HWND CreateRoomFullDialog() = 0;
    // CServerInaccessibleDlg, modal: true when the user chose to reconnect.
    virtual bool RunServerInaccessibleDialog() = 0;
    // CWarningDlg, modal.
    virtual void RunWarningDialog(const std::string& text) = 0;
    // The leaving notice (CConnectDlg), modal: whether the member goes on to the other server,
    // and whether the notice is to show next time.
    struct LeavingNoticeAnswer
    {
        bool goOn = false;
        bool showNextTime = true;
    };
    virtual LeavingNoticeAnswer RunLeavingNotice() = 0;
};
