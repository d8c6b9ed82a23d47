#pragma once
// An INI file in memory: parsed from bytes, queried and changed with the platform's rules, and
// written back with every line it did not change (comments, blank lines, unknown lines, section
// order, line ends) kept as it was. Pure: no file system.

#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

class IniFile
{
public:
    IniFile() = default;
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Reads any bytes; nothing is an error (a line that is neither a section, a comment nor a
    // key is kept as it is). LF and CRLF line ends are both read; the first line end found
    // decides how the file is written back.
    static IniFile Parse(std::string_view bytes);
    // Parse in place of what the file held, keeping the memory it has for the new text: one
    // IniFile given text after text makes no allocation once it has held the longest.
    void assign(std::string_view bytes);
    std::string Serialise() const;

    bool empty() const { return m_lines.empty(); }
    bool usesCrLf() const { return m_crlf; }

    // The raw (trimmed, quotes kept) value of key in the first section of that name; nullptr
    // when either is missing. Names are matched trimmed and without regard to case. The value
    // stays valid until the file is changed.
    const std::string_view* find(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

    // Names as written in the file, each once, in file order; empty names are left out (they
    // would end a NUL-separated list).
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;
    // The same as views into the text, valid until the file is changed: no string per name.
    std::vector<std::string_view> sectionNameViews() const;
    std::vector<std::string_view> keyNameViews(std::string_view section) const;
    // "key=value" for each key line of the section (first of duplicates), in file order.
    std::vector<std::string> sectionLines(std::string_view section) const;

    // Sets the first key of that name in the first section of that name, or adds the key at the
    // end of its section (after its last key line), or adds the section at the end of the file.
    // The caller has checked the names and cut the value.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the key in the first section of that name (so no duplicate
    // resurfaces); false when there was none.
    bool eraseKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines; false when there was none.
    bool eraseSection(std::string_view section);

    // One pair of surrounding double quotes removed, as values are read.
    static std::string_view Unquote(std::string_view value);
    static std::string_view Trim(std::string_view text);

private:
    enum class Kind
    {
        Other, // blank, comment, or a line kept as it is
        Section,
        Key,
    };

    // Views into the text the file holds (m_bytes or m_made).
    struct Line
    {
        Kind kind = Kind::Other;
        uint32_t fingerprint = 0; // of the name, see Fingerprint
        std::string_view text;    // the line as read (without its line end), or as set() made it
        std::string_view name;    // section or key name, trimmed
        std::string_view value;   // key value, trimmed
    };

    // Lines [header, end) of a section: its header line and the lines up to the next header.
    struct Range
    {
        size_t header = std::string::npos; // npos: no such section
        size_t end = 0;
    };

    static Line ParseLine(std::string_view text);
    static Line KeyLine(std::string_view text, size_t nameSize);
    // The first section of that name.
    Range findSection(std::string_view section) const;
    // True when no key line in [begin, index) has the name of the key line at index.
    bool firstKeyOfItsName(size_t begin, size_t index) const;
    // Holds the text of a line set() makes, where it stays as long as the file.
    std::string_view keep(std::string text);

    // Puts m_headers and m_sectionSlots right after lines were added or removed.
    void indexSections();
    // The slot a fingerprint hashes to, in a table of 2^(32 - shift) slots.
    static size_t Slot(uint32_t fingerprint, unsigned shift);
    static bool SameName(const Line& a, const Line& b);

    std::vector<Line> m_lines;
    // The index in m_lines of every section header, in file order: a lookup walks the headers
    // rather than every line.
    std::vector<size_t> m_headers;
    // A hash table of the first section of each name: 1 + its position in m_headers, 0 for an
    // empty slot. Settings loads ask mostly for sections a file does not have, which a walk over
    // every header would take the longest to tell.
    std::vector<uint32_t> m_sectionSlots;
    unsigned m_slotShift = 32; // 32 - log2 of the slot count; 32 while there is no table
    // The bytes as read, in one block so that parsing makes no string per line; and the lines
    // set() made. Neither moves when the IniFile does, so the views of m_lines stay valid; a
    // copy would keep views into the original, so there is none.
    std::vector<char> m_bytes;
    std::forward_list<std::string> m_made;
    bool m_crlf = false;
    bool m_bom = false;
};

} // namespace win::profile
