#include "widgets/IWidgetHost.h"

#include "platform/base/Trace.h"
#include "resources/ZxRes.h"

#include <cstdint>

namespace {

constexpr uint32_t kBubbleColorIndex = 6;
constexpr uint32_t kButtonTransparentIndex = 0;

// Serves the controls of a program that has not connected its own host: no window list, no
// settings set, no instant messages.
class WidgetHostStandIn : public IWidgetHost
{
public:
    void AddWindow(win::CWnd*) override {}
    void RemoveWindow(win::CWnd*) override {}
    bool GetLargeText() override { return false; }
    bool GetTimeStamp() override { return false; }
    bool IsInPrivateRoom() override { return false; }
    void ShowNewImWindow() override { win::trace::Write("widgets: no program to open an instant message"); }
};

WidgetHostStandIn g_widgetHostStandIn;
IWidgetHost* g_widgetHost = &g_widgetHostStandIn;

} // namespace

win::COLORREF IWidgetHost::GetBubbleBackground()
{
    return ::GetColor(kBubbleColorIndex);
}

win::COLORREF IWidgetHost::GetButtonTransparentColor()
{
    return ::GetColor(kButtonTransparentIndex);
}

IWidgetHost& WidgetHost()
{
    return *g_widgetHost;
}

void SetWidgetHost(IWidgetHost* host)
{
    g_widgetHost = host ? host : &g_widgetHostStandIn;
}
