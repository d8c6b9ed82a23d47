#pragma once
// The few lines a member says on its own, now and then.

#include <span>
#include <string>

namespace zxmember {

std::span<const std::string> memberLines();

// The run home's gestures with a sound that a line now and then carries: two with a WAV clip,
// one with the MP3 clip.
std::span<const std::string> memberGestures();

} // namespace zxmember
