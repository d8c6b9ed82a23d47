/*
 * Prepares a home folder by running the room assets tool to its end and then writing the run's own
 * settings over what the tool left there. The tool has to finish before any key is written,
 * because the keys are merged into its files. The first step that fails ends the work with its
 * error text, leaving the later ones undone.
 */
#include "tests/client/app/endtoend/RunHome.h"

#include "platform/profile/Profile.h"
#include "tests/client/app/endtoend/ChildProgram.h"

#include <sys/wait.h>

#include <string>
#include <vector>

namespace firstscreen {

int RunToEnd(const std::string& program, const std::vector<std::string>& args, const std::string& outputPath)
{
    const pid_t pid = StartChildProgram(program, args, outputPath);
    int status = 0;
    // The status is read only once the wait has returned this very child; a child ended by a
    // signal has no exit code and gives -1.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string MakeRunHome(const std::string& home, const RunHomeSettings& settings)
{
    if (RunToEnd(ZX_ROOMASSETS, {"home", home}) != 0)
        return "zxroomassets could not make the home " + home;
    // The settings file is the program's file name with ".ini"; keys the room files brought stay.
    const std::string ini = home + "/kivrooms.ini";
    const std::string identity = "Identity-" + settings.address;
    struct Key
    {
        std::string section, key, value;
    };
    const Key keys[] = {
        {"Community", "HomeServer", settings.address},
        {identity, "NickName", settings.nickname},
        {"Settings", "MainXPos", std::to_string(settings.window.x)},
        {"Settings", "MainYPos", std::to_string(settings.window.y)},
        {"Settings", "WinWidth", std::to_string(settings.window.width)},
        {"Settings", "WinHeight", std::to_string(settings.window.height)},
        {"Windows", "LayoutMode", "0"},
    };
    for (const Key& k : keys)
        if (!win::WritePrivateProfileString(k.section.c_str(), k.key.c_str(), k.value.c_str(), ini.c_str()))
            return "cannot write " + k.key + " into " + ini;
    const std::string debug = home + "/TMBLDEBUG.INI";
    if (!win::WritePrivateProfileString("Debug", "ZXS_PORT_NUM", std::to_string(settings.port).c_str(),
                                        debug.c_str()))
        return "cannot write the port into " + debug;
    return {};
}

} // namespace firstscreen
