#pragma once
// A document template: the resource number and the document, frame and view classes that
// make up one kind of document window. OpenDocumentFile(nullptr) makes a new document with its
// frame and view.

#include "platform/framework/CCmdTarget.h"

#include <vector>

namespace win {

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)

public:
    ~CDocTemplate() override;

    virtual CDocument* CreateNewDocument();
    // A frame (of the template's class, loaded from its resource number) holding a new view
    // of the document.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // Only new documents: lpszPathName must be null (there are no document files).
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    // Whether every document may close (SaveModified).
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    // A new document shown in a new frame, or null (nothing left behind).
    CDocument* OpenNewDocument(BOOL bMakeVisible);

    std::vector<CDocument*> m_docList;
};

} // namespace win
