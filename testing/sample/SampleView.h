#pragma once
// A pane of the sample: fills itself with its colour and writes its name.

#include "platform/framework/CView.h"

#include <string>

class CSampleView : public win::CView
{
    DECLARE_DYNCREATE(CSampleView)

public:
    win::COLORREF m_colour = win::RGB(255, 255, 255);
    std::string m_name;

    void OnDraw(win::CDC* pDC) override;
};
