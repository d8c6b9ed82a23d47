/*
 * Makes the documents of one kind together with their frames, and keeps the list of those that are
 * open. OpenNewDocument creates the document, then a frame whose creation context leads to the
 * view, then lets the document initialise itself and shows the frame. The list and each document's
 * m_pDocTemplate mirror each other. Since closing a document can delete it and so change the list,
 * the loops that call into documents walk a copy.
 */
#include "platform/framework/CDocTemplate.h"

#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"

#include <algorithm>

namespace win {

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // The documents outlive no template: they are told it is gone.
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (doc)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (!m_pFrameClass)
        return nullptr;
    // Travels through LoadFrame to the frame's OnCreate, which makes the view from it. It lives on
    // this stack, so nobody may keep its address after LoadFrame returns.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame)
        return nullptr;
    // A frame that fails deletes itself (its PostNcDestroy).
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
    m_docList.push_back(pDoc);
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
    // A document that has since been given to another template keeps that link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::SaveAllModified()
{
    std::vector<CDocument*> docs = m_docList;
    for (CDocument* doc : docs)
        if (!doc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    std::vector<CDocument*> docs = m_docList;
    for (CDocument* doc : docs)
        if (std::find(m_docList.begin(), m_docList.end(), doc) != m_docList.end())
            doc->OnCloseDocument();
}

CDocument* CDocTemplate::OpenNewDocument(BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    // The document must not close itself while it has no view yet.
    BOOL autoDelete = doc->m_bAutoDelete;
    // Otherwise a view removed during a failed frame creation would empty the view list, and the
    // document would delete itself while still in use here.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame || !doc->OnNewDocument()) {
        if (frame)
            frame->DestroyWindow();
        // Automatic deletion is back on by now, so destroying the frame may already have deleted
        // the document. It is deleted here only while still listed.
        if (std::find(m_docList.begin(), m_docList.end(), doc) != m_docList.end()) {
            RemoveDocument(doc);
            delete doc;
        }
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

} // namespace win
