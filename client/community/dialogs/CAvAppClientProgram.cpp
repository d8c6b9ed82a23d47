// How CAvAppClient finds the program in the registry and runs its file.

#include "client/community/dialogs/CAvAppClient.h"

#include "platform/base/Kernel.h"
#include "platform/base/StrCase.h"
#include "platform/profile/Profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

// Key names of up to 260 characters, and values read into 256 bytes: a longer value counts as
// missing, since a cut folder would name another file.
constexpr win::DWORD kKeyNameSize = 261;
constexpr win::DWORD kValueSize = 256;

// The subkey names of an open key, in order.
std::vector<std::string> SubkeyNames(win::HKEY key)
{
    std::vector<std::string> names;
    for (win::DWORD index = 0;; ++index) {
        char name[kKeyNameSize];
        win::DWORD size = kKeyNameSize;
        const win::LONG rc = win::RegEnumKeyEx(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc == win::LONG(win::ERROR_SUCCESS))
            names.emplace_back(name, size);
        else if (rc != win::LONG(win::ERROR_MORE_DATA))
            break;
    }
    return names;
}

std::optional<std::string> StringValue(win::HKEY key, const char* name)
{
    char value[kValueSize];
    win::DWORD type = 0;
    win::DWORD size = kValueSize;
    if (win::RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<win::BYTE*>(value), &size) !=
            win::LONG(win::ERROR_SUCCESS) ||
        (type != win::REG_SZ && type != win::REG_EXPAND_SZ) || size == 0)
        return std::nullopt;
    return std::string(value, strnlen(value, size));
}

// A file the user may run: an existing regular file with execute permission.
bool IsRunnableFile(const std::string& file)
{
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

} // namespace

bool CAvAppClient::FindProgram(const std::string& programName)
{
    m_keyName.clear();
    m_service.clear();
    m_topic.clear();
    m_path.clear();

    win::HKEY software = nullptr;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, "Software", 0, win::KEY_READ, &software) !=
        win::LONG(win::ERROR_SUCCESS))
        return false;
    std::string company, program;
    for (const std::string& companyName : SubkeyNames(software)) {
        win::HKEY companyKey = nullptr;
        if (win::RegOpenKeyEx(software, companyName.c_str(), 0, win::KEY_READ, &companyKey) !=
            win::LONG(win::ERROR_SUCCESS))
            break;
        for (const std::string& name : SubkeyNames(companyKey)) {
            if (win::EqualsNoCase(name, programName)) {
                company = companyName;
                program = name;
                break;
            }
        }
        win::RegCloseKey(companyKey);
        if (!program.empty())
            break;
    }
    win::RegCloseKey(software);
    if (program.empty())
        return false;

    win::HKEY settings = nullptr;
    const std::string settingsKey = "Software\\" + company + "\\" + program + "\\Settings";
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, settingsKey.c_str(), 0, win::KEY_READ, &settings) !=
        win::LONG(win::ERROR_SUCCESS))
        return false;
    const std::optional<std::string> path = StringValue(settings, "Path");
    const std::optional<std::string> topic = StringValue(settings, "Topic");
    win::RegCloseKey(settings);
    if (!path || !topic)
        return false;
    m_path = *path;
    m_topic = *topic;
    m_service = program;
    m_keyName = program;
    return true;
}

bool CAvAppClient::LaunchProgram() const
{
    std::string folder = m_path;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    for (const std::string& name : {m_service + ".exe", m_service}) {
        std::string file = folder + name;
        // A name without a folder is the file in the current folder, never one found on the
        // search path.
        if (file.find('/') == std::string::npos)
            file = "./" + file;
        if (!IsRunnableFile(file))
            continue;
        // No shell: the folder and the name reach the program as one argument, whatever they hold.
        win::HANDLE process = win::SpawnProcess({file, "/ready"});
        if (!process)
            return false;
        win::CloseHandle(process);
        return true;
    }
    return false;
}
