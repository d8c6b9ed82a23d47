// The name-list readers over bytes of any content; a list read whole is written back as it came.
#include "buddylist/core/CNameList.h"
#include "buddylist/core/KestoNdrLimits.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool tagged : {false, true}) {
        TmblNdrStream in(static_cast<uint32_t>(size), data);
        in.setLimits(kesto::kNdrLimits);
        CNameList list;
        const bool whole = tagged ? list.ReadWithTags(in) : list.Read(in);
        if (!whole)
            continue;
        TmblNdrStream out;
        out.setLimits(kesto::kNdrLimits);
        if (!(tagged ? list.WriteWithTags(out) : list.Write(out)))
            __builtin_trap();
        if (out.size() != in.size() || std::memcmp(out.data(), data, out.size()) != 0)
            __builtin_trap();
    }
    return 0;
}
