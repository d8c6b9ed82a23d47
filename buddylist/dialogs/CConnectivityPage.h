#pragma once
// Preferences' Connectivity page (167): the connection mode (none, FTP tunneling, an HTTPS or a
// SOCKS proxy) with the controls of the chosen mode, and the direct server.

#include "platform/framework/CPropertyPage.h"

#include <string>

class CSettings;

class CConnectivityPage : public win::CPropertyPage
{
public:
    static constexpr win::UINT kTemplate = 167;
    static constexpr int kServer = 1028, kPort = 1029, kSocks5Name = 1030, kSocks5Password = 1031,
                         kSocks4 = 1032, kSocks5 = 1033, kHttpsServer = 1034, kHttpsPort = 1035,
                         kSocks4UserId = 1036, kNamePassword = 1037, kResolveRemotely = 1038,
                         kResolveLocally = 1039, kResolveBoth = 1040, kNoProxy = 1092, kFtp = 1093,
                         kHttps = 1094, kSocks = 1027, kCommunity = 1103;
    static constexpr int kHttpsServerLimit = 50;

    explicit CConnectivityPage(const CSettings& settings);

    // Reads the controls; false (after its box) when the chosen proxy lacks a server, a usable
    // port or the SOCKS5 login asked for. Writes nothing.
    bool Check();
    // What Check read, into the settings.
    void Write(CSettings& settings) const;

    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    void ApplyLayout();
    void Read();

    std::string m_server, m_port, m_4UserId, m_5Name, m_5Password, m_httpsServer, m_httpsPort, m_community;
    int m_protocol = 0;
    int m_5NamePassword = 0;
    int m_5NameResolution = 0;
    // The stored UseSocksProxy value until the page opens, then the radio index.
    int m_mode = 0;
    int m_portValue = 0, m_httpsPortValue = 0;
};
