#pragma once
// Bitmap resources of the module made into device bitmaps through the module palette: the board's
// background and the sprites' frame strips.

#include "platform/framework/CBitmap.h"

class CBoardWnd;

// A "DIB" resource, else a bitmap resource, of the current resource module as a device bitmap
// compatible with the board window (the screen without one). Answers the display's bits per
// pixel, 0 (bitmap left empty) when the resource is missing.
int MakeDeviceBitmap(win::CBitmap& bitmap, int resourceId, CBoardWnd* board);
