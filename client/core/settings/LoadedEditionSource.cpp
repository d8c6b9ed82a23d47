#include "client/core/settings/LoadedEditionSource.h"

#include "platform/resources/Resources.h"

#include <cstring>

namespace {

template <typename Function> Function Find(win::HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(win::GetProcAddress(module, name)) : nullptr;
}

} // namespace

void LoadedEditionSource::SetModule(win::HMODULE module)
{
    m_module = module;
    m_getString = Find<GetStringFunction>(module, "GetString");
    m_getSendFile = Find<SwitchFunction>(module, "GetSendFile");
    m_isUseAvatarService = Find<SwitchFunction>(module, "IsUseAvatarService");
}

std::string LoadedEditionSource::GetEditionString(unsigned index)
{
    if (!m_getString)
        return {};
    // Callers of the library pass 80 bytes and every string fits; the larger zeroed buffer keeps
    // a library of another edition that writes a longer text inside ours, and one that leaves
    // the buffer alone (an unknown index) answers empty.
    char buffer[256] = {};
    m_getString(uint32_t(index), buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer - 1));
}

std::string LoadedEditionSource::LoadString(unsigned id)
{
    if (!m_module)
        return {};
    const auto text = win::LoadStringView(m_module, id);
    return text ? std::string(*text) : std::string();
}

int LoadedEditionSource::GetSendFile()
{
    return m_getSendFile ? m_getSendFile() : 0;
}

int LoadedEditionSource::IsUseAvatarService()
{
    return m_isUseAvatarService ? m_isUseAvatarService() : 0;
}
