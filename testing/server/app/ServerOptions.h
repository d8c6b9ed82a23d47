#pragma once
// The command line of the program zxtestserver:
//   --address A      the loopback address it listens on, any 127.x.y.z (default 127.0.0.1)
//   --port N         its port, 0 for a free one (default 0; the program prints the one it got)
//   --value KEY=TEXT a named value of its hello: a key of the sample community's sign-on values
//                    keeps its kind (a number kind takes a decimal number), any other key is sent
//                    as text; "--value 1009=" sends 1009 empty. A later one for a key wins.
//   --hex            every frame in hex on standard error
//   --hex-log FILE   every frame in hex into FILE (made anew)
//   --sequenced      frames with sequence bytes
//   --always-keys    a session key for every session
//   --scene FILE     sets the place model up before the server listens (SceneFile.h); a later
//                    one wins
//   --help
// Without options it announces the sample community's sign-on values and service 289 (the proof
// exchange) on a free port of 127.0.0.1.

#include "server/session/ServerConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace zxtest {

// The record id of the program's service 289.
constexpr uint32_t kProgramProofServiceId = 5;

struct ServerOptions
{
    zxserver::ServerConfig config;
    std::string hexLogPath;
    std::string scenePath; // empty: none
};

struct ParsedServerOptions
{
    std::optional<ServerOptions> options; // none: see help and error
    bool help = false;
    std::string error;
};

ParsedServerOptions parseServerOptions(const std::vector<std::string>& args);
const char* serverUsage();

} // namespace zxtest
