// A settings load asks a hundred keys of one file, and the fuzz targets run this code
// unoptimised: lookups compare a fingerprint of each name before the name itself, and the loops
// walk plain arrays.
#include "platform/profile/IniFile.h"

#include "platform/base/StrCase.h"

#include <cstring>

namespace win::profile {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Length and first, middle and last byte of a name, with bit 5 set: that folds ASCII letters to
// lower case, so names equal without regard to case have the same fingerprint, and names that
// differ mostly differ here. It costs the same for a name of any length.
uint32_t Fingerprint(std::string_view name)
{
    const size_t n = name.size();
    if (n == 0)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    // "Key" gives 3, 'k', 'e', 'y', that is 0x036B6579. Only the low 8 bits of the length survive
    // the shift, and bit 5 also makes '[' equal to '{', so equal fingerprints still need the names
    // compared.
    return uint32_t(n) << 24 ^ uint32_t(p[0] | 0x20u) << 16 ^ uint32_t(p[n / 2] | 0x20u) << 8 ^
           uint32_t(p[n - 1] | 0x20u);
}

} // namespace

size_t IniFile::Slot(uint32_t fingerprint, unsigned shift)
{
    // The product wraps at 32 bits and its top 32 - shift bits are the slot: a shift of 29 leaves
    // 3 bits, for slots 0 to 7. The shift must be below 32.
    return size_t(uint32_t(fingerprint * 0x9E3779B1u) >> shift);
}

bool IniFile::SameName(const Line& a, const Line& b)
{
    return a.fingerprint == b.fingerprint && EqualsNoCase(a.name, b.name);
}

std::string_view IniFile::Trim(std::string_view text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end != begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    return std::string_view(begin, size_t(end - begin));
}

std::string_view IniFile::Unquote(std::string_view value)
{
    // The size test keeps a lone quote as it is, since it would otherwise count as both the
    // opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The untrimmed text is kept beside the trimmed name and value: lookups use the latter, while
// Serialise writes the former, so the spacing of an unchanged line survives.
IniFile::Line IniFile::ParseLine(std::string_view text)
{
    Line line;
    line.text = text;
    const std::string_view body = Trim(text);
    if (body.empty() || body.front() == ';')
        return line;
    if (body.front() == '[') {
        // A header without its "]" still opens the section, up to the end of the line.
        std::string_view name = body.substr(1);
        // The first "]" ends the name and the rest of the line is ignored for lookups: "[ A ] x"
        // names section "A".
        if (const void* close = std::memchr(name.data(), ']', name.size()))
            name = name.substr(0, size_t(static_cast<const char*>(close) - name.data()));
        line.kind = Kind::Section;
        line.name = Trim(name);
    } else if (const void* eq = std::memchr(body.data(), '=', body.size())) {
        // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
        const size_t at = size_t(static_cast<const char*>(eq) - body.data());
        line.kind = Kind::Key;
        line.name = Trim(body.substr(0, at));
        line.value = Trim(body.substr(at + 1));
    } else {
        line.kind = Kind::Key;
        line.name = body; // a key without "=" has an empty value
    }
    line.fingerprint = Fingerprint(line.name);
    return line;
}

// Needs the "=" at text[nameSize]. For "Size= 10" and a nameSize of 4 the name is "Size" and the
// value "10", while the text keeps its blank.
IniFile::Line IniFile::KeyLine(std::string_view text, size_t nameSize)
{
    Line line;
    line.kind = Kind::Key;
    line.text = text;
    line.name = text.substr(0, nameSize);
    line.value = Trim(text.substr(nameSize + 1));
    line.fingerprint = Fingerprint(line.name);
    return line;
}

IniFile IniFile::Parse(std::string_view bytes)
{
    IniFile ini;
    ini.assign(bytes);
    return ini;
}

void IniFile::assign(std::string_view bytes)
{
    // The lines go before the bytes they view are overwritten.
    m_lines.clear();
    m_headers.clear();
    m_made.clear();
    m_bom = bytes.substr(0, kBom.size()) == kBom;
    if (m_bom)
        bytes.remove_prefix(kBom.size());
    m_bytes.assign(bytes.data(), bytes.data() + bytes.size());
    const char* p = m_bytes.data();
    const char* const end = p + m_bytes.size();

    // An empty vector may give a null pointer, which memchr must not be passed.
    const char* firstLf = p ? static_cast<const char*>(std::memchr(p, '\n', m_bytes.size())) : nullptr;
    // The test against p keeps a file that starts with a line end from being read before its first
    // byte.
    m_crlf = firstLf && firstLf > p && firstLf[-1] == '\r';
    // One allocation for all lines rather than a chain of regrowths.
    size_t lines = 1;
    for (const char* lf = firstLf; lf;
         lf = static_cast<const char*>(std::memchr(lf + 1, '\n', size_t(end - lf - 1))))
        ++lines;
    m_lines.reserve(lines);

    // A last line without a line end is still taken, while a line end at the very end adds no
    // empty line. Lines before the first header are kept too, but belong to no section and so are
    // not found by key.
    while (p != end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = lf ? lf : end;
        // All CRs before the line end go, so a rewritten file reads back as it was written.
        const char* textEnd = lineEnd;
        while (textEnd != p && textEnd[-1] == '\r')
            --textEnd;
        m_lines.push_back(ParseLine(std::string_view(p, size_t(textEnd - p))));
        p = lf ? lf + 1 : end;
    }
    indexSections();
}

void IniFile::indexSections()
{
    m_headers.clear();
    const Line* lines = m_lines.data();
    for (size_t i = 0, n = m_lines.size(); i < n; ++i)
        if (lines[i].kind == Kind::Section)
            m_headers.push_back(i);

    // At most half the slots in use, so a probe mostly ends at its first or second slot.
    unsigned bits = 3;
    while ((size_t(1) << bits) < 2 * m_headers.size())
        ++bits;
    // Five headers need at least 10 slots, so bits becomes 4: 16 slots and a shift of 28.
    m_slotShift = 32 - bits;
    m_sectionSlots.assign(size_t(1) << bits, 0);
    uint32_t* slots = m_sectionSlots.data();
    const size_t mask = m_sectionSlots.size() - 1;
    const size_t* headers = m_headers.data();
    for (size_t k = 0, n = m_headers.size(); k < n; ++k) {
        const Line& header = lines[headers[k]];
        size_t slot = Slot(header.fingerprint, m_slotShift);
        // Only the first section of a name is ever found.
        while (slots[slot] != 0 && !SameName(lines[headers[slots[slot] - 1]], header))
            slot = (slot + 1) & mask;
        // The slot is still taken here when the probe stopped at an earlier section of the same
        // name, and the duplicate then stays out of the table. The stored position is one higher
        // because 0 marks an empty slot.
        if (slots[slot] == 0)
            slots[slot] = uint32_t(k + 1);
    }
}

// Each line gets the file's one line end, so a last line read without one gains it, and mixed line
// ends become uniform.
std::string IniFile::Serialise() const
{
    const std::string_view eol = m_crlf ? "\r\n" : "\n";
    size_t size = m_bom ? kBom.size() : 0;
    for (const Line& line : m_lines)
        size += line.text.size() + eol.size();
    std::string out;
    out.reserve(size);
    if (m_bom)
        out += kBom;
    for (const Line& line : m_lines) {
        out += line.text;
        out += eol;
    }
    return out;
}

// A list node stays where it is when others are added, so views of earlier texts hold, short
// strings included. The text of a replaced line stays until assign() clears the list.
std::string_view IniFile::keep(std::string text)
{
    m_made.push_front(std::move(text));
    return m_made.front();
}

IniFile::Range IniFile::findSection(std::string_view section) const
{
    // Without a table the mask below would come from a size of 0, and Slot would shift a 32-bit
    // value by 32, which is undefined.
    if (m_slotShift == 32)
        return Range{}; // never indexed: nothing was read
    section = Trim(section);
    const uint32_t fingerprint = Fingerprint(section);
    const Line* lines = m_lines.data();
    const size_t* headers = m_headers.data();
    const uint32_t* slots = m_sectionSlots.data();
    const size_t mask = m_sectionSlots.size() - 1;
    // A name that is missing ends the probe at an empty slot; there is one because the table is at
    // most half full.
    for (size_t slot = Slot(fingerprint, m_slotShift); slots[slot] != 0; slot = (slot + 1) & mask) {
        const size_t k = slots[slot] - 1;
        const Line& header = lines[headers[k]];
        if (header.fingerprint == fingerprint && EqualsNoCase(header.name, section))
            return Range{headers[k], k + 1 < m_headers.size() ? headers[k + 1] : m_lines.size()};
    }
    return Range{};
}

// The walk covers every earlier line of the section, so listing a section takes quadratic time,
// though most steps compare just two integers.
bool IniFile::firstKeyOfItsName(size_t begin, size_t index) const
{
    const Line* lines = m_lines.data();
    const Line& line = lines[index];
    for (size_t i = begin; i < index; ++i)
        if (lines[i].fingerprint == line.fingerprint && lines[i].kind == Kind::Key &&
            EqualsNoCase(lines[i].name, line.name))
            return false;
    return true;
}

bool IniFile::hasSection(std::string_view section) const
{
    return findSection(section).header != std::string::npos;
}

const std::string_view* IniFile::find(std::string_view section, std::string_view key) const
{
    const Range range = findSection(section);
    if (range.header == std::string::npos)
        return nullptr;
    key = Trim(key);
    const uint32_t fingerprint = Fingerprint(key);
    const Line* lines = m_lines.data();
    // The kind test matters for an empty key: blank lines and comments also have fingerprint 0 and
    // an empty name, and would match it. Walking forward makes the first of duplicate keys win.
    for (size_t i = range.header + 1; i < range.end; ++i)
        if (lines[i].fingerprint == fingerprint && lines[i].kind == Kind::Key &&
            EqualsNoCase(lines[i].name, key))
            return &lines[i].value;
    return nullptr;
}

std::vector<std::string_view> IniFile::sectionNameViews() const
{
    std::vector<std::string_view> names;
    names.reserve(m_headers.size());
    const Line* lines = m_lines.data();
    const size_t* headers = m_headers.data();
    for (size_t k = 0, n = m_headers.size(); k < n; ++k) {
        const Line& header = lines[headers[k]];
        // Starting from false for an empty name skips the search and leaves the name out.
        bool first = !header.name.empty();
        for (size_t j = 0; first && j < k; ++j)
            first = !SameName(lines[headers[j]], header);
        if (first)
            names.push_back(header.name);
    }
    return names;
}

std::vector<std::string_view> IniFile::keyNameViews(std::string_view section) const
{
    std::vector<std::string_view> names;
    const Range range = findSection(section);
    if (range.header == std::string::npos)
        return names;
    names.reserve(range.end - range.header - 1); // one allocation, not a chain of regrowths
    const Line* lines = m_lines.data();
    for (size_t i = range.header + 1; i < range.end; ++i)
        if (lines[i].kind == Kind::Key && !lines[i].name.empty() && firstKeyOfItsName(range.header + 1, i))
            names.push_back(lines[i].name);
    return names;
}

std::vector<std::string> IniFile::sectionNames() const
{
    const std::vector<std::string_view> views = sectionNameViews();
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string> IniFile::keyNames(std::string_view section) const
{
    const std::vector<std::string_view> views = keyNameViews(section);
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string> IniFile::sectionLines(std::string_view section) const
{
    std::vector<std::string> lines;
    const Range range = findSection(section);
    // For a missing section header is npos, so header + 1 wraps to 0, which equals end, and the
    // loop does not run.
    for (size_t i = range.header + 1; i < range.end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind != Kind::Key || line.name.empty() || !firstKeyOfItsName(range.header + 1, i))
            continue;
        std::string& entry = lines.emplace_back();
        entry.reserve(line.name.size() + 1 + line.value.size());
        // Built from the trimmed parts, so a line "a = 1" comes out as "a=1".
        entry.append(line.name).append(1, '=').append(line.value);
    }
    return lines;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    const Range range = findSection(section);
    if (range.header == std::string::npos) {
        Line header;
        header.kind = Kind::Section;
        header.text = keep("[" + std::string(section) + "]");
        // The name views the kept text just past its "[", not the caller's section, which may be
        // gone after the call.
        header.name = header.text.substr(1, section.size());
        header.fingerprint = Fingerprint(header.name);
        m_lines.push_back(header);
        m_lines.push_back(KeyLine(keep(std::string(key) + "=" + std::string(value)), key.size()));
        indexSections();
        return;
    }
    // Starting at the header puts the first key of a section without keys right below it.
    size_t lastKey = range.header;
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (m_lines[i].kind != Kind::Key)
            continue;
        if (EqualsNoCase(m_lines[i].name, key)) {
            // The file keeps its own spelling of the key.
            const std::string_view name = m_lines[i].name;
            // The line is replaced in place, so no header moves and the index stays right. The old
            // name can still be read because its text lives in m_bytes or m_made, not in the line.
            m_lines[i] = KeyLine(keep(std::string(name) + "=" + std::string(value)), name.size());
            return;
        }
        lastKey = i;
    }
    // Blank lines and comments that close the section stay below the new key: with the header at
    // 0, keys at 1 and 2, a blank at 3 and the next header at 4, it goes in at 3.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                   KeyLine(keep(std::string(key) + "=" + std::string(value)), key.size()));
    indexSections();
}

bool IniFile::eraseKey(std::string_view section, std::string_view key)
{
    Range range = findSection(section);
    if (range.header == std::string::npos)
        return false;
    key = Trim(key);
    bool erased = false;
    for (size_t i = range.header + 1; i < range.end;) {
        if (m_lines[i].kind == Kind::Key && EqualsNoCase(m_lines[i].name, key)) {
            // The next line moves into index i, so i stays and the end of the range shrinks by
            // one. The index is stale until the loop is over, which does no harm as only the local
            // range is used.
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            --range.end;
            erased = true;
        } else {
            ++i;
        }
    }
    if (erased)
        indexSections();
    return erased;
}

bool IniFile::eraseSection(std::string_view section)
{
    bool erased = false;
    for (Range range = findSection(section); range.header != std::string::npos;
         range = findSection(section)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range.end));
        // Must come before the next findSection: the later headers have moved, and a duplicate
        // that was left out of the table is now the first of its name and can be found.
        indexSections();
        erased = true;
    }
    return erased;
}

} // namespace win::profile
