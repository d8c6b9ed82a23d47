/*
 * Finds the suite's other programs and starts them. The configured folder is used when there is
 * one, otherwise the folder of the running executable.
 */
#include "client/core/SuitePrograms.h"

#include "platform/base/Kernel.h"
#include "platform/base/Paths.h"
#include "platform/base/Trace.h"

std::string SuitePrograms::PathOf(const std::string& name) const
{
    std::string folder = m_folder;
    if (folder.empty()) {
        // For example, "/opt/suite/client" is cut at its last slash to "/opt/suite", and the name
        // is then appended.
        folder = win::paths::ExecutablePath();
        folder.resize(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
    }
    return folder + "/" + name;
}

bool SuitePrograms::Start(const std::string& name, const std::vector<std::string>& args,
                          const std::string& workingFolder) const
{
    std::vector<std::string> argv{PathOf(name)};
    argv.insert(argv.end(), args.begin(), args.end());
    win::HANDLE process = win::SpawnProcess(argv, workingFolder);
    if (!process) {
        win::trace::Write("SuitePrograms: cannot start " + argv[0] + " (error " +
                          std::to_string(win::GetLastError()) + ")");
        return false;
    }
    // Closing the handle does not end the process; true means that it was started, not that it has
    // finished.
    win::CloseHandle(process);
    return true;
}
