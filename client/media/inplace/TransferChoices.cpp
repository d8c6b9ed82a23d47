/*
 * Stateless rules over names, sizes and strings: nothing here opens a file or a window. File kinds
 * come from the extension, compared without regard to case, with a size limit for pictures.
 * InitialKind and RefuseSend must apply the same tests, so that a kind the first picks passes the
 * second for the same path and known size. SendPath may return an empty path, which RefuseSend
 * reports first.
 */
#include "client/media/inplace/TransferChoices.h"

#include "client/media/transfer/TransferPackets.h"

#include <strings.h>

namespace inplace {
namespace {

constexpr int kButtonMargin = 50;

std::string_view Extension(std::string_view name)
{
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

bool ExtensionIs(std::string_view name, const char* extension)
{
    std::string_view ext = Extension(name);
    // The lengths are compared first because a string_view has no terminating NUL; strncasecmp
    // then stays inside the view, and "ZXAB" cannot pass for "ZXA".
    return ext.size() == std::char_traits<char>::length(extension) &&
           ::strncasecmp(ext.data(), extension, ext.size()) == 0;
}

bool IsPictureName(std::string_view name)
{
    return ExtensionIs(name, "GIF") || ExtensionIs(name, "BMP");
}

bool HasFolder(std::string_view text)
{
    return text.find_first_of("/\\") != std::string_view::npos;
}

std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

FileKind ClassifyFile(std::string_view name, uint64_t size)
{
    if (ExtensionIs(name, "ZXA"))
        return FileKind::Gesture;
    // The limit is inclusive: a GIF of 16384 bytes is an avatar, one of 16385 falls through to an
    // ordinary file.
    if (IsPictureName(name) && size <= kLargestAvatar)
        return FileKind::Avatar;
    return FileKind::File;
}

uint64_t SizeInK(uint64_t size)
{
    // The division truncates after adding a whole K, so 0 to 1023 bytes give 1 and 1024 bytes
    // already give 2.
    return (size + 1024) / 1024;
}

SendRoute RouteBySize(uint64_t size)
{
    if (size > transfer::kLargestInPlaceFile)
        return SendRoute::PeerToPeer;
    // Both limits are inclusive: exactly kLargestUnasked bytes go without a question, one byte
    // more asks.
    return size > kLargestUnasked ? SendRoute::InPlaceAfterQuestion : SendRoute::InPlace;
}

FileKind InitialKind(std::string_view path, std::optional<uint64_t> size)
{
    if (path.empty())
        return FileKind::File;
    if (ExtensionIs(path, "ZXA"))
        return FileKind::Gesture;
    if (IsPictureName(path) && size && *size <= kLargestAvatar)
        return FileKind::Avatar;
    return FileKind::File;
}

std::string SendPath(FileKind kind, std::string_view field, const std::string& gestureFolder,
                     const std::string& avatarFolder)
{
    // A field of blanks alone is empty, not the bare folder.
    field = Trim(field);
    if (field.empty())
        return {};
    std::string path;
    if (kind == FileKind::File || HasFolder(field)) {
        path = field;
    } else if (kind == FileKind::Gesture) {
        path = gestureFolder;
        if (path.empty() || (path.back() != '/' && path.back() != '\\'))
            path += '/';
        path += field;
    } else {
        // The avatar folder is kept with its trailing separator.
        path = avatarFolder + std::string(field);
    }
    return std::string(Trim(path));
}

std::optional<uint32_t> RefuseSend(FileKind kind, const std::string& path, std::optional<uint64_t> size)
{
    if (path.empty())
        return IDS_SPECIFY_NAME;
    // This must stay ahead of the kind test, which dereferences size for avatars.
    if (!size)
        return IDS_FILE_NOT_FOUND;
    bool matches = kind == FileKind::File || (kind == FileKind::Gesture && ExtensionIs(path, "ZXA")) ||
                   (kind == FileKind::Avatar && IsPictureName(path) && *size <= kLargestAvatar);
    if (!matches)
        return IDS_WRONG_KIND;
    return std::nullopt;
}

std::vector<int> LayoutButtons(int count, int width, int clientWidth)
{
    std::vector<int> xs;
    if (count <= 0)
        return xs;
    // Three buttons of 80 in 370 give (370 - 240 - 50) / 4 = 20, so x is 70, 170, 270. Four give a
    // gap of 0, so the margin is dropped: (370 - 320) / 5 = 10 and x is 10, 100, 190, 280.
    int gap = (clientWidth - count * width - kButtonMargin) / (count + 1);
    int x = kButtonMargin + gap;
    if (gap < 1) {
        gap = (clientWidth - count * width) / (count + 1);
        x = gap;
    }
    for (int i = 0; i < count; ++i, x += width + gap)
        xs.push_back(x);
    return xs;
}

} // namespace inplace
