#pragma once
// The Connectivity page's rules without its window: the radio index of each connection mode
// against the stored UseSocksProxy value, which controls each mode shows and enables, and the
// ports it accepts.

#include <optional>
#include <string>
#include <vector>

namespace connectivity {

// The radio buttons in page order.
enum ModeIndex
{
    NoProxy = 0,
    FtpTunneling = 1,
    HttpsProxy = 2,
    SocksProxy = 3
};

// Stored 1 SOCKS, 0 none, 3 HTTPS; anything else is FTP tunneling.
ModeIndex ModeFromSetting(int useSocksProxy);
int SettingFromMode(ModeIndex mode);

struct ControlState
{
    int id;
    bool shown;
    bool enabled;
};

// Every control the mode radios show or hide, with its state. SOCKS4 enables only its user id;
// SOCKS5 its login box (name and password only while namePassword is checked) and name resolution.
std::vector<ControlState> Layout(ModeIndex mode, bool socks5, bool namePassword);

// A port the member typed: decimal 1-65535, nothing else.
std::optional<int> ParsePort(const std::string& text);
// A port of a mode not in use is kept as typed: its decimal value, or 0.
int LenientPort(const std::string& text);

} // namespace connectivity
