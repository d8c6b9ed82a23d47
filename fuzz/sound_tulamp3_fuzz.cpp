// Tulamp3_PlaySound with any bytes: the clip plays (or not) on the null device within a bounded
// stretch of the virtual clock, then stops; nothing crashes and nothing hangs.

#include "platform/base/Clock.h"
#include "platform/media/NullAudio.h"
#include "sound/Tulamp3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Longer than any clip the corpus keeps plays, so most inputs play to their end.
constexpr win::DWORD kPlayStepMs = 100;
constexpr int kPlaySteps = 30;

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
    for (int i = 0; i < kPlaySteps; ++i)
        win::Sleep(kPlayStepMs);
    Tulamp3_PlaySound(nullptr, 0);
    win::media::ClearNullPlaybacks();
    return 0;
}
