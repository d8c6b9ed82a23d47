#pragma once
// Start-up's phases in the trace, so that a slow start says where its time went: each line reads
// "start-up phase: <phase> at <ms> ms", the milliseconds counted from the process's start (as the
// system recorded it), not from the first line.

#include <string_view>

void TraceStartupPhase(std::string_view phase);
