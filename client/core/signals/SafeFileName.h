#pragma once
// The one rule by which the client turns a name that another member chose into a file name to
// propose: a plain base name that cannot climb out of the folder, hide itself or carry control
// characters.

#include <string>
#include <string_view>

namespace signals {

// The part after the last '/' or '\', without control characters and leading dots; "file" when
// nothing is left.
std::string SafeFileName(std::string_view offered);

} // namespace signals
