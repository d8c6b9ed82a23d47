/*
 * Reads folders and works out paths for the file dialogs through std::filesystem. ListFolder
 * filters names with MatchesAny and sorts them with ByName, while Resolve and FolderChain work on
 * the path text alone. Disk errors are not thrown: they come back as an empty or shorter list, or
 * as false.
 */
#include "platform/controls/FileDialogs.h"
#include "platform/base/StrCase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace win::filedialog {
namespace fs = std::filesystem;
namespace {

bool ByName(const Entry& a, const Entry& b)
{
    if (a.folder != b.folder)
        return a.folder;
    int c = CompareNoCase(a.name, b.name);
    // Names equal but for case fall back to an exact comparison, so "A" and "a" keep a fixed
    // order.
    return c ? c < 0 : a.name < b.name;
}

} // namespace

std::vector<Entry> ListFolder(const std::string& folder, const std::vector<std::string>& patterns)
{
    std::vector<Entry> out;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // A separate error code keeps one entry whose type cannot be read from ending the listing;
        // it is treated as a file.
        std::error_code typeError;
        if (it->is_directory(typeError))
            out.push_back(Entry{name, true});
        else if (MatchesAny(name, patterns))
            out.push_back(Entry{name, false});
    }
    std::sort(out.begin(), out.end(), ByName);
    return out;
}

std::string ToSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string Resolve(const std::string& folder, const std::string& name)
{
    fs::path p(ToSlashes(name));
    // An absolute name ignores the folder. "../c/" in "/a/b" becomes "/a/c/", then "/a/c"; the
    // size test below spares the root "/".
    if (p.is_relative())
        p = fs::path(folder) / p;
    std::string out = p.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out.empty() ? "/" : out;
}

std::vector<std::string> FolderChain(const std::string& folder)
{
    std::vector<std::string> out;
    fs::path p(folder);
    fs::path built;
    for (const auto& part : p) {
        built /= part;
        std::string s = built.string();
        if (!s.empty() && (out.empty() || out.back() != s))
            out.push_back(s);
    }
    return out;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    // Whatever exists and is not a folder counts, devices included.
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

} // namespace win::filedialog
