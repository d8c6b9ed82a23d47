#pragma once
// The leaving notice (476), modal: shown when the member moves from the community's own server
// to another one. OK goes on with the move, Cancel stays; the check box says whether the notice
// shows next time.

#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "widgets/CSkinButton.h"

class CConnectDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 476;
    static constexpr int kShowNextTime = 1183, kLeftPicture = 1186, kRightPicture = 1187;
    static constexpr win::UINT kNoticeText = 335, kShowNextTimeText = 336;
    static constexpr unsigned kButtonColour = 9;
    static constexpr int kAppIcon = 128;

    // The controls' host outlives the dialog.
    CConnectDlg(IWidgetHost& host, win::CWnd* parent);

    // The check box as OK took it.
    bool ShowNextTime() const { return m_showNextTime != 0; }

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnPaint() override;
    win::HBRUSH OnCtlColor(win::CDC* pDC, win::CWnd* pWnd, win::UINT nCtlColor) override;

private:
    int m_showNextTime = 1;
    CSkinButton m_ok;
    CSkinButton m_cancel;
    win::CFont m_font;
};
