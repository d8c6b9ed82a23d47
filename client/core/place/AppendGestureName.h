#pragma once
// What a chat line carries after its text when a gesture goes with it.

#include <string>

// " (" + the gesture's name + ")".
std::string AppendGestureName(const std::string& gestureName);
