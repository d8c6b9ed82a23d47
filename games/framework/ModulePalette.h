#pragma once
// The module palette every board draws through: the twenty system colours at 0-9 and 246-255 and
// an 8 x 8 x 4 colour cube between them. The games' 8-bit pictures carry it as colour table.

#include "platform/framework/CPalette.h"

#include <array>

using ModulePaletteEntries = std::array<win::PALETTEENTRY, 256>;

const ModulePaletteEntries& ModulePaletteColors();
// A logical palette of the 256 entries (version 0x300, all flags 0).
bool CreateModulePalette(win::CPalette& palette);
