#pragma once
// MD5 (RFC 1321) and HMAC-MD5 (RFC 2104) on a context the caller owns and reuses: the machine
// token, the sign-on command and the server authentication all hash through one of these.

#include <cstddef>
#include <cstdint>

struct Md5Context
{
    uint32_t state[4];
    uint32_t count[2];  // bits hashed so far, low word first
    uint8_t buffer[64]; // input not yet transformed
    uint32_t index;     // bytes held in buffer
};

void Md5Init(Md5Context& ctx);
void Md5Update(Md5Context& ctx, const void* bytes, size_t length);
// Writes the digest and initialises the context again, so it can be reused at once.
void Md5Final(Md5Context& ctx, uint8_t out[16]);

// HMAC-MD5 with the 64-byte block; a key longer than the block is replaced by its digest. All
// hashing goes through ctx, which is left initialised.
void HmacMd5(Md5Context& ctx, const void* text, size_t textLength, const void* key, size_t keyLength,
             uint8_t out[16]);
