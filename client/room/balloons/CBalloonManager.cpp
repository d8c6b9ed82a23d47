/*
 * Keeps the list of shown balloons and drives it from one timer. AddBalloon creates a balloon
 * window, picks its side and lists it; OnTimer then animates each entry until its lifetime is
 * over. Removal takes the entry out at once, but the window lives on, hidden, until its posted
 * close arrives and its OnDestroy calls ForgetBalloon. So m_entries holds what is shown, m_windows
 * what still exists. The timer runs only while there is something to time.
 */
#include "client/room/balloons/CBalloonManager.h"

#include "client/room/balloons/CBalloonWnd.h"
#include "client/room/gestures/CGesture.h"

#include <algorithm>

CBalloonManager::CBalloonManager(win::CWnd* chatWindow, IRoomApp& app, IGestureSound* players)
    : m_app(app), m_chatWindow(chatWindow), m_players(players)
{
}

CBalloonManager::~CBalloonManager()
{
    StopSound();
    m_entries.clear();
    while (!m_windows.empty()) {
        CBalloonWnd* balloon = m_windows.back();
        // Taken off first, because DestroyWindow runs the balloon's OnDestroy at once, which calls
        // ForgetBalloon on this same vector. The balloon then deletes itself, so the pointer is
        // dead after the call.
        m_windows.pop_back();
        if (balloon->m_hWnd)
            win::DestroyWindow(balloon->m_hWnd);
    }
    if (m_timerId && m_chatWindow && m_chatWindow->m_hWnd)
        win::KillTimer(m_chatWindow->m_hWnd, m_timerId);
}

int CBalloonManager::ListedLifetime(int lifetime, size_t textBytes)
{
    // A lifetime of 30 with 50 bytes of text gives 30 + 30 * 50 / 100 = 45 ticks, 9 seconds at 200
    // ms; from 100 bytes on it stays at 60.
    return lifetime + lifetime * int(std::min<size_t>(textBytes, 100)) / 100;
}

void CBalloonManager::AddBalloon(win::CWnd* owner, win::CWnd* anchor, int lifetime, win::COLORREF background,
                                 int fontSize, const std::string& text, const CGesture* gesture)
{
    if (text.empty() && !gesture)
        return;
    if (!owner || !anchor || !m_chatWindow)
        return;
    // Done before the side is chosen, so the old balloon takes no room from the new one. It also
    // keeps the list at one entry per owner, which is why RemoveBalloons can stop at the first
    // match.
    RemoveBalloons(owner, false);
    // When the only balloon was just replaced, the list is empty but the timer still runs, and is
    // kept.
    if (m_entries.empty() && !m_timerId) {
        m_timerId = win::SetTimer(m_chatWindow->m_hWnd, kTimerId, kTickMs, nullptr);
        if (!m_timerId)
            return;
    }
    auto* balloon = new CBalloonWnd(this, fontSize);
    balloon->SetBackColor(background);
    if (!balloon->Create(anchor)) {
        delete balloon;
        StopTimerWhenIdle();
        return;
    }
    // Tracked before it is listed: a balloon that finds no side below is only closed by a posted
    // message, and the destructor must still be able to reach it.
    m_windows.push_back(balloon);
    win::CRect ownerRect, anchorRect;
    owner->GetWindowRect(&ownerRect);
    anchor->GetClientRect(&anchorRect);
    anchor->ClientToScreen(&anchorRect);
    balloon->SetContent(anchorRect, ownerRect, owner, text, gesture, ChooseSide(anchorRect, owner));
    if (balloon->GetSide() == CBalloonWnd::kNoSide) {
        CloseBalloon(balloon);
        StopTimerWhenIdle();
        return;
    }
    // This only marks the owner for painting; its WM_PAINT comes later, when the entry with the
    // tail's side is in the list.
    Repaint(owner);
    m_entries.push_back(
        CBalloonEntry{owner, balloon, 0, ListedLifetime(lifetime, text.size()), balloon->GetSide()});
}

int CBalloonManager::ChooseSide(const win::RECT& anchorRect, win::CWnd* owner) const
{
    win::CRect o;
    owner->GetWindowRect(&o);
    // The free area starts as the whole anchor and each listed balloon cuts it back. The two axes
    // are judged apart, so a balloon higher up narrows the room above even when it stands far to
    // one side.
    win::RECT free = anchorRect;
    for (const CBalloonEntry& entry : m_entries) {
        win::CRect b;
        entry.balloon->GetWindowRect(&b);
        if (o.left < b.left && b.left < free.right)
            free.right = b.left;
        if (free.left < b.right && b.right < o.right)
            free.left = b.right;
        if (free.top < b.bottom && b.bottom < o.bottom)
            free.top = b.bottom;
        if (o.top < b.top && b.top < free.bottom)
            free.bottom = b.top;
    }
    const int above = o.top - free.top, below = free.bottom - o.bottom;
    const int left = o.left - free.left, right = free.right - o.right;
    const int horizontal = left < right ? 1 : 0;
    // Above wins unless it is tight and below is roomier; equal room left and right gives left.
    // With no other balloons, an anchor of 600 by 400 and an owner from (100, 50) to (150, 130)
    // leave 50 above, 270 below, 100 left and 450 right: 2 + 1, below-right.
    const bool goBelow = above < kRoomAbove && below > above;
    return (goBelow ? 2 : 0) + horizontal;
}

void CBalloonManager::CloseBalloon(CBalloonWnd* balloon)
{
    // Posted: a balloon may be closing itself from inside its own click.
    balloon->ShowWindow(win::SW_HIDE);
    balloon->PostMessage(win::WM_CLOSE);
}

void CBalloonManager::Repaint(win::CWnd* owner)
{
    if (owner && owner->m_hWnd)
        owner->Invalidate();
}

void CBalloonManager::RemoveEntry(size_t index, bool noRepaint)
{
    // A copy, as the erase would invalidate a reference. Erasing comes before the repaint so that
    // DrawTails no longer finds the tail.
    const CBalloonEntry entry = m_entries[index];
    m_entries.erase(m_entries.begin() + ptrdiff_t(index));
    CloseBalloon(entry.balloon);
    if (!noRepaint)
        Repaint(entry.owner);
    if (m_soundOwner == entry.balloon)
        StopSound();
}

void CBalloonManager::RemoveBalloons(win::CWnd* owner, bool noRepaint)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [owner](const CBalloonEntry& e) { return e.owner == owner; });
    if (it != m_entries.end())
        RemoveEntry(size_t(it - m_entries.begin()), noRepaint);
}

void CBalloonManager::RemoveBalloon(CBalloonWnd* balloon)
{
    if (m_soundOwner == balloon)
        StopSound();
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [balloon](const CBalloonEntry& e) { return e.balloon == balloon; });
    if (it != m_entries.end())
        RemoveEntry(size_t(it - m_entries.begin()), false);
}

void CBalloonManager::ForgetBalloon(CBalloonWnd* balloon)
{
    // Usually the entry is gone by now, but a balloon can also be destroyed along with its parent,
    // the anchor. A leftover entry would make OnTimer step a deleted object.
    std::erase_if(m_entries, [balloon](const CBalloonEntry& e) { return e.balloon == balloon; });
    std::erase(m_windows, balloon);
    // Its sound would otherwise wait for a window that is no more.
    if (m_soundOwner == balloon)
        StopSound();
}

void CBalloonManager::DrawTails(win::CWnd* owner, win::HDC dc)
{
    win::CRect client;
    owner->GetClientRect(&client);
    for (const CBalloonEntry& entry : m_entries) {
        if (entry.owner != owner || entry.side == CBalloonWnd::kNoSide)
            continue;
        // The shape for above-left, mirrored for the other sides. In a client area of 60 by 80 the
        // tip (18, 12) becomes (42, 67) for below-right.
        win::POINT tail[] = {{0, 0}, {6, 0}, {18, 12}, {0, 2}};
        for (win::POINT& p : tail) {
            if (entry.side == CBalloonWnd::kAboveRight || entry.side == CBalloonWnd::kBelowRight)
                p.x = client.Width() - p.x;
            if (entry.side == CBalloonWnd::kBelowLeft || entry.side == CBalloonWnd::kBelowRight)
                p.y = client.Height() - 1 - p.y;
        }
        win::HBRUSH brush = win::CreateSolidBrush(entry.balloon->GetBackColor());
        win::HGDIOBJ oldBrush = win::SelectObject(dc, brush);
        win::HGDIOBJ oldPen = win::SelectObject(dc, win::GetStockObject(win::NULL_PEN));
        win::Polygon(dc, tail, 4);
        // The fill had no outline; only the two long sides get a line, so the tail stays open at
        // the owner's corner, towards the balloon.
        win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
        win::MoveToEx(dc, tail[1].x, tail[1].y, nullptr);
        win::LineTo(dc, tail[2].x, tail[2].y);
        win::LineTo(dc, tail[3].x, tail[3].y);
        win::SelectObject(dc, oldPen);
        win::SelectObject(dc, oldBrush);
        win::DeleteObject(brush);
    }
}

void CBalloonManager::OnTimer(win::UINT_PTR id)
{
    if (!m_timerId || id != m_timerId)
        return;
    // Stepping a balloon may play a sound but never changes the list; expiring does.
    for (size_t i = 0; i < m_entries.size();) {
        CBalloonEntry& entry = m_entries[i];
        // With a lifetime of 45 the balloon is stepped on 45 ticks and removed on the 46th.
        if (++entry.ticks <= entry.lifetime) {
            entry.balloon->Animate();
            ++i;
        } else {
            // The index stays, because the next entry has moved into this place; the entry
            // reference is no longer valid.
            RemoveEntry(i, false);
        }
    }
    StopTimerWhenIdle();
}

void CBalloonManager::StopTimerWhenIdle()
{
    if (!m_entries.empty() || !m_timerId)
        return;
    if (m_chatWindow && m_chatWindow->m_hWnd)
        win::KillTimer(m_chatWindow->m_hWnd, m_timerId);
    // Zero lets the next AddBalloon start a timer again, and makes OnTimer ignore a tick that was
    // already queued.
    m_timerId = 0;
}
