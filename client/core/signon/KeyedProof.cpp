/*
 * Turns texts into keys and data into printable tokens, and picks the text that names the
 * computer. MachineIdentifierText supplies that text, trying each source only when the one before
 * gave nothing, and MachineToken then proves it under the key from the login user name.
 */
#include "client/core/signon/KeyedProof.h"

#include "client/core/signon/EncodeDigest.h"
#include "client/core/signon/MachineSerial.h"
#include "client/core/signon/Md5.h"

#include <optional>

ProofKey KeyFromText(std::string_view text)
{
    ProofKey key{};
    // A 20-byte text gives its bytes 4 to 19; a 3-byte one fills key[0] to key[2] and leaves zeros
    // after them.
    std::string_view tail = text.size() > key.size() ? text.substr(text.size() - key.size()) : text;
    for (size_t i = 0; i < tail.size(); ++i)
        key[i] = static_cast<uint8_t>(tail[i]);
    return key;
}

std::string ProofText(std::string_view data, const void* key, size_t keyLength)
{
    Md5Context ctx;
    Md5Init(ctx);
    uint8_t digest[16];
    HmacMd5(ctx, data.data(), data.size(), key, keyLength, digest);
    char token[22];
    EncodeDigest(token, digest);
    // The length is passed because the 22 characters leave no room for a terminating zero.
    return std::string(token, sizeof token);
}

std::string ProofText(std::string_view data, const ProofKey& key)
{
    return ProofText(data, key.data(), key.size());
}

std::string MachineIdentifierText(IMachineIdReaders& readers)
{
    std::string serial = ReadMachineSerial(readers);
    if (!serial.empty())
        return serial;
    // The adapter address is the last resort: it is seen by everyone on the local network.
    if (std::optional<std::string> installId = readers.InstallId())
        return *installId;
    std::string adapter;
    return AdapterText(adapter, readers);
}

std::string MachineToken(std::string_view loginUserName, std::string_view identifierText)
{
    return ProofText(identifierText, KeyFromText(loginUserName));
}
