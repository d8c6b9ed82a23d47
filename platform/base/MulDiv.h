#pragma once
// MulDiv: a * b / c with a 64-bit intermediate, rounded half away from zero; -1 when c is 0 or
// the result does not fit 32 bits (as the platform answers).

#include <cstdint>

namespace win {

int MulDiv(int a, int b, int c);

} // namespace win
