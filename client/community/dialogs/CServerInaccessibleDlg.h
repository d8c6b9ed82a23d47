#pragma once
// Server Inaccessible (500), modal: Cancel (the default), Reconnect, or More Info, which ends
// this question so that its caller shows the information page and asks again. Ask runs that
// round until the member answers Cancel or Reconnect.

#include "platform/framework/CDialog.h"

class CServerInaccessibleDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 500;
    static constexpr int kText = 1048, kMoreInfo = 1204;
    static constexpr win::UINT kQuestionText = 143;

    explicit CServerInaccessibleDlg(win::CWnd* parent) : win::CDialog(kTemplate, parent) {}

    // True when the member chose to reconnect.
    static bool Ask(win::CWnd* parent);

protected:
    win::BOOL OnInitDialog() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnMoreInfo();
};
