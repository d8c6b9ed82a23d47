#pragma once
// A device-independent bitmap with its palette, transparent colour and mirror flags: the picture
// object of every program that shows pictures (members' faces and gestures, game boards and
// pieces). It holds one packed bitmap (see PackedDib.h), loads it from BMP or GIF data in
// resources, files or memory, draws it into a device context and saves it as BMP or GIF.
// Used on one user-interface thread; never shared between threads.

#include "picture/DibTypes.h"
#include "picture/PackedDib.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr win::COLORREF kNoColor = 0xFFFFFFFF; // "-1": keep the picture's own colours

class CDib
{
public:
    // Drawing modes.
    static constexpr int kStretch = 1;
    static constexpr int kTile = 3;
    // File formats of SaveFile.
    static constexpr int kFormatBmp = 1;
    static constexpr int kFormatGif = 2;

    // sharedPalette: draw with the module's application palette (CPaletteDib) instead of a
    // palette of the picture's own.
    explicit CDib(bool sharedPalette = false);
    CDib(const CDib& other);
    CDib& operator=(const CDib& other);
    virtual ~CDib();

    std::unique_ptr<CDib> Clone() const;
    // Copies the other's picture, palette choice and transparent colour (not its mirror flags);
    // false, leaving this picture as it was, when the other is empty.
    bool CopyFrom(const CDib& other);
    // Forgets the picture and its palettes; the palette choice, transparent colour and mirror
    // flags stay.
    void Clear();

    // Loading; each replaces the picture, and a failed load leaves it empty.
    // A "DIB" resource (a whole BMP file), else a bitmap resource loaded with the colour.
    bool LoadDibResource(win::HMODULE module, win::ResourceId name, win::COLORREF color = kNoColor);
    // A resource of the named type given whole to LoadFromMemory; an empty type name means
    // LoadDibResource.
    bool LoadResourceOfType(win::HMODULE module, win::ResourceId name, std::string_view typeName,
                            win::COLORREF color = kNoColor);
    // The bytes of a file, or nothing (error 8: cannot be opened, 4: too large, 9: short read).
    std::optional<std::vector<win::BYTE>> ReadFileData(const std::string& fileName);
    bool LoadFile(const std::string& fileName);
    // BMP or GIF data; the data is never written. A GIF that fails the check shows the black
    // placeholder picture and counts as loaded.
    bool LoadFromMemory(std::span<const win::BYTE> data);
    // Adopts a packed bitmap made by this library (a decoded GIF).
    bool Attach(std::vector<win::BYTE> block);

    // Width and height of the picture in a BMP or GIF file (the first image of a GIF), without
    // changing the picture held; (0, 0) when there is none.
    win::SIZE GetImageFileSize(const std::string& fileName);
    // The same for the bytes of a BMP or GIF file in memory.
    win::SIZE GetImageDataSize(std::span<const win::BYTE> data);

    bool IsEmpty() const { return m_hDib.empty(); }
    int GetWidth() const;
    int GetHeight() const;
    size_t GetTotalSize() const { return m_hDib.size(); }
    size_t GetImageSize() const;
    int GetColorCount() const;
    size_t GetColorTableSize() const { return size_t(GetColorCount()) * sizeof(RGBQUAD); }
    const win::BYTE* GetBits() const;
    std::span<const win::BYTE> GetHandle() const { return m_hDib; }
    const BITMAPINFO* GetInfo() const { return reinterpret_cast<const BITMAPINFO*>(&m_info); }

    win::HPALETTE GetPalette() const { return m_currentPalette; }
    win::HPALETTE GetGreyPalette() const { return m_greyPalette; }
    bool GetTransparentColor(win::COLORREF& color) const;
    void SetTransparentColor(bool on, win::COLORREF color);
    void SetMirror(bool x, bool y);
    void SetError(win::DWORD code) { m_error = code; }
    win::DWORD GetError() const { return m_error; }
    bool HasSharedPalette() const { return m_sharedPalette; }

    // Palettes (pictures of 8 bits per pixel or less, without the shared palette).
    // A colour other than kNoColor first paints every colour-table entry in it.
    bool CreatePalette(win::COLORREF color = kNoColor);
    bool CreateGreyPalette();
    win::UINT RealizePalette(win::HDC hdc, bool forceBackground);
    // A device-dependent bitmap of the picture; the caller deletes it.
    win::HBITMAP CreateDeviceBitmap();

    // Conversion and saving.
    std::vector<win::BYTE> EncodeGif();
    // A BMP file converted to GIF (the picture is cleared afterwards), or a GIF file as it is.
    std::vector<win::BYTE> LoadFileAsGif(const std::string& fileName);
    std::vector<win::BYTE> LoadDibResourceAsGif(win::HMODULE module, win::ResourceId name);
    bool SaveFile(const std::string& fileName, int format);
    bool SaveBmpFile(const std::string& fileName);

    // Drawing (CDibDraw.cpp). Each answers the drawing call's result, 0 on failure.
    int Draw(win::HDC hdc, const win::RECT& rect, int mode = kStretch) { return Paint(hdc, rect, mode); }
    int Paint(win::HDC hdc, const win::RECT& rect, int mode);
    int PaintBuffered(win::HDC hdc, const win::RECT& rect);
    int PaintTransparent(win::HDC hdc, const win::RECT& rect);
    // The disabled look: a white copy one pixel right and down, a grey one on top.
    int DrawGreyed(win::HDC hdc, const win::RECT& rect);
    int DrawWithFrame(win::HDC hdc, const win::RECT& rect, bool frame, win::COLORREF color, int width,
                      bool bevel);

protected:
    // Builds the palette for a picture just taken in.
    bool TakeBlock(std::vector<win::BYTE> block, const DibInfo& info, win::COLORREF color);
    bool Fail(win::DWORD code);

private:
    // Palette selection around a drawing call.
    struct PaletteScope;
    int StretchInto(win::HDC hdc, int x, int y, int w, int h);

    std::vector<win::BYTE> m_hDib;            // the packed bitmap; empty when there is no picture
    DibInfo m_info{};                         // header and colour table, as the drawing calls take them
    win::HPALETTE m_palette = nullptr;        // owned
    win::HPALETTE m_greyPalette = nullptr;    // owned
    win::HPALETTE m_currentPalette = nullptr; // m_palette or null
    win::DWORD m_error = 0;
    win::COLORREF m_transparentColor = 0;
    bool m_hasTransparent = false;
    bool m_sharedPalette = false;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
};

// Draws n rings of one-pixel lines in the colour inside the rectangle; with bevel, inside an
// outer ring that is white at the top and left and black at the bottom and right.
void DrawFrame(win::HDC hdc, const win::RECT& rect, win::COLORREF color, int width, bool bevel);
