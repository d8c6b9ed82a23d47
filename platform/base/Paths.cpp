#include "platform/base/Paths.h"

#include "platform/base/StrCase.h"

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win::paths {

std::string UserHomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

namespace {

// mkdir -p with mode 0700 for every folder it makes; folders that exist are left as they are.
void MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        ::mkdir(prefix.c_str(), 0700);
        if (slash == std::string::npos)
            break;
    }
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Join(const std::string& folder, std::string_view name)
{
    std::string out = folder;
    if (!out.empty() && out.back() != '/')
        out.push_back('/');
    out.append(name);
    return out;
}

std::vector<std::string_view> Split(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The entry of folder equal to name without regard to ASCII case; of several, the first in byte
// order, so the answer does not depend on the order the folder lists them.
bool FindEntry(const std::string& folder, std::string_view name, std::string& found)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool any = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        if (EqualsNoCase(entryName, name) && (!any || entryName < found)) {
            found = entryName;
            any = true;
        }
    }
    ::closedir(dir);
    return any;
}

bool IsDriveName(std::string_view name)
{
    return name.size() >= 2 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')) &&
           name[1] == ':';
}

} // namespace

std::string HomeFolder()
{
    // Read every time: tests point ZX_HOME at a folder of their own.
    std::string home;
    if (const char* zx = std::getenv("ZX_HOME"); zx && *zx) {
        home = zx;
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        home = std::string(xdg) + "/vezivazod";
    } else {
        // A relative XDG_CONFIG_HOME is not valid and is ignored, as the XDG rules say.
        home = UserHomeFolder() + "/.config/vezivazod";
    }
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    // Made when first asked for: a thread looks again only when the home it is given changes
    // (tests point ZX_HOME elsewhere), not on each of the many calls a settings load makes.
    thread_local std::string made;
    if (home != made) {
        if (!IsFolder(home))
            MakeFolders(home);
        made = home;
    }
    return home;
}

MappedPath MapPath(std::string_view name)
{
    MappedPath mapped;
    mapped.text.assign(name);
    for (char& c : mapped.text) {
        if (c == '\\')
            c = '/';
    }
    // An embedded NUL would silently name a different file in every system call.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        mapped.kind = PathKind::Refused;
        return mapped;
    }
    if (IsDriveName(mapped.text)) {
        mapped.kind = PathKind::Drive;
        return mapped;
    }
    if (mapped.text[0] == '/') {
        mapped.kind = PathKind::Absolute;
        mapped.file = FindNoCase(mapped.text);
        return mapped;
    }

    std::vector<std::string_view> kept;
    for (std::string_view part : Split(mapped.text)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (kept.empty()) {
                mapped.kind = PathKind::Refused;
                return mapped;
            }
            kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    std::string file = HomeFolder();
    for (std::string_view part : kept)
        file = Join(file, part);
    mapped.kind = PathKind::InHome;
    mapped.file = FindNoCase(file);
    return mapped;
}

std::string Resolve(std::string_view name)
{
    return MapPath(name).file;
}

std::string FindNoCase(const std::string& path)
{
    if (path.empty() || Exists(path))
        return path;
    std::string out = path[0] == '/' ? "/" : "";
    bool lost = false; // once a component matches nothing, the rest is kept as written
    for (std::string_view part : Split(path)) {
        std::string exact = Join(out, part);
        if (lost || part == "." || part == ".." || Exists(exact)) {
            out = std::move(exact);
            continue;
        }
        std::string found;
        if (FindEntry(out, part, found)) {
            out = Join(out, found);
        } else {
            out = std::move(exact);
            lost = true;
        }
    }
    return out;
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A path that fills the buffer may have been cut: treat it as unreadable.
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return {};
    return std::string(buffer, size_t(n));
}

} // namespace win::paths
