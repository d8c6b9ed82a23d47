#pragma once
// The "PARTICIPATE" button of a live event: a skinned picture button that alternates its normal
// and highlighted pictures every 2000 ms while an event question is open. Hidden while it does
// not blink. A click runs the application's Participate command.

#include "widgets/CSkinButtonWnd.h"

class IRoomApp;

class CBlinkButtonWnd : public CSkinButtonWnd
{
public:
    static constexpr win::UINT_PTR kBlinkTimerId = 1;
    static constexpr win::UINT kBlinkPeriodMs = 2000;

    // The application, whose Participate command a click runs, outlives the button.
    explicit CBlinkButtonWnd(IRoomApp& app);

    void OnClicked() override;
    // A hidden child titled "PARTICIPATE", made under the application's main window with id 0 and
    // then moved under parent; the command id and the two flags are not used.
    win::BOOL Create(win::CWnd* parent, int left, int top, int right, int bottom, win::UINT id,
                     win::BOOL transparentWindow, win::BOOL transparentPictures) override;
    // Non-zero shows the button and starts blinking; 0 stops and hides it.
    void SetBlinking(int blink);

    void OnTimer(win::UINT_PTR nIDEvent) override;

    win::UINT_PTR blinkTimer = 0;

private:
    IRoomApp& m_app;
};
