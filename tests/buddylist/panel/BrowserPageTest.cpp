// The browser tab's addresses: only http and https pages of the server, and the Connecting page
// handed over in memory with its exact text.

#include "buddylist/panel/BrowserPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The data address's page, its percent escapes undone.
std::string Decoded(const std::string& address)
{
    const std::string prefix = "data:text/html,";
    EXPECT_EQ(address.rfind(prefix, 0), 0u) << address;
    std::string out;
    for (size_t i = prefix.size(); i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size()) {
            out += char(std::stoi(address.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += address[i];
        }
    }
    return out;
}

TEST(BrowserPage, OnlyHttpAndHttpsAddressesAreLoaded)
{
    struct Case
    {
        std::string text, loaded;
    } cases[] = {
        {"http://www.example.com/start", "http://www.example.com/start"},
        {"HTTPS://example.com/", "HTTPS://example.com/"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"www.example.com", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowserTabAddress(c.text), c.loaded) << c.text;
}

TEST(BrowserPage, TheConnectingPageIsTheExactTextInMemory)
{
    const std::string address = ConnectingPageAddress();
    EXPECT_EQ(address.find_first_of("\"#\n"), std::string::npos) << "escaped for an address";
    EXPECT_EQ(Decoded(address), "<html><body bgcolor=\"E0E0E0\"><center><h5><font color=\"blue\"<b>Connecting<br>to<br>"
                                "Razerer...</b></font></h5></center></body></html>\n");
}

} // namespace
