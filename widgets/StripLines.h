#pragma once
// One-pixel lines of the strips' frames and separators: a polyline from point to point in one
// colour, the last point left out, as a pen draws it.

#include "platform/gdi/WinGdi.h"

#include <initializer_list>

void StrokePolyline(win::HDC dc, win::COLORREF color, std::initializer_list<win::POINT> points);
