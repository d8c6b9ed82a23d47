/*
 * Builds one fixed table of 256 colours and makes GDI palettes from it. Ten system colours stand
 * at each end of the table, with colours from a cube of 8 reds, 8 greens and 4 blues between them.
 * The table is built once, at the first request, and each palette is created from a copy of it.
 */
#include "games/framework/ModulePalette.h"

#include <algorithm>
#include <vector>

namespace {

constexpr win::BYTE kLow[10][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0}, {0, 0, 128},
                                   {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {0, 0, 0},     {0, 0, 0}};
constexpr win::BYTE kHigh[10][3] = {{0, 0, 0},     {0, 0, 0},   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                                    {255, 255, 0}, {0, 0, 255}, {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
constexpr win::BYTE kRedGreen[8] = {0, 36, 72, 109, 145, 182, 218, 255};
constexpr win::BYTE kBlue[4] = {0, 85, 170, 255};

win::PALETTEENTRY Entry(const win::BYTE (&c)[3])
{
    return win::PALETTEENTRY{c[0], c[1], c[2], 0};
}

bool SameColor(const win::PALETTEENTRY& a, const win::PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

ModulePaletteEntries Build()
{
    ModulePaletteEntries e{};
    for (int i = 0; i < 10; ++i) {
        e[size_t(i)] = Entry(kLow[i]);
        e[size_t(246 + i)] = Entry(kHigh[i]);
    }
    // Looks at both ends of e, so they must be filled before the cube is sifted.
    const auto system = [&](const win::PALETTEENTRY& c) {
        return std::any_of(e.begin(), e.begin() + 10, [&](auto& s) { return SameColor(s, c); }) ||
               std::any_of(e.begin() + 246, e.end(), [&](auto& s) { return SameColor(s, c); });
    };
    // Cube colours not among the system colours, blue fastest: entries 11-245, then entry 10
    // takes the next one; the rest stay unused.
    std::vector<win::PALETTEENTRY> cube;
    for (win::BYTE r : kRedGreen)
        for (win::BYTE g : kRedGreen)
            for (win::BYTE b : kBlue) {
                const win::PALETTEENTRY c{r, g, b, 0};
                if (!system(c))
                    cube.push_back(c);
            }
    // The cube has 8 * 8 * 4 = 256 colours, of which 8 are system colours, leaving 248: 235 fill
    // entries 11-245, cube[235], which is (255, 145, 85), goes to entry 10, and the last 12 are
    // dropped.
    for (size_t i = 0; i < 235 && i < cube.size(); ++i)
        e[11 + i] = cube[i];
    if (cube.size() > 235)
        e[10] = cube[235];
    return e;
}

} // namespace

const ModulePaletteEntries& ModulePaletteColors()
{
    static const ModulePaletteEntries entries = Build();
    return entries;
}

bool CreateModulePalette(win::CPalette& palette)
{
    // LOGPALETTE already holds one entry, so 255 more make room for 256.
    std::vector<win::BYTE> block(sizeof(win::LOGPALETTE) + 255 * sizeof(win::PALETTEENTRY));
    auto* log = reinterpret_cast<win::LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    std::copy(ModulePaletteColors().begin(), ModulePaletteColors().end(), log->palPalEntry);
    return palette.CreatePalette(log);
}
