#pragma once
// The settings files' password scrambler: two letters "a".."p" per byte, keyed by a running
// register squared modulo a fixed number. It is no protection; kesto keeps passwords in the
// secret store and uses this only to take a scrambled password out of an old settings file.

#include <string>
#include <string_view>

std::string ScramblePassword(std::string_view text);
// Each pair of letters back to its byte; an unpaired last letter is dropped.
std::string UnscramblePassword(std::string_view text);
