#pragma once
// The small dialogs the place and the server switch ask for, over the application's main
// window: the room-full notice, the Server Inaccessible question, a received warning and the
// leaving notice.

#include "client/core/neighbours/ICommunityDialogs.h"
#include "platform/base/WinTypes.h"

#include <string>

class CRarozedApp;
class IWidgetHost;

class ProgramSmallDialogs : public ICommunityDialogs
{
public:
    // The application and the controls' host outlive this object.
    ProgramSmallDialogs(CRarozedApp& app, IWidgetHost& widgets) : m_app(app), m_widgets(widgets) {}

    bool RoomFullShown() override;
    win::HWND CreateRoomFullDialog() override;
    bool RunServerInaccessibleDialog() override;
    void RunWarningDialog(const std::string& text) override;
    LeavingNoticeAnswer RunLeavingNotice() override;

private:
    CRarozedApp& m_app;
    IWidgetHost& m_widgets;
};
