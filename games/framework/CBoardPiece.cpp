/*
 * Loads a named picture from the current resource module into a CDib and draws it stretched or
 * with its transparent colour, whichever the bitmap asks for.
 */
#include "games/framework/CBoardPiece.h"

bool CBoardPiece::LoadResource(std::string_view name)
{
    return LoadResourceOfType(name, "GIFIMAGE");
}

bool CBoardPiece::LoadResourceWithTransparency(std::string_view name, win::COLORREF color)
{
    const bool ok = LoadResource(name);
    // Set even after a failed load; the returned value tells only whether the picture loaded.
    m_dib.SetTransparentColor(true, color);
    return ok;
}

bool CBoardPiece::LoadResourceOfType(std::string_view name, std::string_view type)
{
    m_loaded = m_dib.LoadResourceOfType(win::GetCurrentResourceModule(), win::ResourceId(name), type);
    return m_loaded;
}

void CBoardPiece::Draw(win::HDC dc, const win::RECT& rect)
{
    if (m_dib.IsEmpty())
        return;
    win::COLORREF transparent;
    if (m_dib.GetTransparentColor(transparent))
        m_dib.PaintTransparent(dc, rect);
    else
        m_dib.Paint(dc, rect, CDib::kStretch);
}
