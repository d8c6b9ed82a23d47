#pragma once
// Two picture conveniences the whole room view uses, kept beside it so the picture library keeps
// its own interface.

#include "picture/CDib.h"

#include <memory>

// The picture's width and height from its header; 0 x 0 for none or an empty picture.
win::SIZE GetPictureSize(const CDib* picture);

// A new picture loaded from the "DIB" or bitmap resource of that number in the resource
// library's module (the current resource module); an empty picture when there is none.
std::unique_ptr<CDib> CreateFromResourceId(win::WORD id);

// Draws the picture tiled at its own size over the rectangle through an off-screen bitmap, as
// background pictures are drawn; the drawing call's result, 0 on failure.
int DrawBuffered(CDib& picture, win::HDC hdc, const win::RECT& rect);
