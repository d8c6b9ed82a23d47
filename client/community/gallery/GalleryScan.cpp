/*
 * Reads a folder and returns loaded pictures that suit a grid cell. ScanGalleryFolder first takes
 * a list of names and sizes, then goes through it once for each file pattern and puts every match
 * through tests that run from cheap to costly: byte size, name, pixel size, full load. A file that
 * fails any of them is left out without a report. The caller owns the pictures returned.
 */
#include "client/community/gallery/GalleryScan.h"

#include "client/community/gallery/GalleryPaths.h"
#include "platform/controls/FileDialogs.h"
#include "widgets/RoomPaths.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kLibraryPatterns[] = {"*a.gif"};
constexpr const char* kBrowsePatterns[] = {"*.gif", "*.bmp"};
constexpr int kBytesPerPixel = 4, kHeaderBytes = 3072;
// A stock picture's name ends in "a" and a four-character extension.
constexpr size_t kStockMarkFromEnd = 5;

// Expects the name in small letters. In "cata.gif", 8 characters long, index 8 - 5 = 3 holds the
// "a" before the extension. The length test keeps the unsigned subtraction from wrapping on short
// names.
bool IsStockName(const std::string& shownName)
{
    return shownName.size() >= kStockMarkFromEnd && shownName[shownName.size() - kStockMarkFromEnd] == 'a';
}

bool FitsCell(win::SIZE size, const GalleryScanRules& rules)
{
    // A size of zero would pass the "not larger than" test below, so it is refused first.
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    // In a cell of 48 by 64, a picture of 40 by 40 passes the ordinary test but not the exact one.
    if (rules.exactSize)
        return size.cx == rules.cellWidth && size.cy == rules.cellHeight;
    return size.cx <= rules.cellWidth && size.cy <= rules.cellHeight;
}

struct FolderFile
{
    std::string name;
    long long bytes;
};

std::vector<FolderFile> FilesOf(const std::string& folder)
{
    std::vector<FolderFile> files;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        // A fresh error for each entry: a file whose size cannot be read is left out and the
        // listing goes on.
        std::error_code entryError;
        if (it->is_directory(entryError))
            continue;
        const auto bytes = it->file_size(entryError);
        if (!entryError)
            files.push_back({it->path().filename().string(), (long long)bytes});
    }
    return files;
}

} // namespace

std::optional<std::vector<win::BYTE>> LibraryPictureFiles::Read(const std::string& path)
{
    CDib reader;
    return reader.ReadFileData(path);
}

long long MaxPictureBytes(const GalleryScanRules& rules)
{
    // The default cell allows 48 * 64 * 4 + 3072 = 15360 bytes. The cast comes before the first
    // product, so large cells are multiplied in the wider type.
    return (long long)rules.cellWidth * rules.cellHeight * kBytesPerPixel + kHeaderBytes;
}

std::vector<std::unique_ptr<GalleryPicture>>
ScanGalleryFolder(const std::string& folder, const GalleryScanRules& rules, IPictureFiles& files)
{
    std::vector<std::unique_ptr<GalleryPicture>> kept;
    const std::vector<FolderFile> entries = FilesOf(folder);
    const long long maxBytes = MaxPictureBytes(rules);
    auto offer = [&](const FolderFile& file) {
        if (file.bytes > maxBytes)
            return;
        auto item = std::make_unique<GalleryPicture>();
        item->name = file.name;
        item->shownName = LowerName(file.name);
        if (rules.library && !IsStockName(item->shownName))
            return;
        const std::optional<std::vector<win::BYTE>> bytes = files.Read(JoinPath(folder, file.name));
        // The order matters: the pixel size is taken from the bytes already read, and only a
        // picture that fits is loaded.
        if (!bytes || !FitsCell(item->picture.GetImageDataSize(*bytes), rules) ||
            !item->picture.LoadFromMemory(*bytes))
            return;
        kept.push_back(std::move(item));
    };
    // Generic because the two pattern arrays differ in length. The patterns form the outer loop,
    // which puts every GIF before the first BMP. A name matching two patterns would be offered
    // twice, so the patterns of one list must not overlap.
    auto scan = [&](const auto& patterns) {
        for (const char* pattern : patterns)
            for (const FolderFile& file : entries)
                if (win::filedialog::MatchesPattern(file.name, pattern))
                    offer(file);
    };
    if (rules.library)
        scan(kLibraryPatterns);
    else
        scan(kBrowsePatterns);
    return kept;
}
