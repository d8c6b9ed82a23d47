#include "platform/browser/ChromiumProgram.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace win::browser {

namespace {

// A launcher is a few lines; the program's name is looked for in its beginning only.
constexpr std::streamsize kLauncherReadLimit = 64 * 1024;

bool ExecutableFile(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string_view FileName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// What starting `program` runs: the program a launcher script of its name names by its full
// path, or the program itself.
std::string ProgramBehindLauncher(const std::string& program)
{
    std::ifstream in(program, std::ios::binary);
    char magic[2] = {};
    if (!in.read(magic, 2) || magic[0] != '#' || magic[1] != '!')
        return program;
    std::string text(kLauncherReadLimit, '\0');
    in.read(text.data(), kLauncherReadLimit);
    text.resize(size_t(in.gcount()));
    const std::string_view name = FileName(program);
    // Words are what the shell would split at, quotes and assignments included: a path may be
    // quoted or given to a variable first.
    constexpr std::string_view separators = " \t\r\n\"'`;&|()<>=";
    size_t at = text.find('\n'); // the interpreter's line names no program of ours
    while (at != std::string::npos && at < text.size()) {
        const size_t from = text.find_first_not_of(separators, at);
        if (from == std::string::npos)
            break;
        at = text.find_first_of(separators, from);
        const std::string word = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (word.starts_with('/') && FileName(word) == name && word != program && ExecutableFile(word))
            return word;
    }
    return program;
}

} // namespace

std::string FindChromiumProgram(std::string_view pathVariable)
{
    while (!pathVariable.empty()) {
        const size_t colon = pathVariable.find(':');
        const std::string_view folder = pathVariable.substr(0, colon);
        if (!folder.empty()) {
            for (const std::string_view name : kChromiumNames) {
                const std::string candidate = std::string(folder) + "/" + std::string(name);
                if (ExecutableFile(candidate))
                    return ProgramBehindLauncher(candidate);
            }
        }
        if (colon == std::string_view::npos)
            break;
        pathVariable.remove_prefix(colon + 1);
    }
    return {};
}

} // namespace win::browser
