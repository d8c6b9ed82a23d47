/*
 * Keeps the whole file in memory between Open and Close, with the state deciding which calls work.
 * After Close the object can be opened again.
 */
#include "buddylist/core/CListFile.h"

#include "platform/base/AtomicFile.h"

namespace {

constexpr unsigned kListFileMode = 0600; // the list names whom the user watches and hides from

} // namespace

bool CListFile::Open(const std::string& path, const std::string& mode)
{
    // Refusing a second Open keeps lines gathered but not yet written from being lost.
    if (m_state != State::Closed)
        return false;
    if (mode.find('r') != std::string::npos) {
        std::string bytes;
        if (!win::files::ReadFile(path, bytes))
            return false;
        m_lines.emplace(std::move(bytes));
        m_state = State::Reading;
    } else {
        m_written.clear();
        m_state = State::Writing;
    }
    m_path = path;
    return true;
}

bool CListFile::Close()
{
    if (m_state == State::Closed)
        return false;
    bool ok = true;
    if (m_state == State::Writing) {
        win::files::FolderLock lock(m_path);
        ok = win::files::ReplaceFile(m_path, m_written, kListFileMode);
    }
    // This happens even when the replacement failed: the gathered lines are gone, and a retry has
    // to open and write them again.
    m_state = State::Closed;
    m_lines.reset();
    m_written.clear();
    return ok;
}

bool CListFile::ReadLine(std::string& line)
{
    line.clear();
    return m_state == State::Reading && m_lines->ReadLine(line);
}

bool CListFile::WriteLine(std::string_view text)
{
    if (m_state != State::Writing || text.empty())
        return false;
    m_written.append(text);
    return true;
}
