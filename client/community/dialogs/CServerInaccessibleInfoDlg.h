#pragma once
// Server Inaccessible's information page (501), modal: what to check when the server cannot be
// reached; one Cancel.

#include "platform/framework/CDialog.h"

class CServerInaccessibleInfoDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 501;
    static constexpr int kText = 1048;
    static constexpr win::UINT kTextParts[] = {162, 163, 164};

    explicit CServerInaccessibleInfoDlg(win::CWnd* parent) : win::CDialog(kTemplate, parent) {}

protected:
    win::BOOL OnInitDialog() override;
};
