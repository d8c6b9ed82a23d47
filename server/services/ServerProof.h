#pragma once
// The server's side of the proof exchange on service 289. A client sends, as a request of kind
// 28, its machine token, ":" and its proof: HMAC-MD5 of the token followed by the nickname, under
// the key made from the login user name (sign-on value 1007). The server answers with its own
// proof: the same data under the key made from the authentication URL (value 1009). A key is the
// last 16 bytes of its text, a shorter text followed by zero bytes up to 16. Digests travel as 22
// characters of the token alphabet. The server computes all of it itself (HMAC-MD5 from OpenSSL,
// its own encoder) and shares nothing with the client.

#include "server/session/ServerConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zxserver {

constexpr uint16_t kProofServiceNumber = 289;
constexpr uint16_t kProofRequestKind = 28;

// 22 characters of the token alphabet: character k takes bits 6k..6k+5 of the digest, bit n
// being bit n % 8 (least significant first) of byte n / 8 and the first of the six the most
// significant bit of the index; bits past 127 read as 0.
std::string tokenText(const uint8_t digest[16]);
// The 16-byte key made from a text.
std::string proofKey(std::string_view source);
// HMAC-MD5 of data under the key made from keySource, as token text.
std::string proofText(std::string_view keySource, std::string_view data);
// Frees the calling thread's state in the crypto library that proofText left there.
void releaseProofThreadState();

// What the server answers to a proof request.
enum class ProofAnswer
{
    Proof,        // its proof
    AlteredProof, // its proof with the last character changed
    Text,         // the given text
    Silent,       // nothing
};

struct ProofExchange
{
    // The id of the server's service 289 (0: the server runs no exchange).
    uint32_t serviceId = 0;
    std::string loginUserName;     // value 1007: the key of the client's proof
    std::string authenticationUrl; // value 1009: the key of the server's proof
    // The nickname both proofs take; unset: the name the client signed on with.
    std::optional<std::string> nickname;
    ProofAnswer answer = ProofAnswer::Proof;
    std::string answerText;

    // The exchange of a server made with this configuration: its service 289 and its sign-on
    // values 1007 and 1009 (a later value of a key wins, as the client takes them).
    static ProofExchange from(const ServerConfig& config);
    // The answer to a request with this token, for that nickname; nullopt when silent.
    std::optional<std::string> answerTo(std::string_view token, std::string_view nickname) const;
};

// A proof request as the server met it.
struct ProofRequest
{
    std::string member; // the name the client signed on with
    std::string token;
    std::string clientProof;
    bool clientProofHolds = false;
    std::string answer; // empty when the server stayed silent
};

} // namespace zxserver
