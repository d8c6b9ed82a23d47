#pragma once
// What a client sent to the loopback test server, as tests look for it: the frames of one
// connection, in hex, that begin with the given bytes (written as hexBytes reads them).

#include "server/wire/HexText.h"
#include "testing/server/TestServer.h"

#include <string>
#include <vector>

namespace zxtest {

inline std::vector<std::string> sentFramesBeginningWith(const TestServer& server, int connection,
                                                        const char* prefix)
{
    std::vector<std::string> out;
    std::string p = zxserver::hexText(zxserver::hexBytes(prefix));
    for (const std::string& f : server.frames(connection)) {
        std::string h = zxserver::hexText(f);
        if (h.compare(0, p.size(), p) == 0)
            out.push_back(h);
    }
    return out;
}

} // namespace zxtest
