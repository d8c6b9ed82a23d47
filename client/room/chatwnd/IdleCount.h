#pragma once
// The chat window's idle minutes: a timer of the window counts them; at the idle limit the member
// is warned, and one minute later, unless the warning was answered with OK, the warning closes and
// the session ends with the notice, which the member is then shown. Any input the member gave the
// program within the minute (a key, a click or the pointer in any of its windows: a game board as
// well as the chat) starts the count again, and so do a sent line, an instant message, a question
// and a move to a new location. A limit of 0 means no check.

#include "client/room/chatwnd/IIdleSite.h"
#include "platform/base/WinTypes.h"

#include <memory>

class IModalState;

class IdleCount
{
public:
    static constexpr win::UINT_PTR kTimerId = 0x506;
    static constexpr win::UINT kMinuteMs = 60000;
    // The window's own message of one idle step: wParam 0 warns, 1 ends the session.
    static constexpr win::UINT kWmIdleStep = 0x509;

    // The modal state is set while the warning is up.
    IdleCount(IIdleSite& site, IModalState& modal) : m_site(site), m_modal(modal) {}
    ~IdleCount();
    IdleCount(const IdleCount&) = delete;
    IdleCount& operator=(const IdleCount&) = delete;

    // Starts the timer on the window with the count at 0; nothing while it runs.
    void Start(win::HWND window);
    void Stop();
    void Reset() { m_minutes = 0; }
    bool IsRunning() const { return m_timer != 0; }
    int GetMinutes() const { return m_minutes; }
    bool IsWarning() const { return m_warning != nullptr; }

    // The window's WM_TIMER of this timer and its idle step; false for every other message.
    bool OnMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

private:
    void OnMinute();
    // Whether the member gave input since the count last looked.
    bool TakeNewInput();
    void Warn();
    void EndSession();

    IIdleSite& m_site;
    IModalState& m_modal;
    win::HWND m_window = nullptr;
    win::UINT_PTR m_timer = 0;
    int m_minutes = 0;
    win::DWORD m_inputSeen = 0; // the member's last input when the count last looked
    std::unique_ptr<IIdleWarning> m_warning;
};
