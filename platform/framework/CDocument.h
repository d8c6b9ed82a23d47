#pragma once
// A document: the data that one or more views show. It knows its views and its template,
// routes commands to its template after itself, and closes (destroying its frames) when its
// last frame closes. With m_bAutoDelete (the default) it deletes itself when closed.

#include "platform/framework/CCmdTarget.h"

#include <string>
#include <vector>

namespace win {

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument() = default;
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    virtual BOOL OnNewDocument();
    // Whether closing may go on; there is no question to the user here, so the base answers
    // TRUE.
    virtual BOOL SaveModified();
    // Whether the frame may close: the document's last frame asks SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Destroys the frames of the views and, with m_bAutoDelete, the document.
    virtual void OnCloseDocument();
    virtual void OnChangedViewList();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    std::string m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
    bool m_bClosing = false;
};

} // namespace win
