#pragma once
// Starting the suite's other programs (the buddy list, the directory). They are taken from
// beside the running executable, never from the home folder that settings and downloads can
// write, and started with an argument vector: no shell ever reads their parameters.

#include <string>
#include <vector>

class SuitePrograms
{
public:
    // The folder the programs are taken from; empty (the default) means beside the running
    // executable. Tests put stand-ins elsewhere.
    void SetFolder(const std::string& folder) { m_folder = folder; }
    // Empty when the running executable's folder is unknown.
    std::string PathOf(const std::string& name) const;
    // Starts the program with these arguments (after its own path) in the working folder; the
    // process is not waited for. False when it could not be started.
    bool Start(const std::string& name, const std::vector<std::string>& args,
               const std::string& workingFolder) const;

private:
    std::string m_folder;
};
