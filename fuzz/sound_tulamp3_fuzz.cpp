// Tulamp3_PlaySound with any bytes: the clip plays (or not) on the null device within a bounded
// stretch of the virtual clock, then stops; nothing crashes and nothing hangs.

#include "platform/base/Clock.h"
#include "platform/media/NullAudio.h"
#include "sound/Tulamp3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Longer than any clip the corpus keeps plays, so most inputs play to their end. One sleep: the
// virtual clock jumps from one buffer's end to the next while the other threads wait, and at
// once to the end for an input that plays nothing, where steps of the sleep's own would each
// cost a round of waking every thread.
constexpr win::DWORD kPlayMs = 3000;
// Real time; the decoder thread stops in far less.
constexpr uint64_t kSettleBoundMs = 10000;

bool Start()
{
    win::clock::UseVirtual();
    win::media::UseNullAudio();
    return Tulamp3_InitModule(nullptr) == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = Start();
    if (!started)
        __builtin_trap();
    // The player copies the clip: the fuzzer's buffer may go once the call returns.
    std::vector<uint8_t> clip(data, data + size);
    if (Tulamp3_PlaySound(clip.data(), win::DWORD(clip.size())) != 1)
        __builtin_trap();
    clip.assign(clip.size(), 0);
    win::Sleep(kPlayMs);
    Tulamp3_PlaySound(nullptr, 0);
    // The stop runs on the decoder thread: once it has, the input's clip, stream and device are
    // freed within the input. Freed during the next one instead, an input's allocations and frees
    // do not balance, which sends the fuzzer into a whole leak check.
    win::clock::WaitForOthersToWait(kSettleBoundMs);
    win::media::ClearNullPlaybacks();
    return 0;
}
