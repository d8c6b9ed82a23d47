/*
 * Turns names and stored paths into paths under kesto's folder. Outside text is first reduced to
 * components, each cleaned by SafeFileName before it is joined to Folder(), and FindNoCase gets
 * the joined path. ResolveDataFile is the exception: absolute and drive-letter values pass through
 * unchanged, and a relative one may resolve beside the program. Nothing is cached: Folder() tries
 * to create the directory at every call.
 */
#include "buddylist/core/KestoFolder.h"

#include "platform/base/Paths.h"

#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace kesto {

namespace {

bool IsDriveLetterPath(std::string_view value)
{
    // Where char is signed, the cast keeps bytes above 0x7F from reaching isalpha as negative
    // values, which is undefined.
    return value.size() >= 3 && std::isalpha(static_cast<unsigned char>(value[0])) && value[1] == ':' &&
           (value[2] == '\\' || value[2] == '/');
}

std::string BaseName(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A relative value with "\" or "/" between its components, none of them "." or "..".
std::string SafeRelative(std::string_view value)
{
    std::string out;
    size_t start = 0;
    while (start <= value.size()) {
        size_t end = value.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = value.size();
        const std::string_view part = value.substr(start, end - start);
        // Empty parts from doubled or trailing separators are dropped, and ".." loses its meaning:
        // "..\snd//a.wav" gives "_./snd/a.wav".
        if (!part.empty()) {
            if (!out.empty())
                out += '/';
            out += SafeFileName(part);
        }
        start = end + 1;
    }
    return out.empty() ? "_" : out;
}

} // namespace

std::string Folder()
{
    const std::string folder = win::paths::HomeFolder() + "/kesto";
    // A folder that cannot be made leaves reads at their defaults and writes failing, as the
    // settings allow.
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

std::string SafeFileName(std::string_view name)
{
    std::string out(name);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        // Replacing just the first dot is enough: ".." becomes "_.", while "a.dat" keeps its
        // extension.
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || (i == 0 && c == '.'))
            out[i] = '_';
    }
    return out.empty() ? "_" : out;
}

std::string PathInFolder(std::string_view name)
{
    return win::paths::FindNoCase(Folder() + "/" + SafeRelative(name));
}

std::string KeepInFolder(std::string_view stored)
{
    const std::string folder = Folder();
    const std::string text(stored);
    // The size test demands at least one character after the slash. A path into a subfolder fails
    // the last test, so "<home>/kesto/sub/a.dat" ends up as "a.dat" directly in the folder.
    if (text.size() > folder.size() + 1 && text.compare(0, folder.size() + 1, folder + "/") == 0 &&
        text.find_first_of("/\\", folder.size() + 1) == std::string::npos)
        return PathInFolder(text.substr(folder.size() + 1));
    return PathInFolder(SafeFileName(BaseName(stored)));
}

std::string ResolveDataFile(std::string_view value, const std::string& programFolder)
{
    if ((!value.empty() && value.front() == '/') || IsDriveLetterPath(value))
        return std::string(value);
    const std::string relative = SafeRelative(value);
    const std::string inFolder = win::paths::FindNoCase(Folder() + "/" + relative);
    if (Exists(inFolder) || programFolder.empty())
        return inFolder;
    // One separator between the folder and the name, whichever way the folder was written.
    std::string folder = programFolder;
    // A lone "/" must survive the trimming: "/" leads to "/a.wav", and "/opt/x//" to
    // "/opt/x/a.wav".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string beside = win::paths::FindNoCase((folder == "/" ? folder : folder + "/") + relative);
    return Exists(beside) ? beside : inFolder;
}

std::string ProgramFolder()
{
    const std::string program = win::paths::ExecutablePath();
    return program.empty() ? std::string() : std::filesystem::path(program).parent_path().string();
}

} // namespace kesto
