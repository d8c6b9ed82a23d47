/*
 * Builds a desktop entry and puts it into, or takes it out of, the user's autostart folder.
 * Install and Remove form the path from Folder() and pass the work to the hook kept in TheHook()
 * when one is set, otherwise to the file system. EntryText makes the bytes in both cases, so a
 * hook sees exactly what would be written.
 */
#include "platform/shell/AutostartEntry.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace win::autostart {

namespace {

Hook& TheHook()
{
    // Made on the first call and handed out by reference, so that SetHook can replace it in place.
    static Hook hook;
    return hook;
}

// One argument of Exec: always quoted, the characters the desktop-entry rules reserve inside
// quotes escaped with a backslash, "%" doubled (it starts a field code), and then the string
// value's own escapes for the backslash and line ends.
std::string QuotedArgument(const std::string& argument)
{
    // A program /opt/a$b%c becomes "/opt/a\$b%%c" in this pass, and the second pass doubles the
    // backslash: "/opt/a\\$b%%c". A reader undoes the string escapes first and the quoting after,
    // hence the order.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\r':
            value += "\\r";
            break;
        case '\t':
            value += "\\t";
            break;
        default:
            value += c;
        }
    }
    return value;
}

} // namespace

std::string EntryText(const std::string& name, const std::string& program)
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + QuotedArgument(program) + "\n";
}

std::string Folder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/autostart";
    return paths::UserHomeFolder() + "/.config/autostart";
}

bool Install(const std::string& fileName, const std::string& name, const std::string& program)
{
    const std::string path = Folder() + "/" + fileName;
    const std::string bytes = EntryText(name, program);
    if (TheHook())
        return TheHook()(path, bytes);
    std::error_code error;
    // The error is not looked at: the result of ReplaceFile alone decides.
    std::filesystem::create_directories(Folder(), error);
    return files::ReplaceFile(path, bytes);
}

bool Remove(const std::string& fileName)
{
    const std::string path = Folder() + "/" + fileName;
    if (TheHook())
        return TheHook()(path, std::nullopt);
    std::error_code error;
    // A missing file shows in the return value of remove(), not in error, so it still counts as
    // gone.
    std::filesystem::remove(path, error);
    return !error;
}

bool Installed(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::is_regular_file(Folder() + "/" + fileName, error);
}

void SetHook(Hook hook)
{
    TheHook() = std::move(hook);
}

} // namespace win::autostart
