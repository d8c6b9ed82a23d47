#pragma once
// PNG snapshots of surfaces, contexts and bitmaps, and PNG pictures for test fixtures.

#include "platform/gdi/Surface.h"
#include "platform/gdi/WinGdi.h"

#include <memory>
#include <string>
#include <string_view>

namespace win::gdi {

// Writes 8-bit RGB; false when the file cannot be written.
bool SavePng(const Surface& surface, const std::string& path);
// A context's visible area (the whole bitmap of a memory context).
bool SavePng(HDC hdc, const std::string& path);
bool SavePng(HBITMAP bitmap, const std::string& path);

// Reads any PNG (alpha is dropped); null when the file is missing, broken or larger than
// 16384 x 16384 pixels.
std::shared_ptr<Surface> LoadPng(const std::string& path);
// The same from a PNG held in memory.
std::shared_ptr<Surface> LoadPngBytes(std::string_view bytes);
// A colour bitmap holding the picture.
HBITMAP LoadPngBitmap(const std::string& path);
HBITMAP LoadPngBitmapBytes(std::string_view bytes);

} // namespace win::gdi
