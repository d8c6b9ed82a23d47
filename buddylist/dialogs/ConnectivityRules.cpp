/*
 * Maps the stored proxy setting to a radio index and back, works out the state of the controls for
 * a mode, and parses ports. The functions keep no state and touch no window; Layout returns a list
 * of control states for its caller to apply.
 */
#include "buddylist/dialogs/ConnectivityRules.h"

#include <charconv>
#include <iterator>

namespace connectivity {

namespace {

// The SOCKS server box, protocol, user id, login box and name resolution.
constexpr int kServerBox[] = {1081, 1082, 1083};
constexpr int kSocksEdits[] = {1028, 1029};
constexpr int kProtocol[] = {1088, 1089, 1032, 1033};
constexpr int kUserId[] = {1084, 1036};
constexpr int kLoginBox[] = {1006, 1037, 1085, 1086};
constexpr int kLogin[] = {1030, 1031};
constexpr int kResolution[] = {1087, 1038, 1039, 1040};
constexpr int kHttpsEdits[] = {1034, 1035};
constexpr int kDirectBox[] = {1105, 1104, 1103};
// Labels and group boxes are never disabled; only these take the enabling rules.
constexpr int kResolutionRadios[] = {1038, 1039, 1040};

template <size_t N>
void Put(std::vector<ControlState>& out, const int (&ids)[N], bool shown, bool enabled = true)
{
    for (int id : ids)
        out.push_back({id, shown, enabled});
}

bool Contains(const int* first, const int* last, int id)
{
    for (; first != last; ++first)
        if (*first == id)
            return true;
    return false;
}

} // namespace

ModeIndex ModeFromSetting(int useSocksProxy)
{
    switch (useSocksProxy) {
    case 0:
        return NoProxy;
    case 1:
        return SocksProxy;
    case 3:
        return HttpsProxy;
    default:
        return FtpTunneling;
    }
}

int SettingFromMode(ModeIndex mode)
{
    // Indexed by ModeIndex and the inverse of ModeFromSetting for 0 to 3: HttpsProxy (2) gives 3
    // and SocksProxy (3) gives 1. An unknown setting such as 7 reads as FtpTunneling and goes back
    // as 2.
    static constexpr int kSettings[] = {0, 2, 3, 1};
    return kSettings[mode];
}

// Visibility is settled first with everything enabled, then the loop overrides the enabled flag by
// id, whether or not the control is shown. With SOCKS5 and namePassword off, 1037 to 1040 are
// enabled while 1036, 1030 and 1031 are disabled.
std::vector<ControlState> Layout(ModeIndex mode, bool socks5, bool namePassword)
{
    std::vector<ControlState> out;
    const bool socks = mode == SocksProxy, https = mode == HttpsProxy;
    Put(out, kServerBox, socks || https);
    Put(out, kSocksEdits, socks);
    Put(out, kProtocol, socks);
    Put(out, kUserId, socks);
    Put(out, kLoginBox, socks);
    Put(out, kLogin, socks);
    Put(out, kResolution, socks);
    Put(out, kHttpsEdits, https);
    Put(out, kDirectBox, !socks && !https);
    for (ControlState& control : out) {
        if (control.id == 1036)
            control.enabled = !socks5;
        else if (control.id == 1037 ||
                 Contains(std::begin(kResolutionRadios), std::end(kResolutionRadios), control.id))
            control.enabled = socks5;
        else if (Contains(std::begin(kLogin), std::end(kLogin), control.id))
            control.enabled = socks5 && namePassword;
    }
    return out;
}

std::optional<int> ParsePort(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The last != end test refuses trailing text such as "80a", and the error test covers text
    // without digits and numbers too large for an int. Leading zeros pass: "0080" is 80.
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() || last != end)
        return std::nullopt;
    if (value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

int LenientPort(const std::string& text)
{
    int value = 0;
    // On failure from_chars leaves value at 0, so "abc" gives 0. Trailing text is ignored ("80a"
    // gives 80), and there is no range check: "70000" stays 70000.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace connectivity
