#pragma once
// The windows start-up makes and shutdown ends, until their subsystems build them: the chat
// window is the stand-in frame, placed at the saved rectangle (maximised when none is saved);
// the status picture, the browser document template and the companion objects are not made, so
// shutdown has nothing of them to end.

#include "client/core/IStartupWindows.h"
#include "platform/base/WinTypes.h"

class ChatFrameStandIn;

class StartupWindowsStandIn : public IStartupWindows
{
public:
    explicit StartupWindowsStandIn(ChatFrameStandIn& frame) : m_frame(frame) {}

    win::CWnd* CreateChatWindow() override;
    void TakeWindowLayout(const std::string& layout, int x, int y, int width, int height) override;
    void PlaceChatWindow() override;
    void CloseSplash() override {}
    void TakeBackTornOffPages() override {}
    void DestroyChatWindow() override;

    win::CWnd* CreateStatusPicture(win::HWND parent) override;
    void DestroyStatusPicture() override {}
    win::CDocTemplate* CreateDocumentTemplate(CRarozedApp::BrowserClass viewClass) override;

    bool Make(StartupObject object) override;
    void End(StartupObject /*object*/) override {}

private:
    ChatFrameStandIn& m_frame;
    win::RECT m_saved{};
};
