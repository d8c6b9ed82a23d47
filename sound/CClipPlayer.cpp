/*
 * Sets the decoder thread's priority when the base player reports ready.
 */
#include "sound/CClipPlayer.h"

void CClipPlayer::OnReady()
{
    SetDecoderPriority(win::media::kDecoderPriorityNormal);
}
