#include "client/app/standins/NotBuiltYet.h"

#include "platform/base/Trace.h"

#include <mutex>
#include <set>
#include <string>

void NotBuiltYet(const char* neighbour, const char* operation)
{
    static std::mutex mutex;
    static std::set<std::string> told;
    const std::string line = std::string("kivrooms: ") + neighbour + " not built yet (" + operation + ")";
    {
        std::lock_guard lock(mutex);
        if (!told.insert(line).second)
            return;
    }
    win::trace::Write(line);
}
