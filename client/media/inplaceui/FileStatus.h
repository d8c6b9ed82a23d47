#pragma once
// What both transfer dialogs read of a file and ask before a large one travels.

#include <cstdint>
#include <optional>
#include <string>

namespace inplace {
class IInPlaceDialogSite;
}

namespace inplaceui {

// The file's size; none when its status cannot be read.
std::optional<uint64_t> FileSize(const std::string& path);
bool FileExists(const std::string& path);

// "The size of this file is %dK. ..." with the size in K as the dialogs show it.
std::string SizeQuestion(inplace::IInPlaceDialogSite& site, uint64_t size);

} // namespace inplaceui
