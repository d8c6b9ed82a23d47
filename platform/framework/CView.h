#pragma once
// A view: a child window of a frame that shows a document. It joins its document when it is
// created from a creation context, draws in OnDraw, gets WM_INITIALUPDATE once before it is
// first shown (OnInitialUpdate), becomes its frame's active view when clicked, and routes
// commands to its document after itself. It lives on the heap and deletes itself with its
// window.

#include "platform/framework/CWnd.h"

namespace win {

class CDocument;
class CFrameWnd;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame that holds the view.
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* pDC);
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the base redraws the view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnPaint() override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;

    const MessageMap* GetMessageMap() const override;

protected:
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    CDocument* m_pDocument = nullptr;
    friend class CDocument;
};

} // namespace win
