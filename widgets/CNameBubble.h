#pragma once
// The tooltip-like bubble that shows a name over an avatar or seat, or a tab row's tip, once the
// pointer has rested: a bordered popup owned by the chat window, sized to its lines. The first
// bubble appears one second after ShowFor; while bubbles keep being shown, the next appears
// without that delay, until Cancel restores it.
//
// ShowFor waits 100 ms before it places the bubble; the wait runs on a timer, so the
// user-interface thread never blocks, and Hide or Cancel before it ends drops the placement.

#include "platform/framework/CWnd.h"

#include <string>

class IWidgetHost;

class CNameBubble : public win::CWnd
{
public:
    static constexpr win::UINT_PTR kShowTimer = 2010;
    static constexpr win::UINT kShowDelay = 1000;
    static constexpr win::UINT_PTR kPlaceTimer = 2011;
    static constexpr win::UINT kPlaceDelay = 100;
    static constexpr int kTimerNone = -1;
    static constexpr int kTimerRunning = 1;

    // The host, which outlives the control, serves it; without one, the host the process-wide
    // link answers with.
    explicit CNameBubble(IWidgetHost& host) : m_host(host) {}
    CNameBubble();
    ~CNameBubble() override;

    using win::CWnd::Create;
    // A hidden, bordered popup tool window owned by the parent; the first one of the process
    // makes the bubble font and measures the one-line bubble height.
    win::BOOL Create(win::CWnd* parent);
    // Shows the text at the screen point (a negative x centres the bubble on -x); an empty text
    // only hides the bubble.
    void ShowFor(int x, int y, const std::string& text, win::LONG_PTR showValue);
    // Hides the bubble and stops its timers.
    void Hide();
    // Hides the bubble, stops its timers and restores the one-second delay.
    void Cancel();

    // The height of a bubble of one line, the same for every bubble of the process; 0 until the
    // first bubble is made.
    static int GetLineHeight();

    win::BOOL created = FALSE;
    win::BOOL shownBefore = FALSE;
    int timerState = kTimerNone;
    win::LONG_PTR value = 0; // the caller's value of the bubble shown last

    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    void OnTimer(win::UINT_PTR id) override;
    win::LRESULT OnSetText(win::WPARAM wParam, win::LPARAM lParam);

private:
    IWidgetHost& m_host;

    void Place();
    void StopTimers();

    // The placement that waits for the end of the 100 ms.
    int m_placeX = 0;
    int m_placeY = 0;
    win::LONG_PTR m_placeValue = 0;
};
