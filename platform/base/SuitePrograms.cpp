/*
 * Builds a program's full path from the set folder or the running executable's, then launches it
 * detached from the caller. Failures are traced and reported as false.
 */
#include "platform/base/SuitePrograms.h"

#include "platform/base/Kernel.h"
#include "platform/base/Paths.h"
#include "platform/base/Trace.h"

std::string SuitePrograms::PathOf(const std::string& name) const
{
    std::string folder = m_folder;
    if (folder.empty()) {
        folder = win::paths::ExecutablePath();
        const size_t slash = folder.rfind('/');
        // Without the executable's own folder there is nowhere safe to take a program from.
        if (slash == std::string::npos)
            return std::string();
        folder.resize(slash);
    }
    return folder + "/" + name;
}

bool SuitePrograms::Start(const std::string& name, const std::vector<std::string>& args,
                          const std::string& workingFolder) const
{
    // An empty path from PathOf becomes an empty argv[0], which SpawnProcess refuses.
    std::vector<std::string> argv{PathOf(name)};
    argv.insert(argv.end(), args.begin(), args.end());
    win::HANDLE process = win::SpawnProcess(argv, workingFolder);
    if (!process) {
        win::trace::Write("SuitePrograms: cannot start " + name + " from \"" + argv[0] + "\" (error " +
                          std::to_string(win::GetLastError()) + ")");
        return false;
    }
    // Closing the handle does not end the program: the reaper thread keeps its own reference and
    // still waits for the child.
    win::CloseHandle(process);
    return true;
}
