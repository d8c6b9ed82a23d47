#pragma once
// The frame around one browser view: a child of the place's page frame (mode 0), or the
// application's service frame for the server's pages (mode 1 directory, 2 event management),
// which hides instead of closing. The mode sets the caption and the view's protocol word.

#include "platform/framework/CFrameWnd.h"

#include <functional>
#include <string>
#include <utility>

class CBrowser;
class CBrowserEvents;
class IBrowserFrameSite;

class CBrowserWnd : public win::CFrameWnd
{
    DECLARE_DYNAMIC(CBrowserWnd)

public:
    // forPageFrame: the frame stands inside the place's page frame. The site outlives the frame.
    CBrowserWnd(IBrowserFrameSite& site, bool forPageFrame);

    // Makes the frame's view in place of the creation context's view class (a view whose
    // constructor takes arguments).
    using ViewFactory = std::function<CBrowser*()>;
    void UseViewFactory(ViewFactory factory) { m_viewFactory = std::move(factory); }

    using win::CFrameWnd::Create;
    // After the template made the frame and its view: false, with the frame destroyed, when the
    // view cannot create (create) or attach its browser.
    bool Create(int mode, CBrowserEvents* events, bool create);
    void SetMode(int mode);
    void Navigate(const std::string& address, int useCache, int unused);
    // Really closes: the frame goes with its view and document.
    void Close();

    CBrowser* view() const { return m_view; }
    int mode() const { return m_mode; }
    const std::string& caption() const { return m_caption; }

    // The caption and the protocol word of a mode.
    static std::string CaptionOf(int mode);
    static const char* ProtocolWordOf(int mode);

protected:
    win::BOOL PreCreateWindow(win::CREATESTRUCT& cs) override;
    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;
    void RecalcLayout(win::BOOL bNotify = TRUE) override;
    void OnUpdateFrameTitle(win::BOOL bAddToTitle) override;
    void OnClose() override;
    void OnSize(win::UINT type, int cx, int cy) override;

private:
    IBrowserFrameSite& m_site;
    ViewFactory m_viewFactory;
    bool m_forPageFrame;
    CBrowser* m_view = nullptr;
    int m_mode = 0;
    std::string m_caption;
};
