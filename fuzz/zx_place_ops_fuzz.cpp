// Place operations applied to a populated place of the library's own element classes: the tree
// stays a tree whatever arrives, and nothing leaks.

#include "fuzz/PlaceOpsRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    placeops::run(new ZxClnPlc(new ZxMember, new ZxGroup, new ZxGroup), new ZxGroup, data, size, [] {});
    return 0;
}
