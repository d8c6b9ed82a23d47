#pragma once
// What follows the preview file's private name: the offered file's extension ("X.GIF" gives
// ".GIF"), or its whole name when it has none. The offered name is another member's text: only
// its last part counts, so that the preview never leaves the private folder.

#include <string>
#include <string_view>

namespace inplaceui {

std::string PreviewSuffix(std::string_view offeredName);

} // namespace inplaceui
