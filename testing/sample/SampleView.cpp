/*
 * Paints a pane from the colour and name the frame gave it.
 */
#include "testing/sample/SampleView.h"

#include "platform/framework/CDC.h"

using namespace win;

IMPLEMENT_DYNCREATE(CSampleView, CView)

void CSampleView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_colour);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    // The former font is kept and put back after drawing, leaving the DC as it came.
    HGDIOBJ old = SelectObject(*pDC, GetStockObject(DEFAULT_GUI_FONT));
    pDC->DrawText(m_name, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(*pDC, old);
}
