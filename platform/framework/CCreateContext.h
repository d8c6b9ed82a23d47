#pragma once
// What a frame needs to make its view, handed through the window's creation parameter.

#include "platform/framework/CObject.h"

namespace win {

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

} // namespace win
