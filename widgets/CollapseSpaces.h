#pragma once
// Chat text as the input page sends it and the transcript shows it: leading spaces dropped and
// every run of spaces made one. Other blanks (tabs) are kept as they are.

#include <string>
#include <string_view>

std::string CollapseSpaces(std::string_view text);
// The same with control characters (below space, and DEL) dropped first, so a tab or a line end
// between two words cannot leave them joined by a run of spaces.
std::string DropControlsAndCollapseSpaces(std::string_view text);
