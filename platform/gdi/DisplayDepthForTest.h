#pragma once
// Tests only: the bits per pixel GetDeviceCaps answers for the display (0: the true colour 32),
// so that code reacting to a change of colour depth can be reached.

namespace win {

void SetDisplayBitsPerPixelForTest(int bits);

} // namespace win
