#pragma once
// The stand-ins of the program say what is missing: the first call of each operation of a
// neighbour that is not built yet goes to the trace (ZX_TRACE), so a run shows what it passed
// through without repeating itself.

void NotBuiltYet(const char* neighbour, const char* operation);
