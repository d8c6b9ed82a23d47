#pragma once
// The record a row bar hands each of its rows to place it (message WM_ROWLAYOUT, lParam a pointer
// to the record): eight 32-bit numbers. The sender owns the record; the row fills in what it
// took and never frees it.

#include "platform/base/WinTypes.h"

#include <cstdint>

// The row bar's placement message (the value is fixed: rows and bars of every window use it).
constexpr win::UINT WM_ROWLAYOUT = 0x0929;

struct RowLayoutRecord
{
    int32_t left = 0; // the area offered, in the bar's client coordinates
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width = 0; // filled in by the row: what it took (0 and 0 when hidden)
    int32_t height = 0;
    int32_t isLast = 0;       // the row may take all the remaining width
    int32_t rightAligned = 0; // the row takes its own width at the right end
};
static_assert(sizeof(RowLayoutRecord) == 32);
