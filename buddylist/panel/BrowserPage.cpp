#include "buddylist/panel/BrowserPage.h"

#include "platform/base/StrCase.h"

#include <cctype>
#include <string_view>

std::string BrowserTabAddress(const std::string& serverText)
{
    const std::string_view text(serverText);
    for (std::string_view scheme : {"http://", "https://"})
        if (win::EqualsNoCase(text.substr(0, scheme.size()), scheme))
            return serverText;
    return {};
}

std::string ConnectingPageAddress()
{
    static const char kPage[] = "<html><body bgcolor=\"E0E0E0\"><center><h5><font color=\"blue\"<b>Connecting<br>"
                                "to<br>Razerer...</b></font></h5></center></body></html>\n";
    // Percent-encode all but plain characters so the page's quotes and marks survive the address.
    static const char kHex[] = "0123456789ABCDEF";
    std::string address = "data:text/html,";
    for (const unsigned char c : std::string_view(kPage)) {
        if (std::isalnum(c) || c == ' ' || c == '.' || c == '/' || c == '=' || c == '<' || c == '>' || c == '-')
            address += c == ' ' ? std::string("%20") : std::string(1, char(c));
        else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}
