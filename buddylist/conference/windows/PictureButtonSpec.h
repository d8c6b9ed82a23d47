#pragma once
// A picture button as the conference windows and dialogs make it: at (0, 0) with its size and
// identifier, then its pictures (normal, pressed, highlighted, disabled; 0: none); the layouts
// move it afterwards.

#include "buddylist/panel/CHoverButton.h"

struct PictureButtonSpec
{
    int id;
    int width, height;
    win::WORD normal, pressed, highlighted, disabled;
};

inline void CreatePictureButton(win::CWnd* parent, CHoverButton& button, const PictureButtonSpec& spec)
{
    button.Create(parent, win::RECT{0, 0, spec.width, spec.height}, win::UINT(spec.id), FALSE, TRUE);
    button.SetImageIds(spec.normal, spec.pressed, spec.highlighted, spec.disabled);
}
