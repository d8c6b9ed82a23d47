#include "client/room/promo/CRectAnimator.h"

#include "client/room/promo/AnimatorTimer.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr win::UINT_PTR kTimerId = 100;
constexpr win::UINT kTimerMs = 1;
// Pixels per step: fewer on a small screen, where the distances are shorter.
constexpr int kSmallScreenHeight = 500;
constexpr int kSmallScreenStep = 30;
constexpr int kScreenStep = 60;
constexpr int kMinimumSteps = 2;
constexpr int kOutlineFrames = 3;

// The animator whose timer runs: the callback has nothing else to find it by.
CRectAnimator* s_running = nullptr;
// A promotion's path holds the screen: own-avatar paths are refused.
bool s_busy = false;

int Width(const win::RECT& r)
{
    return r.right - r.left;
}

int Height(const win::RECT& r)
{
    return r.bottom - r.top;
}

int Truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}

void DrawOutline(win::HDC dc, const win::RECT& r)
{
    for (int inset = 0; inset < kOutlineFrames; ++inset) {
        win::RECT frame{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        win::DrawFocusRect(dc, &frame);
    }
}

} // namespace

CRectAnimator::CRectAnimator(IRectAnimatorSite& site, IAnimatorTimer* timer)
    : m_site(site), m_timer(timer ? *timer : MessageCoreTimer::Shared()),
      m_stepLength(win::GetSystemMetrics(win::SM_CYSCREEN) <= kSmallScreenHeight ? kSmallScreenStep
                                                                                 : kScreenStep)
{
}

CRectAnimator::~CRectAnimator()
{
    if (m_running)
        Release();
    else if (m_setBusy)
        s_busy = false; // a promotion closed before it flew
}

int CRectAnimator::Prepare(int direction)
{
    if (s_busy)
        return kBusy;
    std::optional<win::RECT> avatar = m_site.OwnAvatarRect();
    std::optional<win::RECT> status = m_site.StatusPictureRect();
    if (!avatar || !status)
        return kNoWindows;
    m_start = direction == 1 ? *status : *avatar;
    m_end = direction == 1 ? *avatar : *status;
    // The position's signs come from where the two windows stand, so that the outline always
    // moves towards its target; the size grows on the way in and shrinks on the way out.
    m_xSign = m_start.left < m_end.left ? 1 : -1;
    m_ySign = m_start.top < m_end.top ? 1 : -1;
    m_sizeSign = direction == 1 ? 1 : -1;
    ComputeSteps();
    m_site.RepaintPlaceView(*avatar);
    m_ready = true;
    return kPrepared;
}

void CRectAnimator::SetPath(const win::RECT& from, const win::RECT& to, int sizeSign, int stepLength,
                            int busy)
{
    s_busy = busy != 0;
    m_setBusy = s_busy;
    m_start = from;
    m_end = to;
    m_xSign = from.left < to.left ? 1 : -1;
    m_ySign = from.top < to.top ? 1 : -1;
    m_sizeSign = sizeSign;
    if (stepLength != 0)
        m_stepLength = stepLength;
    ComputeSteps();
    m_ready = true;
}

void CRectAnimator::ComputeSteps()
{
    double dx = std::abs(m_start.left - m_end.left);
    double dy = std::abs(m_start.top - m_end.top);
    double distance = std::sqrt(dx * dx + dy * dy);
    int n = m_stepLength > 0 ? Truncated(distance / m_stepLength) : 0;
    n = std::max(n, kMinimumSteps);
    m_dx = dx / (n + 1);
    m_dy = dy / (n + 1);
    m_dw = std::abs(Width(m_start) - Width(m_end)) / double(n + 1);
    m_dh = std::abs(Height(m_start) - Height(m_end)) / double(n + 1);
    m_stepCount = n;
}

int CRectAnimator::Start(int finish)
{
    if (!m_ready || m_running)
        return 0;
    m_timerId = m_timer.Set(kTimerId, kTimerMs, &CRectAnimator::TimerProc);
    if (m_timerId == 0)
        return 0;
    m_running = true;
    win::HWND chat = m_site.ChatWindow();
    if (chat)
        win::UpdateWindow(chat);
    if (win::HWND people = m_site.PeopleManagerWindow())
        win::UpdateWindow(people);
    // No raised priority: the steps are short and the rest of the program must keep going.
    m_previousCapture = win::GetCapture();
    if (chat)
        win::SetCapture(chat);
    win::SetCursor(win::LoadCursor(nullptr, win::IDC_WAIT));
    win::LockWindowUpdate(win::GetDesktopWindow());
    m_clip = BuildClipRegion(chat);
    m_finish = finish != 0;
    m_stepIndex = 0;
    s_running = this;
    return 1;
}

// The part of the chat window that no window above it covers: the desktop, less the chat
// window, plus every window above it, taken from the desktop again.
win::HRGN CRectAnimator::BuildClipRegion(win::HWND chat)
{
    win::RECT desktop{};
    win::GetWindowRect(win::GetDesktopWindow(), &desktop);
    win::HRGN clip = win::CreateRectRgn(desktop.left, desktop.top, desktop.right, desktop.bottom);
    win::HWND top = win::GetWindow(win::GetDesktopWindow(), win::GW_CHILD);
    for (win::HWND w = top ? win::GetWindow(top, win::GW_HWNDLAST) : nullptr; w;
         w = win::GetWindow(w, win::GW_HWNDPREV)) {
        if (!win::IsWindowVisible(w))
            continue;
        win::RECT r{};
        win::GetWindowRect(w, &r);
        win::HRGN window = win::CreateRectRgn(r.left, r.top, r.right, r.bottom);
        win::CombineRgn(clip, clip, window, w == chat ? win::RGN_XOR : win::RGN_OR);
        win::DeleteObject(window);
    }
    win::HRGN whole = win::CreateRectRgn(desktop.left, desktop.top, desktop.right, desktop.bottom);
    win::CombineRgn(clip, clip, whole, win::RGN_XOR);
    win::DeleteObject(whole);
    return clip;
}

void CRectAnimator::TimerProc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    if (s_running)
        s_running->Tick();
}

win::RECT CRectAnimator::RectAt(int index) const
{
    if (index == 0)
        return m_start;
    if (index == m_stepCount)
        return m_end;
    int left = m_start.left + Truncated(m_xSign * m_dx * index);
    int top = m_start.top + Truncated(m_ySign * m_dy * index);
    int width = Width(m_start) + Truncated(m_sizeSign * m_dw * index);
    int height = Height(m_start) + Truncated(m_sizeSign * m_dh * index);
    return win::RECT{left, top, left + width, top + height};
}

void CRectAnimator::Tick()
{
    if (m_stepIndex > m_stepCount) {
        Stop();
        return;
    }
    win::HDC dc = win::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    win::SelectClipRgn(dc, m_clip);
    if (m_previous)
        DrawOutline(dc, *m_previous);
    m_previous = RectAt(m_stepIndex++);
    DrawOutline(dc, *m_previous);
    win::DeleteDC(dc);
}

void CRectAnimator::Release()
{
    if (m_previous) {
        win::HDC dc = win::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        win::SelectClipRgn(dc, m_clip);
        DrawOutline(dc, *m_previous);
        win::DeleteDC(dc);
        m_previous.reset();
    }
    m_timer.Kill(m_timerId);
    m_timerId = 0;
    m_running = false;
    if (s_running == this)
        s_running = nullptr;
    s_busy = false;
    m_setBusy = false;
    win::LockWindowUpdate(nullptr);
    win::SetCursor(win::LoadCursor(nullptr, win::IDC_ARROW));
    // The mouse goes back to whoever held it before, a drag for one.
    if (m_previousCapture && win::IsWindow(m_previousCapture))
        win::SetCapture(m_previousCapture);
    else
        win::ReleaseCapture();
    m_previousCapture = nullptr;
    win::DeleteObject(m_clip);
    m_clip = nullptr;
}

void CRectAnimator::Stop()
{
    Release();
    if (m_finish)
        m_site.FinishEnterOrLeave();
    else
        delete this;
}
