#pragma once
// Flies an outline across the screen from one window rectangle to another: the own avatar
// between the status picture and its place when the member enters or leaves the room, and a
// promotion window flying away. The outline is drawn exclusive-or on the screen context, clipped
// to the part of the chat window that nothing covers, one step per tick of a 1 ms timer; while
// it flies the desktop does not repaint and the chat window holds the mouse.
//
// An animator started without the finish flag deletes itself when it ends (it must then have
// been made with new); with the flag it stays and hands over to the application.

#include "client/room/promo/IRectAnimatorSite.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/WinGdi.h"

#include <optional>

class IAnimatorTimer;

class CRectAnimator
{
public:
    // Prepare's answers.
    static constexpr int kPrepared = 0;
    static constexpr int kNoWindows = 1;
    static constexpr int kBusy = 2;

    // timer null: the message core's.
    explicit CRectAnimator(IRectAnimatorSite& site, IAnimatorTimer* timer = nullptr);
    ~CRectAnimator();
    CRectAnimator(const CRectAnimator&) = delete;
    CRectAnimator& operator=(const CRectAnimator&) = delete;

    // The own avatar's path: direction 1 from the status picture to the avatar (entering),
    // 0 back. kBusy while a promotion's path holds the screen, kNoWindows when either window
    // is missing (nothing set), else kPrepared.
    int Prepare(int direction);
    // A general path; sizeSign +1 grows from's size towards to's, -1 shrinks it; stepLength 0
    // keeps the current one; busy refuses own-avatar paths until this one has flown.
    void SetPath(const win::RECT& from, const win::RECT& to, int sizeSign, int stepLength, int busy);
    // 1 when started; 0 when no path is set, it already runs, or the timer cannot be made.
    int Start(int finish);

    bool IsReady() const { return m_ready; }
    bool IsRunning() const { return m_running; }
    int StepCount() const { return m_stepCount; }
    int StepLength() const { return m_stepLength; }

private:
    static void TimerProc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD);

    void ComputeSteps();
    win::RECT RectAt(int index) const;
    void Tick();
    // Erases the outline and gives back the screen, the mouse and the cursor.
    void Release();
    void Stop();
    static win::HRGN BuildClipRegion(win::HWND chat);

    IRectAnimatorSite& m_site;
    IAnimatorTimer& m_timer;
    std::optional<win::RECT> m_previous; // the outline on the screen now
    win::HRGN m_clip = nullptr;
    win::RECT m_start{};
    win::RECT m_end{};
    double m_dx = 0, m_dy = 0, m_dw = 0, m_dh = 0;
    int m_sizeSign = 1, m_xSign = 1, m_ySign = 1;
    int m_stepIndex = 0;
    int m_stepCount = 0;
    bool m_ready = false;
    bool m_running = false;
    bool m_setBusy = false;
    win::UINT_PTR m_timerId = 0;
    bool m_finish = false;
    win::HWND m_previousCapture = nullptr;
    int m_stepLength;
};
