/*
 * Fetches each default from the edition source by a fixed number. Edition strings pass through one
 * helper that limits their length, while the away message comes uncut from the string table.
 */
#include "client/core/settings/EditionDefaults.h"

#include "client/core/settings/IEditionSource.h"
#include "client/core/settings/Utf8Cut.h"

namespace {

constexpr size_t kEditionBuffer = 80;

std::string EditionString(IEditionSource& edition, unsigned index)
{
    // At most 79 bytes, which leaves the 80th for a terminator; a character that would be split is
    // dropped whole.
    return std::string(CutUtf8(edition.GetEditionString(index), kEditionBuffer - 1));
}

} // namespace

std::string GetDefaultPlace(IEditionSource& edition)
{
    return EditionString(edition, 10);
}

std::string GetDefaultAnimationUrl(IEditionSource& edition)
{
    return EditionString(edition, 13);
}

std::string GetDefaultServer(IEditionSource& edition)
{
    return EditionString(edition, 11);
}

std::string GetDefaultServerTitle(IEditionSource& edition)
{
    return EditionString(edition, 12);
}

std::string GetDefaultAwayMessage(IEditionSource& edition)
{
    return edition.LoadString(493);
}
