/*
 * Gives browser views run-time class information and an empty draw handler.
 */
#include "client/browser/view/CZXView.h"

using win::CView;

IMPLEMENT_DYNAMIC(CZXView, CView)

void CZXView::OnDraw(win::CDC*) {}
