#pragma once
// The application's browser frames in the program: the document template start-up makes for the
// chosen view class, the frames it makes (the page frame's child and the one service frame), the
// service frame's events, and the flag that the embedded control shows the pages. The external
// browser's run is shared by every view of that class.

#include "client/browser/external/ExternalBrowserRun.h"
#include "client/browser/frames/IBrowserFrameSite.h"
#include "client/browser/frames/IServiceFrameOwner.h"
#include "client/browser/frames/IServiceFrames.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/IBrowserControl.h"

#include <memory>

class BrowserDocTemplate;
class CBrowser;
class CBrowserEvents;
class CServiceFrameEvents;
class IBrowserHost;
class INetscapeViewSite;
class IServicePageLog;
class ProgramChatWindow;

namespace win {
class CDocTemplate;
class CWnd;
}

class ProgramBrowserFrames : public IBrowserFrameSite,
                             public IServiceFrames,
                             public IServiceFrameOwner,
                             public IBrowserControl
{
public:
    static constexpr const char* kDirectoryClass = "ZXDirectory";
    static constexpr uint32_t kDirectoryPlaceFollowed = 0x601;

    // All outlive this object.
    ProgramBrowserFrames(CRarozedApp& app, ProgramChatWindow& chat, IBrowserHost& host, IServicePageLog& servicePages,
                         INetscapeViewSite& externalSite);
    ~ProgramBrowserFrames() override;
    ProgramBrowserFrames(const ProgramBrowserFrames&) = delete;
    ProgramBrowserFrames& operator=(const ProgramBrowserFrames&) = delete;

    // Start-up's template (resource 128) for views of the class; the application owns it.
    win::CDocTemplate* CreateDocumentTemplate(CRarozedApp::BrowserClass viewClass);
    // CRarozedApp::CreateBrowserFrame: a frame in the mode with its view raising the events, a
    // child of the page frame when one is given, shown with show; null when any part fails.
    CBrowserWnd* CreateBrowserFrame(int mode, CBrowserEvents* events, win::CWnd* pageFrame, bool show);

    // ---- the service frame ----
    CBrowserWnd* GetServiceFrame(int mode, bool show) override;
    CBrowserWnd* ServiceFrame() override;
    void HideServiceFrame();
    // Really closes it, with its view and document.
    void CloseServiceFrame();
    // The service frame's events live from start-up's companions to shutdown's.
    void MakeServiceEvents();
    void EndServiceEvents();

    // ---- the embedded control ----
    // IsIEAvailable: the control is always offered; without Chromium its creation fails and the
    // view says so.
    bool BrowserControlAvailable() override { return true; }
    void MarkBrowserControlInUse() override { m_controlInUse = true; }
    bool ControlInUse() const { return m_controlInUse; }
    // The pages' browser starts now, while the program goes on, when the pages show in the
    // platform's control; false when nothing was started.
    bool StartPageBrowser();
    // CRarozedApp::NotifyDirectory.
    void NotifyDirectory() override;

    // ---- IBrowserFrameSite ----
    win::HWND PageFrameWindow() override;
    win::HWND ChatWindow() override;
    std::string BlankPagePath() override;

private:
    CBrowser* MakeView();

    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    IBrowserHost& m_host;
    IServicePageLog& m_servicePages;
    INetscapeViewSite& m_externalSite;
    ExternalBrowserRun m_externalRun;
    CRarozedApp::BrowserClass m_viewClass = CRarozedApp::BrowserClass::Browser;
    BrowserDocTemplate* m_template = nullptr; // the application's
    win::HWND m_serviceFrame = nullptr;
    std::unique_ptr<CServiceFrameEvents> m_serviceEvents;
    bool m_controlInUse = false;
    // The trace has said once why the pages show as a local page.
    bool m_toldNoChromium = false;
};
