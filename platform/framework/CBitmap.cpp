/*
 * Makes a bitmap that suits a given device context; a null context gives FALSE.
 */
#include "platform/framework/CBitmap.h"

#include "platform/framework/CDC.h"

namespace win {

IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC && Attach(::win::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

} // namespace win
