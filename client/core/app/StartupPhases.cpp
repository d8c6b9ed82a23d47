#include "client/core/app/StartupPhases.h"

#include "platform/base/Trace.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The process's start in milliseconds of the boot clock; 0 when /proc does not say.
double ProcessStartMs()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat;
    std::getline(statFile, stat);
    // Field 22 (start time, in clock ticks since boot) is the 20th after the name's ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    for (int i = 0; i < 20 && rest >> field; ++i) {
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? std::strtod(field.c_str(), nullptr) * 1000.0 / double(ticks) : 0;
}

double BootClockMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

} // namespace

void TraceStartupPhase(std::string_view phase)
{
    if (!win::trace::Enabled())
        return;
    static const double start = ProcessStartMs();
    const long ms = start > 0 ? long(BootClockMs() - start) : -1;
    win::trace::Write("start-up phase: " + std::string(phase) + " at " + std::to_string(ms) + " ms");
}
