#include "games/framework/DeviceBitmap.h"

#include "games/framework/CBoardWnd.h"
#include "games/framework/MemoryDC.h"
#include "picture/PackedDib.h"

namespace {

// The packed bitmap of a "DIB" resource (a whole BMP file), else of a bitmap resource.
std::span<const win::BYTE> FindPicture(int resourceId)
{
    const win::HMODULE module = win::GetCurrentResourceModule();
    const std::span<const win::BYTE> file =
        win::FindResourceBytes(module, win::ResourceId(resourceId), win::ResourceId("DIB"));
    if (file.size() > dib::kFileHeaderSize && file[0] == 'B' && file[1] == 'M')
        return file.subspan(dib::kFileHeaderSize);
    return win::FindResourceBytes(module, win::ResourceId(resourceId), win::RT_BITMAP);
}

} // namespace

int MakeDeviceBitmap(win::CBitmap& bitmap, int resourceId, CBoardWnd* board)
{
    // Boards are larger than the picture library's own pictures may be, so the bitmap is made
    // straight from the resource, its header checked against the bytes there.
    const std::span<const win::BYTE> data = resourceId > 0 ? FindPicture(resourceId) : std::span<const win::BYTE>();
    DibInfo info;
    dib::DibLayout layout;
    if (data.empty() || dib::TakeHeader(data, info, layout) != DIB_OK ||
        data.size() - layout.pixelOffset < info.header.biSizeImage)
        return 0;
    const int width = info.header.biWidth;
    const int height = info.header.biHeight;
    if (layout.topDown)
        info.header.biHeight = -height;

    const win::HWND window = board ? board->GetSafeHwnd() : nullptr;
    const win::HDC dc = win::GetDC(window);
    const int bits = win::GetDeviceCaps(dc, win::BITSPIXEL);
    win::HPALETTE oldPalette = nullptr;
    if (board && board->Palette().GetSafeHandle()) {
        oldPalette = win::SelectPalette(dc, board->Palette(), FALSE);
        win::RealizePalette(dc);
    }
    const win::HBITMAP device =
        win::CreateDIBitmap(dc, &info.header, win::CBM_INIT, data.data() + layout.pixelOffset,
                            reinterpret_cast<const win::BITMAPINFO*>(&info), win::DIB_RGB_COLORS);
    bitmap.Attach(win::CreateCompatibleBitmap(dc, width, height));
    {
        MemoryDC from(dc, device);
        MemoryDC to(dc, bitmap);
        win::BitBlt(to, 0, 0, width, height, from, 0, 0, win::SRCCOPY);
    }
    win::DeleteObject(device);
    if (oldPalette) {
        win::SelectPalette(dc, oldPalette, FALSE);
        win::RealizePalette(dc);
    }
    win::ReleaseDC(window, dc);
    return bits;
}
