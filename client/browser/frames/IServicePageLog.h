#pragma once
// The application's bookkeeping of the service frame's pages: the service pages the server gave
// at sign-on, and the last service page the member visited (the page the Directory command opens
// again).

#include <string>
#include <vector>

class IServicePageLog
{
public:
    virtual ~IServicePageLog() = default;
    virtual std::vector<std::string> ServicePages() = 0;
    // SetLastUrl: the address becomes the last visited service page.
    virtual void SetLastUrl(const std::string& address) = 0;
};
