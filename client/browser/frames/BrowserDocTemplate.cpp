/*
 * Makes browser frames through the framework's document template. MakeFrame leaves its argument in
 * a member because OpenDocumentFile calls back into CreateNewFrame, whose signature has no room
 * for it. The finished frame comes back the same way, through m_made.
 */
#include "client/browser/frames/BrowserDocTemplate.h"

#include "client/browser/view/CZXDoc.h"
#include "platform/framework/CCreateContext.h"

using namespace win;

BrowserDocTemplate::BrowserDocTemplate(IBrowserFrameSite& site, CBrowserWnd::ViewFactory views)
    : CMultiDocTemplate(kResource, RUNTIME_CLASS(CZXDoc), RUNTIME_CLASS(CBrowserWnd), nullptr), m_site(site),
      m_views(std::move(views))
{
}

CBrowserWnd* BrowserDocTemplate::MakeFrame(bool forPageFrame)
{
    m_forPageFrame = forPageFrame;
    m_made = nullptr;
    return OpenDocumentFile(nullptr, FALSE) ? m_made : nullptr;
}

CFrameWnd* BrowserDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    // The factory must be set before LoadFrame, which creates the window and so runs the
    // OnCreateClient that uses it.
    auto* frame = new CBrowserWnd(m_site, m_forPageFrame);
    frame->UseViewFactory(m_views);
    // A frame that fails deletes itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return nullptr;
    // Recorded only after LoadFrame succeeded, so MakeFrame cannot hand out a frame that deleted
    // itself.
    m_made = frame;
    return frame;
}
