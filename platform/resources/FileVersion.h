#pragma once
// The version block of a program or library file on disk, read without loading or running it.
// tools/rc puts a module's blob into the ELF section kResourceSection; the section is found
// through the section headers, and only the blob's header, its entry table and the version
// block are read, each offset and size checked against the section and the file.

#include "platform/resources/Resources.h"

#include <optional>
#include <string>

namespace win::res {

// The section that the generated source of every program and library puts its blob into.
constexpr const char* kResourceSection = "zxres";

enum class FileVersionError
{
    None,
    CannotOpen,      // missing, unreadable, or not a regular file
    NotElf,          // not a 64-bit little-endian ELF file
    BadSectionTable, // the section headers or their name table do not fit the file
    NoResources,     // no resource section
    BadSection,      // the resource section does not fit the file
    BadBlob,         // the blob's header or entry table is damaged
    NoVersion,       // a blob without a version block
    BadVersion,      // the version block does not decode
};

std::optional<VersionInfo> ReadFileVersion(const std::string& path, FileVersionError* error = nullptr);

} // namespace win::res
