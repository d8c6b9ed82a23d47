#pragma once
// What the external browser view asks of the program: the application's window list,
// the splash window, and the chat window's browser view and status bar. Without a chat window
// (before start-up makes it, after exit) there is neither view nor bar.

#include "client/browser/external/INetscapeViewSite.h"

class CRarozedApp;
class ProgramChatWindow;

class ProgramNetscapeViewSite : public INetscapeViewSite
{
public:
    // Both outlive this object.
    ProgramNetscapeViewSite(CRarozedApp& app, ProgramChatWindow& chat) : m_app(app), m_chat(chat) {}

    void CloseSplash() override;
    void RemoveWindow(win::CWnd* window) override;
    win::HWND ChatBrowserViewParent() override;
    win::HWND ChatStatusBar() override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
};
