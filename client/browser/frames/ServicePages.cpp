#include "client/browser/frames/ServicePages.h"

#include "client/browser/frames/IServicePageLog.h"
#include "client/browser/links/DefaultPort.h"
#include "platform/base/StrCase.h"

bool UrlsMatch(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return false;
    return win::EqualsNoCase(WithoutDefaultPort(first), WithoutDefaultPort(second));
}

void NoteVisitedUrl(const std::string& address, IServicePageLog& log)
{
    for (const std::string& page : log.ServicePages()) {
        if (UrlsMatch(address, page))
            return;
    }
    log.SetLastUrl(address);
}
