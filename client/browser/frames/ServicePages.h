#pragma once
// Which service page the member visited last: a page the service frame follows is kept unless it
// is one of the server's own service pages.

#include <string>

class IServicePageLog;

// Both not empty and equal apart from letter case and an explicit ":80" or ":8080" ending the
// host part (see WithoutDefaultPort).
bool UrlsMatch(const std::string& first, const std::string& second);

// A web address (http or https) becomes the last visited service page unless it matches one of
// the server's.
void NoteVisitedUrl(const std::string& address, IServicePageLog& log);
