// PNG pictures as the browser's screen frames bring them: any bytes make a bitmap or nothing; a
// bitmap has the picture's size within the limit, and the same bytes read as a picture agree.
#include "platform/gdi/Png.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const win::HBITMAP bitmap = win::gdi::LoadPngBitmapBytes(bytes);
    const auto picture = win::gdi::LoadPngBytes(bytes);
    if (!bitmap) {
        if (picture)
            __builtin_trap();
        return 0;
    }
    win::BITMAP info{};
    if (!picture || win::GetObject(bitmap, int(sizeof info), &info) != int(sizeof info))
        __builtin_trap();
    if (info.bmWidth <= 0 || info.bmHeight <= 0 || info.bmWidth > 16384 || info.bmHeight > 16384 ||
        info.bmWidth != picture->width() || info.bmHeight != picture->height())
        __builtin_trap();
    win::DeleteObject(bitmap);
    return 0;
}
