#pragma once
// The picture shown instead of GIF data that fails the check: a 48 x 64 GIF89a, every pixel
// black (a two-entry table of black and white, LZW minimum code size 2), 90 bytes.

#include "platform/base/WinTypes.h"

#include <span>

std::span<const win::BYTE> PlaceholderGif();
