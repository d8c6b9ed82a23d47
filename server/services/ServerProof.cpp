/*
 * Makes the server's proofs and chooses its answer to a proof request. from takes the service id
 * and key texts out of the configuration; answerTo joins token and nickname, and proofText runs
 * them through proofKey, HMAC-MD5 and tokenText.
 */
#include "server/services/ServerProof.h"

#include "server/wire/ValueKind.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace zxserver {

namespace {

// The token alphabet, the same table wherever a token is made or compared.
constexpr char kProofAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kTokenLength = 22;
constexpr size_t kDigestBits = 128;
constexpr size_t kKeyLength = 16;

unsigned digestBit(const uint8_t digest[16], size_t n)
{
    // 22 characters of 6 bits need 132 bits, so the last four are padding.
    return n < kDigestBits ? (digest[n / 8] >> (n % 8)) & 1u : 0u;
}

} // namespace

std::string tokenText(const uint8_t digest[16])
{
    std::string out;
    for (size_t k = 0; k < kTokenLength; ++k) {
        unsigned index = 0;
        for (size_t i = 0; i < 6; ++i)
            index = (index << 1) | digestBit(digest, 6 * k + i);
        out += kProofAlphabet[index];
    }
    return out;
}

std::string proofKey(std::string_view source)
{
    // A 20-byte text keeps its bytes 4 to 19; a 3-byte text gains 13 zero bytes.
    std::string key(source.size() > kKeyLength ? source.substr(source.size() - kKeyLength) : source);
    key.resize(kKeyLength, '\0');
    return key;
}

std::string proofText(std::string_view keySource, std::string_view data)
{
    std::string key = proofKey(keySource);
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    HMAC(EVP_md5(), key.data(), int(key.size()), reinterpret_cast<const uint8_t*>(data.data()), data.size(),
         digest, &length);
    return tokenText(digest);
}

ProofExchange ProofExchange::from(const ServerConfig& config)
{
    constexpr uint16_t kLoginUserName = 1007;
    constexpr uint16_t kAuthenticationUrl = 1009;
    ProofExchange exchange;
    for (const ServiceRecord& service : config.services) {
        if (service.number == kProofServiceNumber) {
            exchange.serviceId = service.id;
            // The first matching service wins, while the values below have no break, so the last
            // one wins.
            break;
        }
    }
    for (const NamedValue& value : config.namedValues) {
        if (value.kind != ValueKind::Text)
            continue;
        if (value.key == kLoginUserName)
            exchange.loginUserName = value.text;
        else if (value.key == kAuthenticationUrl)
            exchange.authenticationUrl = value.text;
    }
    return exchange;
}

std::optional<std::string> ProofExchange::answerTo(std::string_view token, std::string_view nickname) const
{
    // No separator goes between the two. The nickname is the argument; the field of that name is
    // not read here.
    std::string data = std::string(token).append(nickname);
    switch (answer) {
    case ProofAnswer::Proof:
        return proofText(authenticationUrl, data);
    case ProofAnswer::AlteredProof: {
        std::string proof = proofText(authenticationUrl, data);
        // A becomes B and anything else becomes A, so the proof always differs but keeps its
        // length.
        proof.back() = proof.back() == kProofAlphabet[0] ? kProofAlphabet[1] : kProofAlphabet[0];
        return proof;
    }
    case ProofAnswer::Text:
        return answerText;
    default:
        return std::nullopt;
    }
}

void releaseProofThreadState()
{
    // Acts on the calling thread alone, so each thread that made proofs calls it for itself.
    OPENSSL_thread_stop();
}

} // namespace zxserver
