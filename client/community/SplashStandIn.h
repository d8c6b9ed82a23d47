#pragma once
// The splash window until it is built: it keeps the enabled flag and whether it would be up, and
// shows nothing (the splash picture is not in the resource library yet), so start-up goes on as
// it would once the picture had been shown.

#include "client/room/ISplashWindow.h"

class SplashStandIn : public ISplashWindow
{
public:
    void SetSplashEnabled(bool enabled) override { m_enabled = enabled; }
    void ShowSplash(win::HWND parent) override;
    void CloseSplash() override { m_shown = false; }

    bool IsEnabled() const { return m_enabled; }
    bool IsShown() const { return m_shown; }

private:
    bool m_enabled = false;
    bool m_shown = false;
};
