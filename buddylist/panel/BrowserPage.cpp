/*
 * Decides what the browser tab may load: a server address that passes the web address test, or one
 * of two built-in pages encoded into their own address. An empty result tells the caller that the
 * server gave no usable page.
 */
#include "buddylist/panel/BrowserPage.h"

#include "buddylist/core/WebPageAddress.h"

#include <cctype>
#include <string_view>

namespace {

// A page handed over in memory as a data address.
std::string DataAddress(std::string_view page)
{
    // Percent-encode all but plain characters so the page's quotes and marks survive the address.
    static const char kHex[] = "0123456789ABCDEF";
    std::string address = "data:text/html,";
    // Read as unsigned because isalnum is undefined for negative values and the shifts below need
    // 0 to 255.
    for (const unsigned char c : page) {
        if (std::isalnum(c) || c == ' ' || c == '.' || c == '/' || c == '=' || c == '<' || c == '>' || c == '-')
            address += c == ' ' ? std::string("%20") : std::string(1, char(c));
        else {
            // High half first, then low: a double quote, 0x22, becomes %22.
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}

} // namespace

std::string BrowserTabAddress(const std::string& serverText)
{
    return IsWebPageAddress(serverText) ? serverText : std::string();
}

std::string ConnectingPageAddress()
{
    return DataAddress("<html><body bgcolor=\"E0E0E0\"><center><h5><font color=\"blue\"<b>Connecting<br>"
                       "to<br>Razerer...</b></font></h5></center></body></html>\n");
}

std::string NoPageAddress()
{
    return DataAddress("<html><body bgcolor=\"E0E0E0\"><center><h5><font color=\"blue\"><b>The server<br>names "
                       "no page<br>for this tab.</b></font></h5></center></body></html>\n");
}
