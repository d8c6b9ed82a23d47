#pragma once

#include "resources/ZxStringIds.h"
// The rules the Receive File and Send File dialogs share and apply before any window is drawn:
// what kind a file is, how its size is shown, which way and with which question it travels, what
// the Send field's text means, and where the Receive dialog's buttons go.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inplace {

enum class FileKind
{
    File = 0,
    Gesture = 1,
    Avatar = 2
};

// Largest picture that counts as an avatar.
constexpr uint64_t kLargestAvatar = 16384;
// Largest file sent or fetched without the size question.
constexpr uint64_t kLargestUnasked = 10240;

constexpr uint32_t IDS_KIND_FILE = 508; // "file", "gesture", "avatar" follow
constexpr uint32_t IDS_SPECIFY_NAME = 61235;
constexpr uint32_t IDS_FILE_NOT_FOUND = kStrFileNotFound;
constexpr uint32_t IDS_WRONG_KIND = 61244;

inline uint32_t KindWordId(FileKind kind)
{
    return IDS_KIND_FILE + uint32_t(kind);
}

// The offered file by its name's extension (after the last '.', the whole name without one):
// ZXA a gesture at any size, GIF or BMP an avatar up to kLargestAvatar bytes, else a file.
FileKind ClassifyFile(std::string_view name, uint64_t size);

// The size as the dialogs show and ask it: (size + 1024) / 1024, so 1 byte is 1 K.
uint64_t SizeInK(uint64_t size);

enum class SendRoute
{
    InPlace,
    InPlaceAfterQuestion,
    PeerToPeer
};
SendRoute RouteBySize(uint64_t size);

// The kind a dropped or given path opens the Send File dialog with; size is its size, none when
// its status cannot be read (then it is no avatar).
FileKind InitialKind(std::string_view path, std::optional<uint64_t> size);

// The path Send acts on: the field trimmed; a gesture or avatar field without a folder is looked
// up in its folder.
std::string SendPath(FileKind kind, std::string_view field, const std::string& gestureFolder,
                     const std::string& avatarFolder);

// Why Send refuses the path (the string to show, the kind word filled in by the caller for
// IDS_SPECIFY_NAME), or none. size: the file's size, none when its status cannot be read.
std::optional<uint32_t> RefuseSend(FileKind kind, const std::string& path, std::optional<uint64_t> size);

// The x of each of count buttons of the given width in a row of the client width: a 50-pixel
// left margin when the gaps stay positive with it, else spread from the left edge.
std::vector<int> LayoutButtons(int count, int width, int clientWidth);

} // namespace inplace
