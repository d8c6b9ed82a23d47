/*
 * Substitutes the default server by comparing text alone; no name is resolved, so other loopback
 * spellings pass through.
 */
#include "client/core/signon/LoopbackRule.h"

bool IsLoopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost";
}

std::string ApplyLoopbackRule(const std::string& host, const std::string& defaultServer)
{
    return IsLoopbackHost(host) ? defaultServer : host;
}
