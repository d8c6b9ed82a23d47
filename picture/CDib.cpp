/*
 * Holds one picture as a device-independent bitmap in a single memory block, loads it from files,
 * resources or memory, and hands it out as a device bitmap, BMP or GIF. The loaders choose a
 * reader by type or leading bytes; the reader yields a block and its DibInfo, and TakeBlock
 * installs the two together and builds the palette. m_info repeats the block's header and colour
 * table, so both must change together. Loading clears the old picture first, so a failed load
 * leaves the object empty, and Fail keeps the reason in m_error.
 */
#include "picture/CDib.h"

#include "picture/CGifCodec.h"
#include "picture/PictureResources.h"
#include "picture/PlaceholderGif.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

using win::BYTE;
using win::COLORREF;
using win::DWORD;

namespace {

// No picture file comes near this; a larger file is not read into memory at all.
constexpr size_t kMaxFileBytes = 16 << 20;

// The length is tested first, so data shorter than the magic is never compared: two bytes "GI" do
// not match "GIF".
bool StartsWith(std::span<const BYTE> data, const char* magic)
{
    const size_t n = std::strlen(magic);
    return data.size() >= n && std::memcmp(data.data(), magic, n) == 0;
}

} // namespace

CDib::CDib(bool sharedPalette) : m_sharedPalette(sharedPalette) {}

// The delegated constructor sets the object up before CopyFrom clears it. A constructor has no
// result to return, so a copy that failed shows up as an empty picture.
CDib::CDib(const CDib& other) : CDib(false)
{
    CopyFrom(other);
}

CDib& CDib::operator=(const CDib& other)
{
    // Without this test Clear would destroy the source of a self-assignment. Clear is still
    // needed, because CopyFrom leaves the target as it was when the source is empty.
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

CDib::~CDib()
{
    Clear();
}

std::unique_ptr<CDib> CDib::Clone() const
{
    auto copy = std::make_unique<CDib>(m_sharedPalette);
    copy->CopyFrom(*this);
    return copy;
}

// An empty source, or the picture itself, answers false and changes nothing. Palette handles are
// not shared between copies: TakeBlock builds a new one, so each object deletes its own.
bool CDib::CopyFrom(const CDib& other)
{
    if (other.IsEmpty() || &other == this)
        return false;
    // The new block is allocated and filled before Clear, so running out of memory here keeps the
    // present picture.
    std::vector<BYTE> block;
    if (!dib::TryResize(block, other.m_hDib.size()))
        return Fail(DIB_NO_MEMORY);
    std::memcpy(block.data(), other.m_hDib.data(), block.size());
    Clear();
    m_sharedPalette = other.m_sharedPalette;
    if (!TakeBlock(std::move(block), other.m_info, kNoColor))
        return false;
    m_hasTransparent = other.m_hasTransparent;
    m_transparentColor = other.m_transparentColor;
    return true;
}

// m_info keeps its old values, which is why the getters ask IsEmpty first. The transparent colour
// is switched off only together with a block, so one set on an empty picture outlasts the load
// that follows.
void CDib::Clear()
{
    if (!m_hDib.empty()) {
        m_hDib.clear();
        m_hDib.shrink_to_fit();
        m_hasTransparent = false;
    }
    if (m_palette)
        win::DeleteObject(m_palette);
    if (m_greyPalette)
        win::DeleteObject(m_greyPalette);
    m_palette = nullptr;
    m_greyPalette = nullptr;
    // Only reset, not deleted: it refers to a palette owned by another member, as CreatePalette
    // sets it to m_palette.
    m_currentPalette = nullptr;
}

// Returns false so that callers can record and return in one statement. Success does not reset the
// code, so a call's result, not m_error, tells whether it worked.
bool CDib::Fail(DWORD code)
{
    m_error = code;
    return false;
}

bool CDib::TakeBlock(std::vector<BYTE> block, const DibInfo& info, COLORREF color)
{
    Clear();
    m_hDib = std::move(block);
    m_info = info;
    // When no palette can be made the block is dropped again, so the picture is either complete or
    // empty.
    if (!CreatePalette(color)) {
        const DWORD e = m_error;
        Clear();
        return Fail(e);
    }
    return true;
}

bool CDib::LoadDibResource(win::HMODULE module, win::ResourceId name, COLORREF color)
{
    Clear();
    IPictureResources& resources = PictureResources();
    DibInfo info;
    std::vector<BYTE> block;
    // A resource of type "DIB" holds a whole BMP file with its file header; RT_BITMAP, tried next,
    // holds a packed DIB without one. The colour applies to the second kind alone.
    std::span<const BYTE> data = resources.Find(module, name, win::ResourceId("DIB"));
    if (!data.empty()) {
        if (DWORD e = dib::ReadBmpFile(data, info, block))
            return Fail(e);
        return TakeBlock(std::move(block), info, kNoColor);
    }
    data = resources.Find(module, name, win::RT_BITMAP);
    if (data.empty())
        return false;
    if (DWORD e = dib::ReadPackedDib(data, info, block))
        return Fail(e);
    return TakeBlock(std::move(block), info, color);
}

bool CDib::LoadResourceOfType(win::HMODULE module, win::ResourceId name, std::string_view typeName,
                              COLORREF color)
{
    if (typeName.empty())
        return LoadDibResource(module, name, color);
    const std::span<const BYTE> data = PictureResources().Find(module, name, win::ResourceId(typeName));
    if (data.empty()) {
        // The other paths clear the picture themselves; this one has to do it here, so that a
        // missing resource also leaves it empty.
        Clear();
        return false;
    }
    return LoadFromMemory(data);
}

// Leaves the picture alone and touches only m_error, so the size queries can use it while a
// picture is held.
std::optional<std::vector<BYTE>> CDib::ReadFileData(const std::string& fileName)
{
    const std::string path = win::paths::Resolve(fileName);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // Only a regular file has a size that can be relied on for the buffer; directories, pipes and
    // devices are refused.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        m_error = DIB_CANNOT_OPEN;
        return std::nullopt;
    }
    std::vector<BYTE> data;
    // The limit is 16 << 20 = 16777216 bytes; a file of exactly that size still passes. A larger
    // one reports the same code as a failed allocation.
    if (size_t(st.st_size) > kMaxFileBytes || !dib::TryResize(data, size_t(st.st_size))) {
        ::close(fd);
        m_error = DIB_NO_MEMORY;
        return std::nullopt;
    }
    size_t got = 0;
    // read may deliver less than asked for or be interrupted by a signal, so it is repeated until
    // the buffer is full. A result of 0 means the file ended before its stated size.
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    if (got < data.size()) {
        m_error = DIB_SHORT_FILE;
        return std::nullopt;
    }
    return data;
}

bool CDib::LoadFile(const std::string& fileName)
{
    Clear();
    const std::optional<std::vector<BYTE>> data = ReadFileData(fileName);
    return data && LoadFromMemory(*data);
}

// Goes by the leading bytes, not by a file name. data must not point into this picture's own
// block, which Clear frees before anything is read. Data of another format gives false and leaves
// m_error as it was.
bool CDib::LoadFromMemory(std::span<const BYTE> data)
{
    Clear();
    if (data.empty())
        return false;
    if (StartsWith(data, "BM")) {
        DibInfo info;
        std::vector<BYTE> block;
        if (DWORD e = dib::ReadBmpFile(data, info, block))
            return Fail(e);
        return TakeBlock(std::move(block), info, kNoColor);
    }
    if (StartsWith(data, "GIF")) {
        CGifCodec codec;
        std::vector<BYTE> tidied;
        // Data that fails the check is not decoded at all: the placeholder stands in for it.
        std::vector<BYTE> block = codec.Sanitize(data, tidied) != CGifCodec::CHECK_OK
                                      ? codec.Decode(PlaceholderGif())
                                      : codec.Decode(tidied);
        if (block.empty())
            return Fail(codec.GetError());
        return Attach(std::move(block));
    }
    return false;
}

bool CDib::Attach(std::vector<BYTE> block)
{
    Clear();
    DibInfo info;
    // The header must be read before the block is moved on, as TakeBlock needs both.
    if (DWORD e = dib::TakeBlockHeader(block, info))
        return Fail(e);
    return TakeBlock(std::move(block), info, kNoColor);
}

win::SIZE CDib::GetImageFileSize(const std::string& fileName)
{
    const std::optional<std::vector<BYTE>> data = ReadFileData(fileName);
    return data ? GetImageDataSize(*data) : win::SIZE{};
}

win::SIZE CDib::GetImageDataSize(std::span<const BYTE> data)
{
    if (StartsWith(data, "BM")) {
        // Read from the file's own header; the picture held keeps its header.
        if (data.size() < dib::kFileHeaderSize + dib::kHeaderSize)
            return {};
        BITMAPINFOHEADER h;
        // Copied out rather than cast, because the header follows a 14-byte file header and is not
        // aligned for its 32-bit fields.
        std::memcpy(&h, data.data() + dib::kFileHeaderSize, sizeof h);
        // A negative height marks rows stored top-down, so -120 is reported as 120.
        return {h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight};
    }
    if (StartsWith(data, "GIF")) {
        CGifCodec codec;
        const win::SIZE size = codec.GetImageSize(data);
        if (size.cx == 0 && size.cy == 0)
            m_error = codec.GetError();
        return size;
    }
    return {};
}

int CDib::GetWidth() const
{
    return IsEmpty() ? 0 : m_info.header.biWidth;
}

int CDib::GetHeight() const
{
    return IsEmpty() ? 0 : m_info.header.biHeight;
}

size_t CDib::GetImageSize() const
{
    return IsEmpty() ? 0 : m_info.header.biSizeImage;
}

int CDib::GetColorCount() const
{
    return IsEmpty() ? 0 : int(m_info.header.biClrUsed);
}

// The pixels follow the header and colour table: with 256 four-byte entries they start at 40 +
// 1024 = 1064. The pointer is good until the block is cleared or replaced.
const BYTE* CDib::GetBits() const
{
    return IsEmpty() ? nullptr : m_hDib.data() + dib::kHeaderSize + GetColorTableSize();
}

bool CDib::GetTransparentColor(COLORREF& color) const
{
    color = m_transparentColor;
    return m_hasTransparent;
}

void CDib::SetTransparentColor(bool on, COLORREF color)
{
    m_hasTransparent = on;
    m_transparentColor = color;
}

void CDib::SetMirror(bool x, bool y)
{
    m_mirrorX = x;
    m_mirrorY = y;
}

bool CDib::CreatePalette(COLORREF color)
{
    // Pictures above 8 bits per pixel carry their colours in the pixels, and a shared-palette
    // picture gets none of its own; both count as success.
    if (m_sharedPalette || m_info.header.biBitCount > 8)
        return true;
    const unsigned colors = m_info.header.biClrUsed;
    if (color != kNoColor) {
        // The colour table of the block changes with the drawing table, so that a GIF or BMP
        // written from the picture shows what is drawn.
        const RGBQUAD quad{win::GetBValue(color), win::GetGValue(color), win::GetRValue(color), 0};
        for (unsigned i = 0; i < colors; ++i)
            m_info.colors[i] = quad;
        if (!m_hDib.empty())
            std::memcpy(m_hDib.data() + dib::kHeaderSize, m_info.colors, colors * sizeof(RGBQUAD));
    }
    // LOGPALETTE declares a single entry and the others lie behind it, so the buffer has room for
    // the 256 colours an 8-bit picture can use.
    std::vector<BYTE> buffer(sizeof(win::LOGPALETTE) + 256 * sizeof(win::PALETTEENTRY));
    auto* logical = reinterpret_cast<win::LOGPALETTE*>(buffer.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = win::WORD(colors);
    for (unsigned i = 0; i < colors; ++i)
        logical->palPalEntry[i] = {m_info.colors[i].rgbRed, m_info.colors[i].rgbGreen,
                                   m_info.colors[i].rgbBlue, 0};
    // The win:: prefix is needed: inside the class the plain name finds this method.
    win::HPALETTE palette = win::CreatePalette(logical);
    if (!palette)
        return Fail(DIB_NO_MEMORY);
    // The old palette goes only after its successor exists, so a failure leaves the former one in
    // place.
    if (m_palette)
        win::DeleteObject(m_palette);
    m_palette = palette;
    m_currentPalette = palette;
    return true;
}

// Builds the grey table beside the normal one and does not select it: m_currentPalette stays as it
// is.
bool CDib::CreateGreyPalette()
{
    if (m_sharedPalette || IsEmpty() || m_info.header.biBitCount > 8)
        return true;
    const unsigned colors = m_info.header.biClrUsed;
    std::vector<BYTE> buffer(sizeof(win::LOGPALETTE) + 256 * sizeof(win::PALETTEENTRY));
    auto* logical = reinterpret_cast<win::LOGPALETTE*>(buffer.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = win::WORD(colors);
    for (unsigned i = 0; i < colors; ++i) {
        const RGBQUAD& c = m_info.colors[i];
        // Grey is the strongest of the three parts, not their average: red 200, green 40, blue 90
        // gives 200.
        const BYTE grey = std::max({c.rgbRed, c.rgbGreen, c.rgbBlue});
        logical->palPalEntry[i] = {grey, grey, grey, 0};
    }
    win::HPALETTE palette = win::CreatePalette(logical);
    if (!palette)
        return Fail(DIB_NO_MEMORY);
    if (m_greyPalette)
        win::DeleteObject(m_greyPalette);
    m_greyPalette = palette;
    return true;
}

win::UINT CDib::RealizePalette(win::HDC hdc, bool forceBackground)
{
    if (m_sharedPalette || !m_currentPalette)
        return 0;
    win::HPALETTE previous = win::SelectPalette(hdc, m_currentPalette, forceBackground);
    const win::UINT count = win::RealizePalette(hdc);
    // The context gets its former palette back, so ours is not left selected in it when Clear
    // deletes it.
    win::SelectPalette(hdc, previous, TRUE);
    return count == win::UINT(win::GDI_ERROR) ? 0 : count;
}

// The caller owns the returned bitmap and must delete it; the picture keeps no reference to it.
win::HBITMAP CDib::CreateDeviceBitmap()
{
    if (IsEmpty()) {
        m_error = DIB_EMPTY;
        return nullptr;
    }
    win::HDC screen = win::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    win::HPALETTE previous = nullptr;
    // The palette must be in the context before CreateDIBitmap, which converts the pixels to the
    // colours realized there.
    if (m_currentPalette) {
        previous = win::SelectPalette(screen, m_currentPalette, FALSE);
        win::RealizePalette(screen);
    }
    win::HBITMAP bitmap =
        win::CreateDIBitmap(screen, &m_info.header, win::CBM_INIT, GetBits(), GetInfo(), win::DIB_RGB_COLORS);
    // Put back before the context is deleted, so that our palette is no longer selected in it.
    if (m_currentPalette)
        win::SelectPalette(screen, previous, FALSE);
    win::DeleteDC(screen);
    if (!bitmap)
        m_error = DIB_NO_MEMORY;
    return bitmap;
}

std::vector<BYTE> CDib::EncodeGif()
{
    if (IsEmpty()) {
        m_error = DIB_EMPTY;
        return {};
    }
    CGifCodec codec;
    std::vector<BYTE> gif = codec.Encode(m_hDib);
    if (gif.empty())
        m_error = codec.GetError();
    return gif;
}

// A GIF file is returned byte for byte, undecoded, and the held picture stays. A BMP is loaded
// into this object to be encoded, so the held picture is lost and the object ends up empty.
std::vector<BYTE> CDib::LoadFileAsGif(const std::string& fileName)
{
    std::optional<std::vector<BYTE>> data = ReadFileData(fileName);
    if (!data)
        return {};
    if (StartsWith(*data, "GIF"))
        return std::move(*data);
    if (!StartsWith(*data, "BM") || !LoadFromMemory(*data))
        return {};
    std::vector<BYTE> gif = EncodeGif();
    Clear();
    return gif;
}

std::vector<BYTE> CDib::LoadDibResourceAsGif(win::HMODULE module, win::ResourceId name)
{
    if (!LoadDibResource(module, name))
        return {};
    std::vector<BYTE> gif = EncodeGif();
    // The picture served only as a step to the GIF; the object is empty afterwards whether or not
    // encoding worked.
    Clear();
    return gif;
}

bool CDib::SaveFile(const std::string& fileName, int format)
{
    if (format == kFormatBmp)
        return SaveBmpFile(fileName);
    // An unknown format answers false without a new error code.
    if (format != kFormatGif)
        return false;
    if (IsEmpty())
        return Fail(DIB_EMPTY);
    CGifCodec codec;
    if (!codec.SaveFile(m_hDib, fileName))
        return Fail(codec.GetError());
    return true;
}

bool CDib::SaveBmpFile(const std::string& fileName)
{
    if (IsEmpty())
        return Fail(DIB_EMPTY);
    // The whole file is put together in memory first, then passed to ReplaceFile in one piece.
    const std::vector<BYTE> file = dib::BmpFileBytes(m_hDib);
    const std::string path = win::paths::Resolve(fileName);
    if (path.empty() || !win::files::ReplaceFile(
                            path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size())))
        return Fail(DIB_CANNOT_CREATE);
    return true;
}
