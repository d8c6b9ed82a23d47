#pragma once
// The 22-character token form of a 128-bit digest. Every place that makes or compares a token
// (the client, the test server) uses kTokenAlphabet.

#include <cstdint>

inline constexpr char kTokenAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Writes exactly 22 characters and no terminator. Bit n of the digest is bit n % 8 (least
// significant first) of byte n / 8; character k takes bits 6k..6k+5, the first of them as the
// most significant bit of its alphabet index; bits past 127 read as 0.
void EncodeDigest(char out[22], const uint8_t digest[16]);
