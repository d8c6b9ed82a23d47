#pragma once
// A picture of the module's resources that a board draws: a game's piece, button face or
// decoration. A failed load keeps the piece empty; it then draws nothing.

#include "picture/CDib.h"
#include "platform/framework/CObject.h"

#include <string_view>

class CBoardPiece : public win::CObject
{
public:
    CBoardPiece() = default;

    // A "GIFIMAGE" resource of the current resource module.
    bool LoadResource(std::string_view name);
    // The same, then `color` drawn as transparent.
    bool LoadResourceWithTransparency(std::string_view name, win::COLORREF color);
    // A resource of another type ("DIB", ...).
    bool LoadResourceOfType(std::string_view name, std::string_view type);

    int GetWidth() const { return m_dib.IsEmpty() ? 0 : m_dib.GetWidth(); }
    int GetHeight() const { return m_dib.IsEmpty() ? 0 : m_dib.GetHeight(); }
    bool Loaded() const { return m_loaded; }
    void Draw(win::HDC dc, const win::RECT& rect);

    CDib& Dib() { return m_dib; }

private:
    CDib m_dib;
    bool m_loaded = false;
};
