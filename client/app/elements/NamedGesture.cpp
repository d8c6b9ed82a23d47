/*
 * Looks the name up in the chat window's palette, then loads the file it finds into a new object
 * that the caller owns.
 */
#include "client/app/elements/NamedGesture.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/room/gestures/CGesture.h"

std::unique_ptr<CGesture> LoadNamedGesture(CRarozedApp& app, const std::string& name)
{
    std::string file;
    if (!app.ChatView().FindGesture(name, file))
        return nullptr;
    auto gesture = std::make_unique<CGesture>();
    // On failure the unique_ptr frees the gesture.
    if (!gesture->Load(app.GetSettings().GestureDirectory, file, name,
                       CGesture::kAnimationBlock | CGesture::kSoundBlock))
        return nullptr;
    return gesture;
}
