// The loopback community test server as a program: serves the stateful mode on 127.0.0.1
// until it is interrupted. Options: --hex (log every frame), --sequenced (frames with sequence
// bytes), --always-keys (a session key for every session).

#include "testing/server/TestServer.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    zxtest::ServerConfig config;
    config.namedValues = zxtest::signOnNamedValues();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hex") == 0)
            config.hexLog = true;
        else if (std::strcmp(argv[i], "--sequenced") == 0)
            config.sequenced = true;
        else if (std::strcmp(argv[i], "--always-keys") == 0)
            config.keys = zxtest::ServerConfig::Keys::Always;
        else {
            std::fprintf(stderr, "usage: %s [--hex] [--sequenced] [--always-keys]\n", argv[0]);
            return 2;
        }
    }
    zxtest::TestServer server(config);
    if (!server.start()) {
        std::fprintf(stderr, "zxtestserver: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("zxtestserver: listening on 127.0.0.1:%u\n", unsigned(server.port()));
    std::fflush(stdout);
    while (!g_stop)
        ::pause();
    server.stop();
    return 0;
}
