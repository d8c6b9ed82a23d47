#pragma once
// The 200 x 10 bar in the chat window's status bar that shows how far the current page has
// loaded: a blue bar two pixels per percent in a black frame, on white; at 0 and at 100 or more
// only the button face.

#include "platform/framework/CBrush.h"
#include "platform/framework/CWnd.h"

class IRoomApp;

class CLevelMeter : public win::CWnd
{
public:
    static constexpr win::UINT kChildId = 1;

    // The application, whose window list the meter joins, outlives it.
    CLevelMeter(win::CWnd* parent, IRoomApp& app);
    ~CLevelMeter() override;

    using win::CWnd::Create;
    // A visible child of the parent given at construction, of no size until it is placed.
    win::BOOL Create();
    // Keeps the value and draws the meter again at once.
    void SetValue(int newValue);

    win::CWnd* parentWnd = nullptr;
    int value = 0;
    win::CBrush barBrush{win::COLORREF(0xFF0000)}; // pure blue (blue is the high byte)

protected:
    void OnPaint() override;

private:
    IRoomApp& m_app;
};
