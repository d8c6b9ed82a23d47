#pragma once
// What the button tests share: the strips' bench with the buttons' resources of ZxRes (and the
// gesture marker, bitmap 282), colour bounds read off the screen, and a gesture file whose icon
// is a BMP of a known size and colour.

#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/StripsTestSupport.h"

#include <string>
#include <vector>

namespace buttons {

inline const std::string kButtonsScript = "include \"" ZX_SOURCE_DIR "/resources/Buttons.zxr\"\n"
                                          "include \"" ZX_SOURCE_DIR "/resources/RoomFiles.zxr\"\n";

// The smallest rectangle (client coordinates) that holds every pixel of the colour inside area;
// empty when there is none.
inline win::CRect ColourBounds(const win::CWnd& wnd, win::COLORREF colour, const win::RECT& area)
{
    win::CRect found(0, 0, 0, 0);
    bool any = false;
    win::HDC dc = win::GetDC(wnd.m_hWnd);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if ((win::GetPixel(dc, x, y) & 0xFFFFFF) == colour) {
                if (!any)
                    found = win::CRect(x, y, x + 1, y + 1);
                found.left = std::min<int>(found.left, x);
                found.top = std::min<int>(found.top, y);
                found.right = std::max<int>(found.right, x + 1);
                found.bottom = std::max<int>(found.bottom, y + 1);
                any = true;
            }
    win::ReleaseDC(wnd.m_hWnd, dc);
    return found;
}

// A gesture file (version "0101") named name whose icon block holds the picture file.
inline std::string GestureFileWithIcon(const std::string& name, const std::string& iconFile)
{
    std::string file = "ZXAG0101";
    file.push_back(char(name.size()));
    file += name;
    file.append(3, '\0');               // reserved
    file.push_back('\x04');             // flags: transparent colour
    file += std::string("\x00\x10", 2); // frame width 16
    file += std::string("\xCC\xCC\xCC", 3);
    file.append(3, '\0');  // loop start, sound frame, sound kind
    file.append(28, '\0'); // reserved
    const uint32_t n = uint32_t(iconFile.size());
    for (int shift : {24, 16, 8, 0})
        file.push_back(char((n >> shift) & 0xFF));
    file += iconFile;
    file.append(4, '\0'); // no animation
    return file;
}

} // namespace buttons
