#pragma once
// A status text (the address of the link under the mouse) as the member may see it: a community's
// login link carries the member's password, which the status bar never shows. Every "pswd=" value
// is masked, and in a login link every parameter its parser reads as the password ("p=", "ps=").

#include <string>

std::string MaskedStatusText(const std::string& text);
