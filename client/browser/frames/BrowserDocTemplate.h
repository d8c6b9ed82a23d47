#pragma once
// The application's document template for browser frames (resource 128): a CZXDoc in a
// CBrowserWnd with the view the program chose at start-up. The chosen view class is a factory,
// because views take their host in their constructor.

#include "client/browser/frames/CBrowserWnd.h"
#include "platform/framework/CMultiDocTemplate.h"

class IBrowserFrameSite;

class BrowserDocTemplate : public win::CMultiDocTemplate
{
public:
    static constexpr win::UINT kResource = 128;

    // The site outlives the template.
    BrowserDocTemplate(IBrowserFrameSite& site, CBrowserWnd::ViewFactory views);

    // A new document in a new frame holding a new view, not yet shown; null when any part
    // could not be made (nothing is left behind). forPageFrame: a child of the place's page frame.
    CBrowserWnd* MakeFrame(bool forPageFrame);

    win::CFrameWnd* CreateNewFrame(win::CDocument* pDoc, win::CFrameWnd* pOther) override;

private:
    IBrowserFrameSite& m_site;
    CBrowserWnd::ViewFactory m_views;
    bool m_forPageFrame = false;
    CBrowserWnd* m_made = nullptr;
};
