#pragma once
// The registry in memory: four root keys, each a tree of keys holding values, and its file
// format. Pure: no file system, so the reader can be fed any bytes.
//
// File format (text, LF line ends; CRLF is read too):
//     zxreg 1
//     key "HKEY_CURRENT_USER" "Software" "VOzeda"
//     value "" 1 "Jane%00"
//     value "Count" 4 "%2A%00%00%00"
// A "key" line names a key by its root and components; its parent must have been named before
// it (or be a root). Each "value" line gives name, type (decimal) and data of a value of the
// key named last. Inside quotes, bytes 0x20..0x7E other than '"' and '%' stand for themselves;
// any other byte is %XX (hex). Blank lines are ignored. The reader never trusts the file: every
// name, value, depth and the file size are bounded, and anything unexpected fails the whole read.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

class RegistryStore
{
public:
    enum class Root
    {
        ClassesRoot,
        CurrentUser,
        LocalMachine,
        Users,
    };
    static constexpr int kRootCount = 4;

    static constexpr size_t kMaxKeyName = 255;
    static constexpr size_t kMaxValueName = 16383;
    static constexpr size_t kMaxValueData = 1 << 20;
    static constexpr size_t kMaxDepth = 512; // components below the root
    static constexpr size_t kMaxFileSize = 64 << 20;

    struct Value
    {
        std::string name; // "" is the key's default value
        DWORD type = 0;
        std::string data;
    };

    struct Key
    {
        std::string name;
        uint64_t id = 0;           // unique in the process; a handle holds it to notice deletion
        std::vector<Key> subkeys;  // sorted by name without regard to case
        std::vector<Value> values; // sorted by name without regard to case

        Key* findSubkey(std::string_view name);
        const Key* findSubkey(std::string_view name) const;
        // Returns the subkey, made when missing (created tells which). Invalidates pointers to
        // this key's other subkeys.
        Key& addSubkey(std::string_view name, bool* created = nullptr);
        bool eraseSubkey(std::string_view name);

        const Value* findValue(std::string_view name) const;
        void setValue(std::string_view name, DWORD type, std::string data);
        bool eraseValue(std::string_view name);
    };

    enum class ReadError
    {
        None,
        TooLarge,
        BadHeader,
        BadLine,
        BadField, // malformed, or longer than its limit
        BadName,
        TooDeep,
        NoParent,
        DuplicateKey,
        ValueWithoutKey,
        DuplicateValue,
    };

    struct ReadResult; // below: it holds a whole store

    // A new store: the four roots, HKEY_CURRENT_USER\Software and HKEY_CLASSES_ROOT\Software.
    RegistryStore();

    static ReadResult Read(std::string_view bytes);
    std::string Write() const;
    static const char* ErrorName(ReadError error);

    Key& root(Root which) { return m_roots[static_cast<int>(which)]; }
    const Key& root(Root which) const { return m_roots[static_cast<int>(which)]; }
    static const char* RootName(Root which);

    // Walks components from a root; nullptr when a key on the way is missing.
    Key* find(Root which, const std::vector<std::string>& path);

    // Keys that are in both stores by path take the ids they have in older, so that handles
    // opened before a re-read stay valid.
    void adoptIds(const RegistryStore& older);

    static bool IsValidKeyName(std::string_view name);
    static bool IsValidValueName(std::string_view name) { return name.size() <= kMaxValueName; }

    static uint64_t NewId();

private:
    Key m_roots[kRootCount];
};

struct RegistryStore::ReadResult
{
    std::optional<RegistryStore> store;
    ReadError error = ReadError::None;
    size_t line = 0; // 1-based line of the error
};

} // namespace win::profile
