#pragma once
// kesto's streams carry strings up to 32,767 bytes both ways; a longer one fails the write
// rather than ending the process.

#include "lib/tmbl/TmblNdrLimits.h"

namespace kesto {

// Blobs are not part of kesto's bodies; the frame limit of the library bounds them anyway.
constexpr TmblNdrLimits kNdrLimits = TmblNdrLimits::longStrings(131072);

} // namespace kesto
