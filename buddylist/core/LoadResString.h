#pragma once
// kesto takes every text it shows from its own string table.

#include <cstdint>
#include <string>

// Loads string id of the running program into text; non-zero on success, 0 (text emptied) when
// the program has no such string.
int LoadResString(std::string& text, uint32_t id);
// The string's text, empty when the program has no such string.
std::string ResString(uint32_t id);
