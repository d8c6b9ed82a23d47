// The ".zxa" gesture reader over file bytes of any content, with every load mask.
#include "client/room/gestures/CGesture.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> file(data, size);
    CGesture gesture;
    for (int mask = 0; mask < 8; ++mask) {
        const int loaded = gesture.LoadFromMemory(file, "fallback", mask);
        const bool anyBlock = !gesture.icon.empty() || !gesture.animation.empty() || !gesture.sound.empty();
        // What a load keeps is what its mask asked for, within the format's limits, and a
        // refused file keeps no block at all.
        if ((!loaded && anyBlock) || (!(mask & CGesture::kIconBlock) && !gesture.icon.empty()) ||
            (!(mask & CGesture::kAnimationBlock) && !gesture.animation.empty()) ||
            (!(mask & CGesture::kSoundBlock) && !gesture.sound.empty()) ||
            (loaded && (mask & CGesture::kAnimationBlock) && !(mask & CGesture::kSoundBlock) &&
             gesture.HasSound()) ||
            gesture.icon.size() > CGesture::kMaxIconBytes ||
            gesture.animation.size() >= CGesture::kClipLimit ||
            gesture.sound.size() >= CGesture::kClipLimit ||
            gesture.icon.size() + gesture.animation.size() + gesture.sound.size() > size)
            __builtin_trap();
    }
    return 0;
}
