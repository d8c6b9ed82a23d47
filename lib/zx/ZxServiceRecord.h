#pragma once
// A service the server offers, as its hello and ZXM_SERVICE_ADDED announce it.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblNdrStream;

class ZxServiceRecord : public TmblObject
{
public:
    // Wire: u32 id, u16 number (a type word: exactly one of bits 8-15 set), u32 value, and u32
    // extra kept as its four raw bytes (read without byte swapping).
    bool read(TmblNdrStream& stream);

    uint32_t id = 0;
    uint32_t number = 0;
    uint32_t value = 0;
    uint32_t extra = 0;
};
