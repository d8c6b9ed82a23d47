#pragma once
// The chooser's root box over its owner-drawn drop-down list (control 1080): the roots a folder
// tree can start from, each drawn with the fixed store's picture and its folder.

#include "client/community/gallery/IconStrip.h"
#include "platform/framework/CWnd.h"

#include <string>
#include <vector>

class CDriveCombo : public win::CWnd
{
public:
    static constexpr int kItemHeight = 18;

    // Takes over the dialog's control.
    bool TakeControl(win::CWnd& dialog, int controlId);
    // Lists the roots and selects the one given.
    void Fill(const std::vector<std::string>& roots, const std::string& selected);
    // The root selected; empty when none is.
    std::string Selected() const;

    win::BOOL ReflectDrawItem(win::DRAWITEMSTRUCT* item) override;

private:
    IconStrip m_roots{IconStrip::kRootsBitmap};
};
