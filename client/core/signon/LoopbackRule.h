#pragma once
// The loopback rule: a host that is exactly "127.0.0.1" or exactly "localhost" (case as written)
// stands for the edition's default community server, wherever the client would connect.

#include <string>

bool IsLoopbackHost(const std::string& host);
// The default server for a loopback host, the host itself otherwise.
std::string ApplyLoopbackRule(const std::string& host, const std::string& defaultServer);
