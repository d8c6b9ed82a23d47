#pragma once
// Values placed into a URL's query: letters, digits and "-_.*" stay, a blank becomes "+", every
// other byte "%XX" (form encoding), so that a value can never end its parameter or add another.

#include <string>
#include <string_view>

std::string FormEncode(std::string_view value);
