#pragma once
// What kesto serves the shared controls of widgets/: every control it makes joins the palette
// window list, the name bubble is white, and the chat-room settings the controls ask for are
// off (kesto's message windows have none of them).

#include "widgets/IWidgetHost.h"

class KestoWidgetHost : public IWidgetHost
{
public:
    // Serves the controls from construction to destruction.
    KestoWidgetHost();
    ~KestoWidgetHost() override;
    KestoWidgetHost(const KestoWidgetHost&) = delete;
    KestoWidgetHost& operator=(const KestoWidgetHost&) = delete;

    void AddWindow(win::CWnd* wnd) override;
    void RemoveWindow(win::CWnd* wnd) override;
    win::COLORREF GetBubbleBackground() override { return win::RGB(255, 255, 255); }
    bool GetLargeText() override { return false; }
    bool GetTimeStamp() override { return false; }
    bool IsInPrivateRoom() override { return false; }
    void ShowNewImWindow() override {}
};
