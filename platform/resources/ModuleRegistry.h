#pragma once
// The loaded modules: the running program (always there) and the shared libraries loaded by
// file name, each with its resource blob when it carries one. Handles come from a handle table,
// so a freed module's handle never names a module loaded later.

#include "platform/resources/ResourceBlob.h"
#include "platform/resources/Resources.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win::res {

struct Module
{
    std::string path;                 // empty for the running program
    void* library = nullptr;          // dlopen handle
    std::optional<ResourceBlob> blob; // none when the module carries no resources
    std::vector<BYTE> ownBytes;       // the blob of a module made from memory
    int references = 1;
    bool program = false;
};

// The module of a handle (null: the running program); null with GetLastError set when the
// handle names no loaded module.
std::shared_ptr<const Module> FindModule(HMODULE module);

// The bytes of a resource; nothing, with GetLastError set, when it is missing.
std::optional<std::span<const BYTE>> FindBytes(HMODULE module, const ResourceId& name,
                                               const ResourceId& type);

// A resource decoded from its bytes: nothing when it is missing or, with ERROR_INVALID_DATA, when
// decode answers nothing.
template <typename Decode>
auto DecodeResource(HMODULE module, const ResourceId& name, const ResourceId& type, Decode decode)
    -> decltype(decode(std::span<const BYTE>()))
{
    const auto bytes = FindBytes(module, name, type);
    if (!bytes)
        return std::nullopt;
    auto decoded = decode(*bytes);
    if (!decoded)
        SetLastError(ERROR_INVALID_DATA);
    return decoded;
}

// The folder of the running executable, where LoadLibrary looks (no trailing "/").
std::string ExecutableFolder();

// The file a library name stands for in folder, or "" when none: the name is reduced to its
// base name; "X.dll" and "X" name "libX.so" or "X.so", "X.so" itself; case does not matter.
std::string LibraryFileFor(const std::string& folder, const char* fileName);

} // namespace win::res
