#pragma once
// Which pictures of a folder the chooser's grid shows: the GIF and BMP files (only stock
// pictures, "*a.gif", in library mode) small enough in bytes and in pixels for a cell, and
// loaded. A file too large in bytes is never opened; a kept one is read once, for its size and
// its picture. The reading goes through IPictureFiles so that a caller can see what was opened.

#include "picture/CDib.h"
#include "platform/gdi/WinGdi.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class IPictureFiles
{
public:
    virtual ~IPictureFiles() = default;
    // The file's bytes; nothing when it cannot be read.
    virtual std::optional<std::vector<win::BYTE>> Read(const std::string& path) = 0;
};

// The picture library's reading.
class LibraryPictureFiles : public IPictureFiles
{
public:
    std::optional<std::vector<win::BYTE>> Read(const std::string& path) override;
};

struct GalleryPicture
{
    std::string name;      // as the folder spells it: for loading and deleting
    std::string shownName; // in small letters: for showing and sorting
    CDib picture;
};

struct GalleryScanRules
{
    int cellWidth = 48;
    int cellHeight = 64;
    bool exactSize = false; // only pictures of the cell's size, else any that fits in it
    bool library = false;   // stock pictures only
};

// The largest file, in bytes, that a cell takes.
long long MaxPictureBytes(const GalleryScanRules& rules);

// The kept pictures of the folder, GIF files before BMP files.
std::vector<std::unique_ptr<GalleryPicture>>
ScanGalleryFolder(const std::string& folder, const GalleryScanRules& rules, IPictureFiles& files);
