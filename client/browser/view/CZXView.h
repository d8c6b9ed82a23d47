#pragma once
// The view base of browser views: the browser window covers it, so it draws nothing itself.

#include "platform/framework/CView.h"

class CZXView : public win::CView
{
    DECLARE_DYNAMIC(CZXView)

public:
    void OnDraw(win::CDC* pDC) override;
};
