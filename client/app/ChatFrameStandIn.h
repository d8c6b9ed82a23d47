#pragma once
// The chat window until the room view builds it: a plain top-level frame of class "ZXFrame"
// that shows its title and the status text, takes the client core's private messages, hands a
// second start's command line (WM_COPYDATA 0x14E1) to the application, and is published so
// that a second start of the program finds it. Closing it quits the program as the chat
// window's exit does: the window stays until shutdown has saved the settings and destroys it.

#include "platform/framework/CWnd.h"

#include <string>

class ChatFrameStandIn : public win::CWnd
{
public:
    static constexpr const char* kClassName = "ZXFrame";
    // The hand-over code of a second start's command line.
    static constexpr win::ULONG_PTR kCommandLineCode = 0x14E1;

    // Makes the window (hidden, at the default place) and publishes it; false when either fails.
    bool Make(const std::string& title);
    void SetTitle(const std::string& title);
    void SetStatusText(const std::string& text);
    const std::string& GetStatusText() const { return m_statusText; }

protected:
    win::BOOL OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam,
                       win::LRESULT* pResult) override;
    void OnPaint() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    std::string m_statusText;
};
