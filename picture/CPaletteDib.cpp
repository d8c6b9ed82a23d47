/*
 * Loads one palette picture on demand and swaps its palette into device contexts. Selecting goes
 * through EnsureLoaded, so a failed load is tried again at the next call. The palette replaced is
 * kept in a single member until RestorePalette puts it back.
 */
#include "picture/CPaletteDib.h"

#include "picture/PictureResources.h"

CPaletteDib& CPaletteDib::Application()
{
    static CPaletteDib palette;
    return palette;
}

void CPaletteDib::Load(win::WORD resourceId)
{
    m_resourceId = resourceId;
    EnsureLoaded();
}

CPaletteDib* CPaletteDib::EnsureLoaded()
{
    if (!m_loaded && m_resourceId != 0)
        m_loaded =
            LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(unsigned(m_resourceId)));
    return m_loaded ? this : nullptr;
}

win::UINT CPaletteDib::Select(win::HDC hdc, bool background)
{
    if (m_resourceId == 0 || !EnsureLoaded() || !GetPalette())
        return 0;
    m_previousPalette = win::SelectPalette(hdc, GetPalette(), background);
    const win::UINT count = win::RealizePalette(hdc);
    // GDI_ERROR becomes 0, so a failure never reads as a huge entry count.
    return count == win::UINT(win::GDI_ERROR) ? 0 : count;
}

void CPaletteDib::RestorePalette(win::HDC hdc)
{
    if (!m_loaded || !m_previousPalette)
        return;
    win::SelectPalette(hdc, m_previousPalette, TRUE);
    win::RealizePalette(hdc);
    m_previousPalette = nullptr;
}
