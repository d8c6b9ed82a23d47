/*
 * Makes the browser views and frames and keeps track of the one service frame.
 * CreateDocumentTemplate comes first: it stores the view class that MakeView and StartPageBrowser
 * go by, and the template that CreateBrowserFrame needs. The service frame is remembered by window
 * handle and looked up through ServiceFrame() at each use, so a frame that has closed by itself is
 * simply not found. Its events object is made and ended separately, around the frame's life.
 */
#include "client/app/browsersites/ProgramBrowserFrames.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/embedded/CIEBrowser.h"
#include "client/browser/embedded/CLocalPageBrowser.h"
#include "client/browser/external/CNetscapeWWW.h"
#include "client/browser/frames/BrowserDocTemplate.h"
#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/frames/CServiceFrameEvents.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/browser/view/CBrowser.h"
#include "client/core/app/CRarozedApp.h"
#include "platform/base/Trace.h"
#include "platform/browser/Browser.h"
#include "platform/com/BuiltInClasses.h"
#include "platform/user/core/WinUser.h"

namespace {

// The platform's own control starts Chromium, and cannot be made without one.
bool ControlLacksChromium()
{
    // Comparing the factories tells whether the registered control is the platform's own. With any
    // other control the first half is false, and Chromium is not asked about.
    return win::com::FindBuiltInClass(win::CLSID_WebBrowser) == &win::browser::CreateWebBrowser &&
           !win::browser::ChromiumAvailable();
}

} // namespace

ProgramBrowserFrames::ProgramBrowserFrames(CRarozedApp& app, ProgramChatWindow& chat, IBrowserHost& host,
                                           IServicePageLog& servicePages, INetscapeViewSite& externalSite)
    : m_app(app), m_chat(chat), m_host(host), m_servicePages(servicePages), m_externalSite(externalSite)
{
}

ProgramBrowserFrames::~ProgramBrowserFrames() = default;

win::CDocTemplate* ProgramBrowserFrames::CreateDocumentTemplate(CRarozedApp::BrowserClass viewClass)
{
    m_viewClass = viewClass;
    // The lambda reads m_viewClass when a view is made, not now, and it holds this object's
    // pointer, so no view may be made from the template once this object is gone.
    m_template = new BrowserDocTemplate(*this, [this] { return MakeView(); });
    return m_template;
}

bool ProgramBrowserFrames::StartPageBrowser()
{
    // The factory is tested on its own because ControlLacksChromium is also false for a foreign
    // control, which needs no Chromium started. Before CreateDocumentTemplate the class is still
    // Browser, so the answer is false.
    if (m_viewClass != CRarozedApp::BrowserClass::IEBrowser ||
        win::com::FindBuiltInClass(win::CLSID_WebBrowser) != &win::browser::CreateWebBrowser ||
        ControlLacksChromium())
        return false;
    return win::browser::StartChromiumAhead();
}

CBrowser* ProgramBrowserFrames::MakeView()
{
    switch (m_viewClass) {
    case CRarozedApp::BrowserClass::IEBrowser:
        // Tested for each new view, so a later view can get the real control if Chromium has
        // become available; the trace line is still written just once.
        if (ControlLacksChromium()) {
            // The control cannot start: places are entered all the same, over a local page.
            if (!m_toldNoChromium) {
                m_toldNoChromium = true;
                win::trace::Write("browser: no Chromium found (package \"chromium\"): pages show as a local page "
                                  "that says so; places are entered and followed all the same");
            }
            return new CLocalPageBrowser(m_host, m_servicePages);
        }
        return new CIEBrowser(m_host, m_servicePages);
    case CRarozedApp::BrowserClass::NetscapeWWW:
        return new CNetscapeWWW(m_host, m_servicePages, m_externalRun, m_externalSite, m_app);
    default: return new CBrowser(m_host);
    }
}

CBrowserWnd* ProgramBrowserFrames::CreateBrowserFrame(int mode, CBrowserEvents* events, win::CWnd* pageFrame,
                                                      bool show)
{
    // Without a template there is no frame. MakeFrame learns only whether a page frame was given,
    // not which one.
    CBrowserWnd* frame = m_template ? m_template->MakeFrame(pageFrame != nullptr) : nullptr;
    // A frame whose view fails destroys itself.
    if (!frame || !frame->Create(mode, events, show))
        return nullptr;
    return frame;
}

CBrowserWnd* ProgramBrowserFrames::ServiceFrame()
{
    // A window can be gone while its handle is still stored, so the handle is tested before the
    // lookup. The permanent map gives only objects already attached to a window and makes no
    // temporary one.
    if (!m_serviceFrame || !win::IsWindow(m_serviceFrame))
        return nullptr;
    return dynamic_cast<CBrowserWnd*>(win::CWnd::FromHandlePermanent(m_serviceFrame));
}

CBrowserWnd* ProgramBrowserFrames::GetServiceFrame(int mode, bool show)
{
    if (CBrowserWnd* frame = ServiceFrame()) {
        // An existing frame is reused with the new mode and keeps its events. With show false its
        // visibility stays as it was: a frame already on screen is not hidden.
        frame->SetMode(mode);
        if (show) {
            if (CBrowser* view = frame->view(); view && view->attached())
                view->Activate();
            frame->ShowWindow(win::SW_SHOW);
            // Showing a window need not bring a size message when its size is unchanged. This one
            // is sent, so it is handled before the frame is returned.
            frame->SendMessage(win::WM_SIZE, 0, 0);
        }
        return frame;
    }
    // The events pointer is taken here, at creation, so MakeServiceEvents must have run before the
    // first service frame is made.
    CBrowserWnd* frame = CreateBrowserFrame(mode, m_serviceEvents.get(), nullptr, show);
    // A failed creation stores null, and the next call tries again.
    m_serviceFrame = frame ? frame->m_hWnd : nullptr;
    return frame;
}

void ProgramBrowserFrames::HideServiceFrame()
{
    if (CBrowserWnd* frame = ServiceFrame())
        frame->ShowWindow(win::SW_HIDE);
}

void ProgramBrowserFrames::CloseServiceFrame()
{
    if (CBrowserWnd* frame = ServiceFrame())
        frame->Close();
    // Forgotten whether or not a frame was found, so the next GetServiceFrame makes a new one.
    m_serviceFrame = nullptr;
}

void ProgramBrowserFrames::MakeServiceEvents()
{
    m_serviceEvents = std::make_unique<CServiceFrameEvents>(*this);
}

void ProgramBrowserFrames::EndServiceEvents()
{
    // A frame left over must not raise events into freed memory.
    if (CBrowserWnd* frame = ServiceFrame(); frame && frame->view())
        frame->view()->SetEvents(nullptr);
    m_serviceEvents.reset();
}

void ProgramBrowserFrames::NotifyDirectory()
{
    // Nothing is told until MarkBrowserControlInUse has been called; the flag is not cleared again
    // in this class.
    if (!m_controlInUse)
        return;
    // The directory program is told even when there is no service frame to close.
    m_app.SendToDirectory(kDirectoryClass, kDirectoryPlaceFollowed, std::string());
    // Posted: the view is inside its control's navigation event when it reports the place.
    if (CBrowserWnd* frame = ServiceFrame())
        frame->PostMessage(win::WM_CLOSE, 0, 0);
}

win::HWND ProgramBrowserFrames::PageFrameWindow()
{
    // Tested first, so the chat window is not asked for its frame unless the application is
    // running.
    if (!m_app.IsRunning())
        return nullptr;
    CSpyWnd* frame = m_chat.Spy();
    return frame ? frame->m_hWnd : nullptr;
}

win::HWND ProgramBrowserFrames::ChatWindow()
{
    win::CWnd* chat = m_chat.ChatWindow();
    return chat ? chat->GetSafeHwnd() : nullptr;
}

std::string ProgramBrowserFrames::BlankPagePath()
{
    return m_app.m_blankPage;
}
