#pragma once
// Texts that carry up to three fields separated by " $%$ ".

#include <string>

// text keeps what stands before the first separator, second what stands between the first and
// the second, third what follows the second; a missing separator leaves the fields after it as
// they were.
void SplitFields(std::string& text, std::string& second, std::string& third);
