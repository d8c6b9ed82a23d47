#include "client/core/signon/InstallId.h"

#include "platform/profile/Profile.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace {

constexpr char kInstallIdSecret[] = "install id";
constexpr size_t kInstallIdBytes = 16;

// Upper-case hexadecimal of random bytes from the kernel; nothing when they cannot be had.
std::optional<std::string> MakeInstallId()
{
    std::array<uint8_t, kInstallIdBytes> bytes{};
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += size_t(n);
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

} // namespace

std::optional<std::string> StoredInstallId()
{
    if (std::optional<std::string> stored = win::secrets::Get(kInstallIdSecret); stored && !stored->empty())
        return stored;
    const std::optional<std::string> made = MakeInstallId();
    if (!made || !win::secrets::Set(kInstallIdSecret, *made))
        return std::nullopt;
    // Read back: another start of the client may have stored its own at the same moment, and
    // only the stored one is used again next time.
    return win::secrets::Get(kInstallIdSecret);
}
