#pragma once
// The five-dice board window: the framework's board with the "Click to keep" tip drawn over its
// painting and its two timers told apart (the sprites' 80 ms step, the tip's 500 ms wait).

#include "games/framework/CBoardWnd.h"

class CDiceBoardWnd : public CBoardWnd
{
public:
    static constexpr win::UINT_PTR kTipTimer = 101;
    static constexpr win::UINT kTipDelayMs = 500;
    static constexpr char kTipText[] = "Click to keep";

    // The game hears the tip's timer through OnTipTimer.
    class ITipListener
    {
    public:
        virtual ~ITipListener() = default;
        virtual void OnTipTimer() = 0;
    };

    CDiceBoardWnd(CGame* game, ITipListener& listener, win::CWnd* parent);

    // The tip box around a board point; Hide takes it away. Both redraw the board.
    void ShowTip(win::POINT at);
    void HideTip();
    bool IsTipShown() const { return m_tipShown; }
    const win::RECT& TipRect() const { return m_tipRect; }

protected:
    void PaintArea(win::CDC* dc, win::CRect area) override;
    void OnTimer(win::UINT_PTR id) override;

private:
    ITipListener& m_listener;
    bool m_tipShown = false;
    win::RECT m_tipRect{};
};
