/*
 * Cuts an offered name twice, first after its last separator, then from its last dot: "a/b.tar.gz"
 * gives ".gz".
 */
#include "client/media/inplaceui/PreviewSuffix.h"

namespace inplaceui {

std::string PreviewSuffix(std::string_view offeredName)
{
    const size_t slash = offeredName.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? offeredName : offeredName.substr(slash + 1);
    const size_t dot = base.rfind('.');
    return std::string(dot == std::string_view::npos ? base : base.substr(dot));
}

} // namespace inplaceui
