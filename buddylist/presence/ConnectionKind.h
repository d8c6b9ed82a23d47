#pragma once
// How kesto reaches the server, as its settings say (section Connectivity), handed to the
// service link: 0 direct; 1 through SOCKS4 (Protocol 0) or SOCKS5 (any other Protocol, with
// the SOCKS5 password from the secret store); 2 direct on port 21; 3 through an HTTPS proxy.

class CServiceLink;
class CSettings;

void ApplyConnectionKind(const CSettings& settings, CServiceLink& link);
