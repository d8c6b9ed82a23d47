#include "client/browser/automation/CPlaceDdeClient.h"

#include <utility>

std::optional<BrowserWindowInfo> ParseBrowserWindowInfo(const std::string& reply, const std::string& browserName)
{
    // "\"location\",\"title\"": the location lies between the first character and the one before
    // the comma, the title starts two characters after the comma and ends at the next quote.
    size_t comma = reply.find(',');
    if (comma == std::string::npos || comma < 2 || comma + 2 > reply.size())
        return std::nullopt;
    BrowserWindowInfo info;
    info.location = reply.substr(1, comma - 2);
    size_t start = comma + 2;
    size_t end = reply.find('"', start);
    info.title = reply.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (browserName.find("Netscape") == std::string::npos) {
        size_t open = info.title.find('[');
        if (open == std::string::npos || info.title.size() < open + 2)
            return std::nullopt;
        info.title = info.title.substr(open + 1, info.title.size() - open - 2);
    }
    return info;
}

CPlaceDdeClient::CPlaceDdeClient(win::HINSTANCE module, std::string browserName)
    : ZxDdeClient(0), m_browserName(std::move(browserName))
{
    start(module, nullptr);
}

CPlaceDdeClient::~CPlaceDdeClient()
{
    stop();
}

std::optional<std::string> CPlaceDdeClient::RequestItem(const char* item)
{
    uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!request(item, &data, &length, 0))
        return std::nullopt;
    std::string bytes(reinterpret_cast<const char*>(data), length);
    delete[] data;
    return bytes;
}

bool CPlaceDdeClient::GetBrowserWindowInfo(std::string& location, std::string& title)
{
    std::optional<std::string> reply = RequestItem("0xFFFFFFFF");
    if (!reply)
        return false;
    // A reply in text format may end with its terminating zero.
    if (size_t nul = reply->find('\0'); nul != std::string::npos)
        reply->resize(nul);
    std::optional<BrowserWindowInfo> info = ParseBrowserWindowInfo(*reply, m_browserName);
    if (!info)
        return false;
    location = std::move(info->location);
    title = std::move(info->title);
    return true;
}
