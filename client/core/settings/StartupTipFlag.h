#pragma once
// How the settings read the tips' states text, for the tip manager to read it the same way.

#include <cstdint>
#include <string>
#include <string_view>

// Leading decimal digits after optional blanks and a sign, as atoi reads them (clamped, never
// overflowing).
long LeadingNumber(std::string_view text);
// The tips' states text keeps items "topic,flag...;"; the start-up tip shows when the first item
// of topic 1 is flagged Y.
int32_t StartupTipFlag(const std::string& lastTipNew);
