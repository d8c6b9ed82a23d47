/*
 * Holds the ignored nicknames twice: in order, as they are written to the file, and in a folded
 * index for quick lookups. The two must change together: Append adds to both, a removal rebuilds
 * the index, and Load and Replace clear both before filling them. Update and Replace write the
 * whole list back, so Load has to come first, or a save would replace the file with only the names
 * in memory.
 */
#include "client/community/memberwindows/CIgnoreList.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/profile/ProfileFiles.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr unsigned kNewFileMode = 0644;

// A file without any write permission is the member's way of freezing the list.
bool IsReadOnlyFile(const std::string& path)
{
    struct stat st
    {
    };
    // None of the owner's, group's or others' write bits may be set: 0444 counts as read-only,
    // 0644 does not. A missing file fails stat and does not count, so the first save can create
    // it.
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

void TraceWriteFailure(const std::string& path, int error)
{
    win::trace::Write("ignore list: " + path + " not written: " + std::strerror(error));
}

} // namespace

size_t CIgnoreList::FoldedHash::operator()(std::string_view name) const
{
    // FNV-1a over the folded bytes: no folded copy per lookup.
    size_t hash = 14695981039346656037ull;
    for (const char c : name) {
        // Folding here must match FoldedEqual, or "Bob" and "BOB" would land in different buckets
        // and not be found. The cast keeps bytes above 127 from being sign-extended over the whole
        // hash.
        hash ^= static_cast<unsigned char>(win::ToLowerAscii(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool CIgnoreList::FoldedEqual::operator()(std::string_view a, std::string_view b) const
{
    return win::EqualsNoCase(a, b);
}

CIgnoreList::CIgnoreList(std::string path) : m_path(std::move(path)) {}

std::string CIgnoreList::HomeFilePath()
{
    return win::paths::HomeFolder() + "/ignore.txt";
}

bool CIgnoreList::IsStorable(std::string_view name)
{
    // The length 3 is given because a plain literal would end at its NUL. An empty name passes.
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool CIgnoreList::Contains(std::string_view name) const
{
    return m_index.find(name) != m_index.end();
}

void CIgnoreList::Append(std::string name)
{
    // Counted before the move below, which empties name. "Bob" and "BOB" share one entry with the
    // count 2.
    ++m_index[name];
    m_names.push_back(std::move(name));
}

void CIgnoreList::RebuildIndex()
{
    m_index.clear();
    for (const std::string& name : m_names)
        ++m_index[name];
}

void CIgnoreList::Update(bool add, std::string_view name)
{
    // A line break inside a name would turn one entry into two at the next Load.
    if (!IsStorable(name))
        return;
    if (add) {
        if (Contains(name))
            return;
        Append(std::string(name));
    } else {
        for (auto it = m_names.begin(); it != m_names.end(); ++it) {
            if (win::EqualsNoCase(*it, name)) {
                m_names.erase(it);
                // Only the first match goes. If the file listed "Bob" and "BOB", the second
                // remains, and the fresh count keeps the name ignored.
                RebuildIndex();
                break;
            }
        }
    }
    Save();
}

void CIgnoreList::Replace(const std::vector<std::string>& names)
{
    m_names.clear();
    m_index.clear();
    for (const std::string& name : names)
        if (IsStorable(name))
            Append(name);
    Save();
}

std::vector<std::string> CIgnoreList::ParseFile(std::string_view bytes)
{
    std::vector<std::string> names;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        // Without a line feed end is npos and the rest is the last line. "Ann\r\nBob" gives Ann
        // and Bob; a final CR LF adds no entry, but a blank line in between gives an empty one.
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (IsStorable(line))
            names.emplace_back(line);
    }
    return names;
}

std::string CIgnoreList::FileBytes(const std::vector<std::string>& names)
{
    std::string bytes;
    for (const std::string& name : names)
        bytes.append(name).append("\r\n");
    return bytes;
}

void CIgnoreList::Load()
{
    m_names.clear();
    m_index.clear();
    std::string bytes;
    if (!win::files::ReadFile(m_path, bytes))
        return;
    // Append is called directly, without Update's check, so names listed twice stay twice and
    // nothing is saved.
    for (std::string& name : ParseFile(bytes))
        Append(std::move(name));
}

bool CIgnoreList::Save() const
{
    // Replacing a file through a temporary one needs write permission on the folder, not on the
    // file, so the member's read-only mark has to be checked here.
    if (IsReadOnlyFile(m_path)) {
        TraceWriteFailure(m_path, EACCES);
        return false;
    }
    if (!win::files::ReplaceFile(m_path, FileBytes(m_names), win::profile::ModeOr(m_path, kNewFileMode))) {
        TraceWriteFailure(m_path, errno);
        return false;
    }
    return true;
}
