#include "lib/tmbl/TmblText.h"

#include "platform/base/Clock.h"
#include "platform/base/Format.h"

#include <cstring>

// The buffers are per thread: one thread's trace line never reads another thread's text.
const char* tmblTimestamp()
{
    thread_local char buffer[30];
    std::string text = win::FormatLocalTime("%d/%b/%y,%H:%M:%S");
    win::wsprintf(buffer, "%s", text);
    return buffer;
}

const char* tmblNumberText(int32_t value)
{
    thread_local char buffer[16];
    win::wsprintf(buffer, "%d", value);
    return buffer;
}

const char* tmblAddressText(uint32_t address)
{
    thread_local char buffer[16];
    unsigned char b[4];
    std::memcpy(b, &address, 4);
    win::wsprintf(buffer, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return buffer;
}
