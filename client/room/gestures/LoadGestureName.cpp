/*
 * Loads the gesture into a local CGesture, so only its name outlives the call; a failed load gives
 * nullopt.
 */
#include "client/room/gestures/LoadGestureName.h"

#include "client/room/gestures/CGesture.h"

std::optional<std::string> LoadGestureName(const std::string& folder, const std::string& file,
                                           const std::string& name)
{
    CGesture gesture;
    if (!gesture.Load(folder, file, name, CGesture::kAnimationBlock | CGesture::kSoundBlock))
        return std::nullopt;
    return gesture.name;
}
