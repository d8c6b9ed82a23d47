#pragma once
// Whether a text the server sends is the address of a web page kesto may show: an http or https
// address, in any letter case. Anything else (a note, another scheme) is as good as none.

#include <string>

bool IsWebPageAddress(const std::string& text);
