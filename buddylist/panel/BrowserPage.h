#pragma once
// The addresses the panel's browser tab loads: only the server's http and https pages, and the
// "Connecting" page handed over in memory (no file in a shared folder that others could replace).

#include <string>

// The address itself when it is an http or https one, else empty.
std::string BrowserTabAddress(const std::string& serverText);
// The "Connecting" page as a data address.
std::string ConnectingPageAddress();
// Once signed on, for a server that names no page for the tab: a page of the same look that says
// so, as a data address.
std::string NoPageAddress();
