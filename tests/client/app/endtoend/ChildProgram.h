#pragma once
// Starts a program of the suite as a child process, its standard output and error going into a
// file, with the test's environment.

#include <sys/types.h>

#include <string>
#include <vector>

namespace firstscreen {

// The child's process id, or -1 when it could not be started. Output to the file (the null
// device when empty); its standard input from inputFd when given (the test keeps its own end).
pid_t StartChildProgram(const std::string& program, const std::vector<std::string>& args,
                        const std::string& outputPath, int inputFd = -1);

} // namespace firstscreen
