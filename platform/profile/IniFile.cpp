#include "platform/profile/IniFile.h"

#include "platform/base/StrCase.h"

#include <algorithm>

namespace win::profile {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool Contains(const std::vector<std::string>& names, std::string_view name)
{
    for (const auto& n : names)
        if (EqualsNoCase(n, name))
            return true;
    return false;
}

} // namespace

std::string_view IniFile::Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view IniFile::Unquote(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

IniFile::Line IniFile::ParseLine(std::string_view text)
{
    Line line;
    line.text = std::string(text);
    std::string_view body = Trim(text);
    if (body.empty() || body.front() == ';')
        return line;
    if (body.front() == '[') {
        // A header without its "]" still opens the section, up to the end of the line.
        std::string_view name = body.substr(1);
        size_t close = name.find(']');
        if (close != std::string_view::npos)
            name = name.substr(0, close);
        line.kind = Kind::Section;
        line.name = std::string(Trim(name));
        return line;
    }
    size_t eq = body.find('=');
    line.kind = Kind::Key;
    if (eq == std::string_view::npos) {
        line.name = std::string(body); // a key without "=" has an empty value
    } else {
        line.name = std::string(Trim(body.substr(0, eq)));
        line.value = std::string(Trim(body.substr(eq + 1)));
    }
    return line;
}

IniFile IniFile::Parse(std::string_view bytes)
{
    IniFile ini;
    if (bytes.substr(0, kBom.size()) == kBom) {
        ini.m_bom = true;
        bytes.remove_prefix(kBom.size());
    }
    size_t firstLf = bytes.find('\n');
    ini.m_crlf = firstLf != std::string_view::npos && firstLf > 0 && bytes[firstLf - 1] == '\r';
    // One allocation for all lines rather than a chain of regrowths.
    ini.m_lines.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    while (!bytes.empty()) {
        size_t lf = bytes.find('\n');
        std::string_view text = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        // All CRs before the line end go, so a rewritten file reads back as it was written.
        while (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        ini.m_lines.push_back(ParseLine(text));
    }
    ini.indexSections();
    return ini;
}

void IniFile::indexSections()
{
    m_headers.clear();
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section)
            m_headers.push_back(i);
}

std::string IniFile::Serialise() const
{
    const std::string_view eol = m_crlf ? "\r\n" : "\n";
    std::string out;
    if (m_bom)
        out += kBom;
    for (const Line& line : m_lines) {
        out += line.text;
        out += eol;
    }
    return out;
}

size_t IniFile::findSection(std::string_view section) const
{
    section = Trim(section);
    for (size_t header : m_headers)
        if (EqualsNoCase(m_lines[header].name, section))
            return header;
    return std::string::npos;
}

size_t IniFile::sectionEnd(size_t header) const
{
    const auto next = std::upper_bound(m_headers.begin(), m_headers.end(), header);
    return next == m_headers.end() ? m_lines.size() : *next;
}

bool IniFile::hasSection(std::string_view section) const
{
    return findSection(section) != std::string::npos;
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const
{
    size_t header = findSection(section);
    if (header == std::string::npos)
        return nullptr;
    key = Trim(key);
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key && EqualsNoCase(m_lines[i].name, key))
            return &m_lines[i].value;
    return nullptr;
}

std::vector<std::string> IniFile::sectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines)
        if (line.kind == Kind::Section && !line.name.empty() && !Contains(names, line.name))
            names.push_back(line.name);
    return names;
}

std::vector<std::string> IniFile::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    size_t header = findSection(section);
    if (header == std::string::npos)
        return names;
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key && !m_lines[i].name.empty() && !Contains(names, m_lines[i].name))
            names.push_back(m_lines[i].name);
    return names;
}

std::vector<std::string> IniFile::sectionLines(std::string_view section) const
{
    std::vector<std::string> lines;
    std::vector<std::string> seen;
    size_t header = findSection(section);
    if (header == std::string::npos)
        return lines;
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind != Kind::Key || line.name.empty() || Contains(seen, line.name))
            continue;
        seen.push_back(line.name);
        lines.push_back(line.name + "=" + line.value);
    }
    return lines;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    Line keyLine;
    keyLine.kind = Kind::Key;
    keyLine.name = std::string(key);
    keyLine.value = std::string(Trim(value));
    keyLine.text = keyLine.name + "=" + std::string(value);

    size_t header = findSection(section);
    if (header == std::string::npos) {
        Line headerLine;
        headerLine.kind = Kind::Section;
        headerLine.name = std::string(section);
        headerLine.text = "[" + headerLine.name + "]";
        m_headers.push_back(m_lines.size());
        m_lines.push_back(std::move(headerLine));
        m_lines.push_back(std::move(keyLine));
        return;
    }
    size_t end = sectionEnd(header);
    size_t lastKey = header;
    for (size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind != Kind::Key)
            continue;
        if (EqualsNoCase(m_lines[i].name, key)) {
            // The file keeps its own spelling of the key.
            keyLine.name = m_lines[i].name;
            keyLine.text = keyLine.name + "=" + std::string(value);
            m_lines[i] = std::move(keyLine);
            return;
        }
        lastKey = i;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), std::move(keyLine));
    indexSections();
}

bool IniFile::eraseKey(std::string_view section, std::string_view key)
{
    size_t header = findSection(section);
    if (header == std::string::npos)
        return false;
    key = Trim(key);
    bool erased = false;
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end;) {
        if (m_lines[i].kind == Kind::Key && EqualsNoCase(m_lines[i].name, key)) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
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
    for (size_t header = findSection(section); header != std::string::npos; header = findSection(section)) {
        size_t end = sectionEnd(header);
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(end));
        indexSections();
        erased = true;
    }
    return erased;
}

} // namespace win::profile
