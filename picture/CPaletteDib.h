#pragma once
// The application palette of a module: a picture loaded from a bitmap resource whose palette is
// selected into device contexts, so that the many pictures of one screen share colours. One
// instance per module (Application()), used from the user-interface thread only.

#include "picture/CDib.h"

class CPaletteDib : public CDib
{
public:
    CPaletteDib() : CDib(false) {}

    // The module's one application palette.
    static CPaletteDib& Application();

    // Remembers the resource number and loads it.
    void Load(win::WORD resourceId);
    // Loads the picture once, from the current resource module ("DIB", else a bitmap
    // resource); null when it cannot be loaded.
    CPaletteDib* EnsureLoaded();

    // Select the palette (as foreground or background palette) and realise it; the count of
    // entries realised, 0 when there is no palette picture.
    win::UINT SelectForeground(win::HDC hdc) { return Select(hdc, false); }
    win::UINT SelectBackground(win::HDC hdc) { return Select(hdc, true); }
    // Selects back the palette that was there before.
    void RestorePalette(win::HDC hdc);

    win::WORD GetResourceId() const { return m_resourceId; }
    bool IsLoaded() const { return m_loaded; }

private:
    win::UINT Select(win::HDC hdc, bool background);

    win::WORD m_resourceId = 0;
    bool m_loaded = false;
    win::HPALETTE m_previousPalette = nullptr;
};
