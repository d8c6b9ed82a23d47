#pragma once
// Defaults of the settings that come from the resource library.

#include <string>

class IEditionSource;

// Edition strings 10, 13, 11 and 12, as the library's GetString hands them out (80-byte buffers).
std::string GetDefaultPlace(IEditionSource& edition);
std::string GetDefaultAnimationUrl(IEditionSource& edition);
std::string GetDefaultServer(IEditionSource& edition);
// The edition's community name.
std::string GetDefaultServerTitle(IEditionSource& edition);
// String 493 of the library's string table.
std::string GetDefaultAwayMessage(IEditionSource& edition);
