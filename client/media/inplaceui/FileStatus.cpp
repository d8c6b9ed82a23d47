/*
 * Reads file status through stat and words the size question, keeping no state between calls.
 */
#include "client/media/inplaceui/FileStatus.h"

#include "client/media/inplace/TransferChoices.h"
#include "client/media/inplaceui/IInPlaceDialogSite.h"
#include "platform/base/Format.h"

#include <sys/stat.h>

namespace inplaceui {

namespace {
constexpr uint32_t IDS_SIZE_QUESTION = 61248;
}

// An empty file gives 0, which differs from no value: that means stat failed. A directory passes
// too, as the file type is not checked.
std::optional<uint64_t> FileSize(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return uint64_t(status.st_size);
}

bool FileExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::string SizeQuestion(inplace::IInPlaceDialogSite& site, uint64_t size)
{
    return win::Format(site.String(IDS_SIZE_QUESTION).c_str(), int(inplace::SizeInK(size)));
}

} // namespace inplaceui
