/*
 * Makes new documents only: a call with a path name fails with ERROR_INVALID_PARAMETER before any
 * document is made.
 */
#include "platform/framework/CMultiDocTemplate.h"

#include "platform/base/WinTypes.h"

namespace win {

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    if (lpszPathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return OpenNewDocument(bMakeVisible);
}

} // namespace win
