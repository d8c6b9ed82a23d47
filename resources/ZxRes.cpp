/*
 * Answers questions about one edition from constant tables and fixed return values. The table
 * lookups compare an unsigned index with the table's size before reading, so an index out of range
 * gets 0 or leaves the caller's buffer as it was. Numbers handed back through pointers go through
 * Put(), which tolerates null. Nothing is modified between calls, so they may come in any order.
 */
#include "resources/ZxRes.h"

#include <cstring>

namespace {

// The edition's community: one server host for every host entry, URLs made from it.
#define ZX_HOST "chat.rarozed.example"
#define ZX_WEB_DOMAIN "www.rarozed.example"

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    // Nothing is masked, so a component above 255 would spill into the next colour. Rgb(250, 211,
    // 54) gives 0x0036D3FA.
    return r | (g << 8) | (b << 16);
}
constexpr uint32_t PaletteRgb(uint32_t r, uint32_t g, uint32_t b)
{
    // PaletteRgb(0, 105, 170) gives 0x02AA6900: the marker sits above the blue byte and leaves the
    // three components intact.
    return 0x02000000u | Rgb(r, g, b);
}

constexpr uint32_t kColors[20] = {
    PaletteRgb(204, 204, 204),
    Rgb(255, 255, 112),
    PaletteRgb(145, 145, 255),
    Rgb(100, 100, 100),
    Rgb(100, 0, 0),
    Rgb(0, 0, 200),
    Rgb(255, 255, 112),
    Rgb(200, 0, 0),
    Rgb(200, 0, 0),
    Rgb(220, 224, 222),
    Rgb(206, 209, 209),
    Rgb(187, 193, 190),
    Rgb(250, 211, 54),
    Rgb(94, 52, 250),
    PaletteRgb(0, 105, 170),
    Rgb(255, 255, 128),
    Rgb(94, 52, 250),
    PaletteRgb(0, 105, 170),
    Rgb(0, 0, 192),
    Rgb(128, 0, 128),
};

// Callers hand in 80-byte buffers; every string is shorter (a test holds them to that).
constexpr const char* kStrings[17] = {
    "",
    ZX_HOST,
    "http://" ZX_HOST,
    "http://" ZX_HOST,
    ZX_HOST,
    ZX_HOST,
    "http://" ZX_HOST,
    "http://" ZX_HOST,
    ZX_HOST,
    ZX_HOST,
    ZX_HOST,
    ZX_HOST,
    "VOzeda",
    ZX_WEB_DOMAIN,
    "",
    "",
    "Welcome, and enjoy your travels in Rarozed.",
};

// The order of bitmaps is the order in which GetToolBar() hands them out as bitmap1 to bitmap4.
struct Button
{
    int32_t command;
    int32_t bitmaps[4];
};

constexpr Button kBar0[] = {
    {32629, {442, 415, 384, 508}}, {32630, {443, 421, 388, 509}}, {32634, {444, 412, 393, 510}},
    {32632, {445, 426, 392, 511}}, {32631, {446, 423, 390, 512}}, {32898, {550, 553, 551, 552}},
    {1336, {519, 521, 520, 522}},  {1326, {523, 525, 524, 526}},  {32832, {325, 425, 391, 514}},
    {61262, {801, 801, 801, 801}},
};
constexpr Button kBar1[] = {
    {32827, {531, 530, 529, 528}},
    {1327, {515, 517, 516, 518}},
    {32832, {325, 425, 391, 514}},
};

void Put(int32_t* out, int32_t value)
{
    if (out)
        *out = value;
}

} // namespace

extern "C" {

int32_t CheckVersion(int32_t edition, int32_t major, int32_t minor)
{
    return edition == 0 && major == 1 && minor <= 1 ? 1 : 0;
}

char* GetDllVersion(char* buffer, int32_t* major, int32_t* minor)
{
    // Four bytes: the three letters and the terminating zero.
    if (buffer)
        std::memcpy(buffer, "WEX", 4);
    Put(major, 1);
    Put(minor, 1);
    return buffer;
}

uint32_t GetColor(uint32_t index)
{
    // The parameter is unsigned, so a caller's -1 arrives as a huge index and gets 0 too.
    return index < 20 ? kColors[index] : 0;
}

void GetString(uint32_t index, char* buffer)
{
    // The extra byte in the copied length is the terminating zero; the rest of the buffer keeps
    // its old contents.
    if (index < 17 && buffer)
        std::memcpy(buffer, kStrings[index], std::strlen(kStrings[index]) + 1);
}

int32_t GetToolBar(uint32_t bar, uint32_t button, int32_t* bitmap1, int32_t* bitmap2, int32_t* bitmap3,
                   int32_t* bitmap4, int32_t* extra1, int32_t* extra2, int32_t* extra3, int32_t* extra4)
{
    // Stays null for an unknown bar or a button past the bar's end. Bar 1, button 2 finds command
    // 32832; bar 1, button 3 finds nothing.
    const Button* b = nullptr;
    if (bar == 0 && button < sizeof kBar0 / sizeof kBar0[0])
        b = &kBar0[button];
    else if (bar == 1 && button < sizeof kBar1 / sizeof kBar1[0])
        b = &kBar1[button];
    if (!b)
        return 0;
    // A caller that does not want a value may pass null for it.
    Put(bitmap1, b->bitmaps[0]);
    Put(bitmap2, b->bitmaps[1]);
    Put(bitmap3, b->bitmaps[2]);
    Put(bitmap4, b->bitmaps[3]);
    Put(extra1, 0);
    Put(extra2, 0);
    Put(extra3, 0);
    Put(extra4, 0);
    return b->command;
}

int32_t GetAnimationFrames()
{
    return 10;
}
int32_t GetAnimationRightSpace()
{
    return 2;
}

int32_t GetUseOldPTG(int32_t* flag)
{
    Put(flag, 1);
    return 0;
}

int32_t GetNetscapeDefault()
{
    return 0;
}
int32_t IsUseAvatarService()
{
    return 0;
}
int32_t GetGesturesInIM()
{
    return 1;
}
int32_t GetSendFile()
{
    return 1;
}
int32_t IsCloseNetscapeOnExit()
{
    return 1;
}
int32_t IsCloseNetscapeOnLaunch()
{
    return 1;
}

} // extern "C"
