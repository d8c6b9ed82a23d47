/*
 * Turns one-minute timer ticks into a warning and then the end of the session. OnMinute counts and
 * posts a step message, and OnMessage checks that step against the present count before Warn or
 * EndSession runs. The warning is modal, so ticks and the end step arrive while Warn is still
 * waiting in RunModal; m_warning marks that state.
 */
#include "client/room/chatwnd/IdleCount.h"

#include "client/core/services/IModalState.h"
#include "client/room/chatwnd/IIdleSite.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

constexpr win::WPARAM kWarnStep = 0;
constexpr win::WPARAM kEndStep = 1;

} // namespace

IdleCount::~IdleCount()
{
    Stop();
}

void IdleCount::Start(win::HWND window)
{
    if (m_timer)
        return;
    m_window = window;
    m_minutes = 0;
    // Takes the present input time as the baseline, so input from before the start does not count
    // as new at the first tick.
    TakeNewInput();
    m_timer = win::SetTimer(window, kTimerId, kMinuteMs, nullptr);
}

void IdleCount::Stop()
{
    if (!m_timer)
        return;
    win::KillTimer(m_window, kTimerId);
    m_timer = 0;
}

bool IdleCount::OnMessage(win::UINT message, win::WPARAM wParam, win::LPARAM /*lParam*/)
{
    if (message == win::WM_TIMER && wParam == kTimerId) {
        OnMinute();
        return true;
    }
    if (message != kWmIdleStep)
        return false;
    // A step posted before the count started again has lost its reason.
    const int limit = m_site.GetIdleLimit();
    if (limit <= 0)
        return true;
    if (wParam == kWarnStep && m_minutes >= limit)
        Warn();
    else if (wParam == kEndStep && m_minutes > limit)
        EndSession();
    return true;
}

bool IdleCount::TakeNewInput()
{
    win::LASTINPUTINFO last;
    if (!win::GetLastInputInfo(&last) || last.dwTime == m_inputSeen)
        return false;
    m_inputSeen = last.dwTime;
    return true;
}

void IdleCount::OnMinute()
{
    // While the warning is up only its answer keeps the session.
    if (!m_warning && TakeNewInput()) {
        // The input time is not read while the warning is up, so input given meanwhile still
        // counts as new at the first tick after it closes.
        m_minutes = 0;
        return;
    }
    ++m_minutes;
    const int limit = m_site.GetIdleLimit();
    if (limit <= 0)
        return;
    // Equality posts each step once per run of the count: with a limit of 10, tick 10 warns, tick
    // 11 ends the session and tick 12 posts nothing.
    if (m_minutes == limit)
        win::PostMessage(m_window, kWmIdleStep, kWarnStep, 0);
    else if (m_minutes == limit + 1)
        win::PostMessage(m_window, kWmIdleStep, kEndStep, 0);
}

void IdleCount::Warn()
{
    if (m_warning)
        return;
    m_warning = m_site.MakeIdleWarning();
    if (!m_warning)
        return;
    m_modal.SetModalState(1);
    if (m_warning->RunModal())
        m_minutes = 0;
    m_warning.reset();
    m_modal.SetModalState(0);
}

void IdleCount::EndSession()
{
    // Only asks the dialog to close; Warn, still inside RunModal, releases the object once that
    // returns.
    if (m_warning)
        m_warning->Close();
    m_site.DisconnectWithNotice();
    m_site.ShowIdleEnd();
}
