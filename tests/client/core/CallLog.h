#pragma once
// The one form of the client core's stand-ins' log: "Name(arguments)", unless the name is one
// the test keeps quiet.

#include <initializer_list>
#include <string>
#include <vector>

namespace coretest {

inline void LogCall(std::vector<std::string>& log, const std::vector<std::string>& quiet,
                    const std::string& name, std::initializer_list<std::string> args)
{
    for (const std::string& q : quiet)
        if (q == name)
            return;
    std::string line = name + "(";
    bool first = true;
    for (const std::string& a : args) {
        line += (first ? "" : ", ") + a;
        first = false;
    }
    log.push_back(line + ")");
}

} // namespace coretest
