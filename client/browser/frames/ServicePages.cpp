#include "client/browser/frames/ServicePages.h"

#include "client/browser/frames/IServicePageLog.h"
#include "client/browser/links/DefaultPort.h"
#include "client/core/commands/AddressPolicy.h"
#include "platform/base/StrCase.h"

bool UrlsMatch(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return false;
    return win::EqualsNoCase(WithoutDefaultPort(first), WithoutDefaultPort(second));
}

void NoteVisitedUrl(const std::string& address, IServicePageLog& log)
{
    // The client's own local pages (the blank page a closed frame loads) are never service pages
    // to open again.
    if (!IsWebAddress(address))
        return;
    for (const std::string& page : log.ServicePages()) {
        if (UrlsMatch(address, page))
            return;
    }
    log.SetLastUrl(address);
}
