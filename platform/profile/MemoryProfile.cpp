#include "platform/profile/MemoryProfile.h"

#include <cstdlib>

namespace win::profile {

namespace {

std::mutex g_mutex;
const MemoryProfile* g_live = nullptr; // guarded by g_mutex

} // namespace

MemoryProfile::MemoryProfile(std::string name, std::string_view text)
    : m_name(std::move(name)), m_ini(IniFile::Parse(text))
{
    std::lock_guard lock(g_mutex);
    // A second one would leave unclear which text a name reads.
    if (g_live)
        std::abort();
    g_live = this;
}

MemoryProfile::~MemoryProfile()
{
    std::lock_guard lock(g_mutex);
    g_live = nullptr;
}

void MemoryProfile::SetText(std::string_view text)
{
    std::lock_guard lock(g_mutex);
    m_ini.assign(text);
}

MemoryProfile::Lookup MemoryProfile::Find(std::string_view name)
{
    Lookup found{std::unique_lock(g_mutex)};
    if (g_live && std::string_view(g_live->m_name) == name)
        found.ini = &g_live->m_ini;
    return found;
}

} // namespace win::profile
