#pragma once
// The library's player: the media module's MP3 player, with the decoder thread set to normal
// priority once it reports ready.

#include "platform/media/Mp3Player.h"

class CClipPlayer : public win::media::Mp3Player
{
public:
    explicit CClipPlayer(win::HINSTANCE host) : Mp3Player(host) {}

protected:
    void OnReady() override;
};
