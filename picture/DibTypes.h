#pragma once
// The bitmap structures of the drawing module, under the names the picture code uses. A packed
// bitmap is a 40-byte header, the colour table and bottom-up pixel rows padded to four bytes.

#include "platform/gdi/WinGdi.h"

using win::BI_RGB;
using win::BITMAPINFO;
using win::BITMAPINFOHEADER;
using win::RGBQUAD;
