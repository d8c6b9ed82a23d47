#pragma once
// The keyed digests the client proves things with: a 16-byte key taken from the end of a text,
// and the 22-character token of the HMAC-MD5 of some data under a key. The machine token of the
// sign-on, the password proof of the sign-on request and both proofs of the server
// authentication are made this way.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class IMachineIdReaders;

using ProofKey = std::array<uint8_t, 16>;

// The last 16 bytes of the text; a shorter text whole, followed by zero bytes up to 16.
ProofKey KeyFromText(std::string_view text);

// The 22-character token of HMAC-MD5 (data, key); the key may be of any length.
std::string ProofText(std::string_view data, const void* key, size_t keyLength);
std::string ProofText(std::string_view data, const ProofKey& key);

// The text that identifies the computer: the machine serial; where none was found, this
// installation's random identifier; where that cannot be kept either, the adapter address text
// (empty when none exists).
std::string MachineIdentifierText(IMachineIdReaders& readers);

// The machine token: the proof of the identifier text under the key of the login user name. The
// key comes from the server (value 1007), so the token hides nothing from it: it is a steady
// name of the computer, which the wire requires, not a secret.
std::string MachineToken(std::string_view loginUserName, std::string_view identifierText);
