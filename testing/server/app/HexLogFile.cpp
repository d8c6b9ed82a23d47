/*
 * Writes text lines to a file that open() empties first, flushing each one so that it outlives the
 * process; without an open file, write() does nothing.
 */
#include "testing/server/app/HexLogFile.h"

#include <cerrno>
#include <cstring>

namespace zxtest {

HexLogFile::~HexLogFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool HexLogFile::open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file)
        m_error = std::strerror(errno);
    return m_file != nullptr;
}

void HexLogFile::write(const std::string& line)
{
    if (!m_file)
        return;
    std::fprintf(m_file, "%s\n", line.c_str());
    std::fflush(m_file);
}

} // namespace zxtest
