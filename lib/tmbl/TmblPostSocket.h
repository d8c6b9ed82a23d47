#pragma once
// The POST companion of an HTTP tunnel: carries the frames queued on the GET side to the server
// in one POST body, then ends. Made only by the tunnel; every failure breaks the GET side.

#include "lib/tmbl/TmblSocket.h"

class TmblPostSocket : public TmblSocket
{
public:
    TmblPostSocket(TmblSocket& getSide, uint32_t& error);

    void connectFailed(uint32_t code) override;
    void broken(uint32_t code) override;
};
