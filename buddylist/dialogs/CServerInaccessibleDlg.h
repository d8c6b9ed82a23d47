#pragma once
// Server Inaccessible (500). Form 1, after a lost connection: "Reconnect" reconnects at once,
// "Cancel" lets the member sign in again later. Form 0, for an unknown member name: titled
// "Registration", "Register" opens the registration page, "Try again" ends it (the sign-on
// controller then opens Sign In again).

#include "platform/framework/CDialog.h"

class CMainFrame;

class CServerInaccessibleDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 500;
    static constexpr int kText = 1048;

    CServerInaccessibleDlg(CMainFrame& frame, int form);

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CMainFrame& m_frame;
    int m_form;
};
