#pragma once
// An INI file in memory: parsed from bytes, queried and changed with the platform's rules, and
// written back with every line it did not change (comments, blank lines, unknown lines, section
// order, line ends) kept as it was. Pure: no file system.

#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

class IniFile
{
public:
    // Reads any bytes; nothing is an error (a line that is neither a section, a comment nor a
    // key is kept as it is). LF and CRLF line ends are both read; the first line end found
    // decides how the file is written back.
    static IniFile Parse(std::string_view bytes);
    std::string Serialise() const;

    bool empty() const { return m_lines.empty(); }
    bool usesCrLf() const { return m_crlf; }

    // The raw (trimmed, quotes kept) value of key in the first section of that name; nullptr
    // when either is missing. Names are matched trimmed and without regard to case.
    const std::string* find(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

    // Names as written in the file, each once, in file order; empty names are left out (they
    // would end a NUL-separated list).
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;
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

    struct Line
    {
        Kind kind = Kind::Other;
        std::string text;  // the line as read (without its line end); rebuilt for changed keys
        std::string name;  // section or key name, trimmed
        std::string value; // key value, trimmed
    };

    static Line ParseLine(std::string_view text);
    // Index of the header of the first section of that name, or npos.
    size_t findSection(std::string_view section) const;
    // End (exclusive) of the section whose header is at index.
    size_t sectionEnd(size_t header) const;

    // Puts m_headers right after lines were added or removed.
    void indexSections();

    std::vector<Line> m_lines;
    // The index in m_lines of every section header, in file order: a lookup walks the headers
    // rather than every line.
    std::vector<size_t> m_headers;
    bool m_crlf = false;
    bool m_bom = false;
};

} // namespace win::profile
