#pragma once
// A background picture drawn stretched over a rectangle through a memory bitmap of the
// rectangle's size, then copied in one piece, so the target never shows a half-drawn picture.
// (The picture library's own buffered drawing tiles the picture at its size instead.)

#include "platform/gdi/WinGdi.h"

class CDib;

// False when the picture is empty or the memory bitmap cannot be made.
bool DrawStretchedThroughMemory(CDib& picture, win::HDC dc, const win::RECT& rect);
