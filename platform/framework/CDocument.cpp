/*
 * Keeps a document and its views linked in both directions and closes them together. Adding or
 * removing a view ends in OnChangedViewList, and losing the last one leads to OnCloseDocument,
 * which destroys the remaining frames and may delete the document. m_bClosing stops that path from
 * entering itself while the views disappear one by one.
 */
#include "platform/framework/CDocument.h"

#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"

#include <algorithm>

namespace win {

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views may outlive the document, so their back pointers are cleared first.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    m_viewList.clear();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    // Must stay last: when this was the last view, the call may delete the document.
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy keeps the loop valid when OnUpdate adds or removes views. With a null pSender each
    // view is updated.
    std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
}

void CDocument::OnChangedViewList()
{
    // A document that lost its last view goes with it.
    if (m_viewList.empty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

BOOL CDocument::OnNewDocument()
{
    m_bModified = FALSE;
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    // A single view in another frame is enough to allow closing without asking. With no views at
    // all, SaveModified decides.
    for (CView* view : m_viewList)
        if (view->GetParentFrame() != pFrame)
            return TRUE; // another frame keeps the document
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    // Destroying the frames removes views, which leads back here through OnChangedViewList;
    // without the flag the document would be deleted in the middle of the loop.
    m_bClosing = true;
    std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        // The view may already be gone with a frame destroyed for an earlier one.
        if (std::find(m_viewList.begin(), m_viewList.end(), view) == m_viewList.end())
            continue;
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->DestroyWindow();
        else
            view->DestroyWindow();
    }
    // A document without automatic deletion survives and can be closed again later.
    m_bClosing = false;
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

} // namespace win
