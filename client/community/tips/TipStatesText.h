#pragma once
// The topic states as the settings keep them ("LastTipNew"): one item per state, the topic in
// decimal, a comma, "Y" or "N", the last tip in decimal and a semicolon ("1,Y5;").
//
// Reading stops at the first item without a comma or with fewer than two characters after it, or
// with a topic outside 0 to 5 or a last tip outside the table; the items before it are kept. Of
// a topic given twice the first item counts, so there are at most six states. A state that has
// shown no tip is not written: "t,Y-1;" would stop the next reading and lose every later state.

#include "client/community/tips/CTipState.h"

#include <string>
#include <string_view>
#include <vector>

std::vector<CTipState> ParseTipStates(std::string_view text);
std::string WriteTipStates(const std::vector<CTipState>& states);
