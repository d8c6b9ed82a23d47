#pragma once
// A gesture named in a chat line, loaded from the gesture folder with its animation and sound (the
// blocks a balloon plays): the name the file gives when it loads.

#include <optional>
#include <string>

std::optional<std::string> LoadGestureName(const std::string& folder, const std::string& file,
                                           const std::string& name);
