#pragma once
// A SOCKS5 proxy (dante) on a free loopback port that lets through only the account scripts/setup
// makes, for sign-ons that must go through it.

#include "tests/lib/tmbl/ProxyProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace frametest {

constexpr const char* kSocksUser = "zxsockstest";
constexpr const char* kSocksSecret = "/var/lib/vezivazod-tests/socks-password";

inline std::string DanteConfig(uint16_t port)
{
    return "logoutput: @DIR@/sockd.log\n"
           "internal: 127.0.0.1 port = " +
           std::to_string(port) +
           "\nexternal: 127.0.0.1\n"
           "clientmethod: none\n"
           "socksmethod: username\n"
           "user.privileged: root\n"
           "user.unprivileged: nobody\n"
           "client pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
           "socks pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n command: connect\n}\n";
}

// The account's password and the proxy started; a failed assertion when either is missing.
inline void StartDante(ProxyProcess& proxy, uint16_t& port, std::string& password)
{
    std::getline(std::ifstream(kSocksSecret), password);
    ASSERT_FALSE(password.empty()) << kSocksSecret << " is missing or unreadable: run scripts/setup as root";
    const std::string program = ProxyProcess::locate("danted");
    ASSERT_FALSE(program.empty()) << "dante-server is missing: run scripts/setup";
    port = ProxyProcess::freePort();
    ASSERT_TRUE(proxy.start(program, {"-f", "@CONFIG@", "-N", "1"}, DanteConfig(port), port))
        << proxy.output();
}

} // namespace frametest
