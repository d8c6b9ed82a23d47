// The tips' states text as the settings hold it, of any content: at most one state per topic,
// each with a topic and a last tip the manager can use, and what is written back reads as the
// same states.
#include "client/community/tips/TipStatesText.h"
#include "client/community/tips/TipTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<CTipState> states = ParseTipStates(text);
    if (states.size() > size_t(kLastTipTopic - kFirstTipTopic + 1))
        __builtin_trap();
    for (const CTipState& s : states)
        if (s.topic < kFirstTipTopic || s.topic > kLastTipTopic || s.lastTip < 0 || s.lastTip >= kTipCount)
            __builtin_trap();
    if (ParseTipStates(WriteTipStates(states)) != states)
        __builtin_trap();
    return 0;
}
