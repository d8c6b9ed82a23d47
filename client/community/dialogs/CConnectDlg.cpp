/*
 * Sets up and paints the leaving notice, whose texts are drawn straight onto the dialog.
 * OnInitDialog makes the list font first, since both skinned buttons and OnPaint use it.
 * DoDataExchange carries the check box to and from m_showNextTime, which starts at 1, so the box
 * opens ticked.
 */
#include "client/community/dialogs/CConnectDlg.h"

#include "client/core/preferences/CentreOnDesktop.h"
#include "widgets/ListFont.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

namespace {

// Where the notice's two pictures would stand; the edition has none, so only the texts are
// painted, below the place kept for them.
constexpr int kPicturesTop = 20, kPicturesHeight = 71, kTextGap = 10, kTextLines = 6;
constexpr int kLabelGap = 5;

} // namespace

CConnectDlg::CConnectDlg(IWidgetHost& host, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_ok(host), m_cancel(host)
{
}

void CConnectDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kShowNextTime, m_showNextTime);
}

win::BOOL CConnectDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    if (win::CWinApp* app = win::AfxGetApp()) {
        const win::HICON icon = app->LoadIcon(kAppIcon);
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    {
        // The device context is needed only to create the font; the block releases it before the
        // buttons are set up.
        win::CClientDC dc(this);
        m_font.Attach(CreateListFont(dc.m_hDC));
    }
    const win::COLORREF colour = ::GetColor(kButtonColour);
    for (auto [button, id] : {std::pair<CSkinButton*, int>{&m_ok, win::IDOK}, {&m_cancel, win::IDCANCEL}}) {
        if (win::HWND h = win::GetDlgItem(m_hWnd, id))
            button->SubclassWindow(h);
        button->SetBitmaps(0, 0, colour, colour);
        button->SetFont(&m_font);
    }
    CentreOnDesktop(m_hWnd);
    return TRUE;
}

void CConnectDlg::OnPaint()
{
    win::CPaintDC dc(this);
    win::CRect client;
    GetClientRect(&client);
    win::CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(win::TRANSPARENT);
    win::TEXTMETRIC metrics{};
    win::GetTextMetrics(dc.m_hDC, &metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    // The text starts 20 + 71 + 10 = 101 below the client top and has room for six lines: at a
    // line height of 13 the band runs from 101 to 179.
    win::CRect band(client.left, client.top + kPicturesTop + kPicturesHeight + kTextGap, client.right, 0);
    band.bottom = band.top + kTextLines * lineHeight;
    dc.DrawText(win::AfxLoadString(kNoticeText), &band, win::DT_CENTER | win::DT_WORDBREAK);
    if (win::HWND box = win::GetDlgItem(m_hWnd, kShowNextTime)) {
        win::RECT boxRect;
        win::GetWindowRect(box, &boxRect);
        // A RECT is two POINTs laid end to end, so each corner is converted from screen to client
        // coordinates on its own.
        win::ScreenToClient(m_hWnd, reinterpret_cast<win::POINT*>(&boxRect.left));
        win::ScreenToClient(m_hWnd, reinterpret_cast<win::POINT*>(&boxRect.right));
        // Reaching equally far above and below the box keeps the vertically centred label level
        // with it.
        win::CRect label(boxRect.right + kLabelGap, boxRect.top - kLabelGap, client.right,
                         boxRect.bottom + kLabelGap);
        dc.DrawText(win::AfxLoadString(kShowNextTimeText), &label, win::DT_SINGLELINE | win::DT_VCENTER);
    }
    dc.SelectObject(oldFont);
}

win::HBRUSH CConnectDlg::OnCtlColor(win::CDC* pDC, win::CWnd* /*pWnd*/, win::UINT /*nCtlColor*/)
{
    pDC->SetBkMode(win::TRANSPARENT);
    // The system owns this brush, so it must not be deleted.
    return win::GetSysColorBrush(win::COLOR_BTNFACE);
}
