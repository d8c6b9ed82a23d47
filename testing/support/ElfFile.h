#pragma once
// What a test needs to know of a built shared object (64-bit little-endian ELF, as built here):
// the libraries its dynamic section needs, and the symbols it defines, with their binding.
// Read from the section headers: the dynamic section with its string table, the dynamic symbol
// table, and the full symbol table when the file was not stripped. Every offset and size is
// checked against the file; a file that does not hold together reads as empty (ok false).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace win::test {

struct ElfFile
{
    // Symbol bindings.
    static constexpr unsigned kLocal = 0, kGlobal = 1, kWeak = 2, kUnique = 10;

    bool ok = false;
    std::vector<std::string> needed;
    // Defined symbols by name, with their binding.
    std::map<std::string, unsigned> dynamicDefined; // the dynamic symbol table (what it exports)
    std::map<std::string, unsigned> allDefined;     // the full symbol table, hidden copies included
    std::vector<std::string> dynamicUndefined;

    static ElfFile Read(const std::string& path)
    {
        ElfFile out;
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.ok = out.parse(bytes);
        return out;
    }

private:
    // The file's records (the format's own layout; <elf.h> is not included, its macros would
    // meet the platform's names in a unity batch).
    struct Header
    {
        uint8_t ident[16];
        uint16_t type, machine;
        uint32_t version;
        uint64_t entry, phoff, shoff;
        uint32_t flags;
        uint16_t ehsize, phentsize, phnum, shentsize, shnum, shstrndx;
    };
    struct Section
    {
        uint32_t name, type;
        uint64_t flags, addr, offset, size;
        uint32_t link, info;
        uint64_t addralign, entsize;
    };
    struct Symbol
    {
        uint32_t name;
        uint8_t info, other;
        uint16_t shndx;
        uint64_t value, size;
    };
    struct Dynamic
    {
        int64_t tag;
        uint64_t value;
    };
    static constexpr uint32_t kSymtab = 2, kDynamicSection = 6, kDynsym = 11;
    static constexpr int64_t kNeeded = 1;
    static constexpr uint16_t kUndefined = 0;
    // Symbol types: no type, object, function, thread-local, indirect function.
    static constexpr unsigned kTypes[] = {0, 1, 2, 6, 10};

    template <typename T> static bool at(const std::vector<uint8_t>& b, uint64_t offset, T& out)
    {
        if (offset > b.size() || b.size() - offset < sizeof(T))
            return false;
        std::memcpy(&out, b.data() + offset, sizeof(T));
        return true;
    }

    static bool text(const std::vector<uint8_t>& b, const Section& strings, uint64_t index, std::string& out)
    {
        if (strings.offset > b.size() || b.size() - strings.offset < strings.size || index >= strings.size)
            return false;
        const char* start = reinterpret_cast<const char*>(b.data() + strings.offset + index);
        out.assign(start, strnlen(start, strings.size - index));
        return true;
    }

    bool parse(const std::vector<uint8_t>& b)
    {
        Header header;
        // 64-bit ("\x7f" "ELF", class 2), little-endian (data 1).
        if (!at(b, 0, header) || std::memcmp(header.ident, "\x7f" "ELF", 4) != 0 || header.ident[4] != 2 ||
            header.ident[5] != 1 || header.shentsize != sizeof(Section))
            return false;
        std::vector<Section> sections(header.shnum);
        for (size_t i = 0; i < sections.size(); ++i)
            if (!at(b, header.shoff + i * sizeof(Section), sections[i]))
                return false;
        for (const Section& s : sections) {
            if (s.type != kDynamicSection && s.type != kDynsym && s.type != kSymtab)
                continue;
            if (s.link >= sections.size())
                return false;
            const Section& strings = sections[s.link];
            if (s.type == kDynamicSection) {
                for (uint64_t off = 0; off + sizeof(Dynamic) <= s.size; off += sizeof(Dynamic)) {
                    Dynamic entry;
                    std::string name;
                    if (!at(b, s.offset + off, entry))
                        return false;
                    if (entry.tag == kNeeded) {
                        if (!text(b, strings, entry.value, name))
                            return false;
                        needed.push_back(name);
                    }
                }
                continue;
            }
            auto& defined = s.type == kDynsym ? dynamicDefined : allDefined;
            // Entry 0 is the null symbol.
            for (uint64_t off = sizeof(Symbol); off + sizeof(Symbol) <= s.size; off += sizeof(Symbol)) {
                Symbol symbol;
                std::string name;
                if (!at(b, s.offset + off, symbol) || !text(b, strings, symbol.name, name))
                    return false;
                const unsigned type = symbol.info & 0xF;
                if (name.empty() || std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes))
                    continue;
                if (symbol.shndx == kUndefined) {
                    if (s.type == kDynsym)
                        dynamicUndefined.push_back(name);
                } else {
                    defined[name] = symbol.info >> 4;
                }
            }
        }
        return true;
    }
};

} // namespace win::test
