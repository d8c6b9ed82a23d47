/*
 * Drives a button whose visibility and blinking go together. SetBlinking shows it and runs one
 * timer, and OnTimer swaps the normal and highlighted pictures on each tick until SetBlinking(0)
 * kills the timer and hides the window. A click goes straight to the application.
 */
#include "client/browser/spy/CBlinkButtonWnd.h"

#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWinThread.h"
#include "resources/ZxStringIds.h"

CBlinkButtonWnd::CBlinkButtonWnd(IRoomApp& app) : CSkinButtonWnd(app), m_app(app) {}

void CBlinkButtonWnd::OnClicked()
{
    m_app.OnParticipate();
}

win::BOOL CBlinkButtonWnd::Create(win::CWnd* parent, int left, int top, int right, int bottom, win::UINT,
                                  win::BOOL, win::BOOL)
{
    // Made under the main window as the button always was; without one, under parent directly.
    win::CWnd* main = win::AfxGetMainWnd();
    // WS_VISIBLE is left out, so the button stays hidden until SetBlinking shows it.
    if (!CreateEx(0, nullptr, win::AfxLoadString(kStrParticipate).c_str(),
                  win::WS_CHILD | win::WS_CLIPSIBLINGS, win::CRect(left, top, right, bottom),
                  main ? main : parent, 0))
        return FALSE;
    SetParent(parent);
    return TRUE;
}

void CBlinkButtonWnd::SetBlinking(int blink)
{
    if (blink) {
        ShowWindow(win::SW_SHOW);
        // The page frame calls this on every layout; a running timer is kept, since setting it
        // again would put off the next picture change.
        if (!blinkTimer)
            blinkTimer = SetTimer(kBlinkTimerId, kBlinkPeriodMs);
        return;
    }
    if (blinkTimer)
        KillTimer(blinkTimer);
    blinkTimer = 0;
    ShowWindow(win::SW_HIDE);
}

void CBlinkButtonWnd::OnTimer(win::UINT_PTR nIDEvent)
{
    if (nIDEvent != kBlinkTimerId) {
        CSkinButtonWnd::OnTimer(nIDEvent);
        return;
    }
    // A held or disabled button keeps its picture.
    if (state == kPressed || state == kDisabled)
        return;
    // A highlighted button goes back to normal here.
    SetState(state == kNormal ? kHighlighted : kNormal);
}
