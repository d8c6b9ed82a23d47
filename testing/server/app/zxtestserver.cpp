// The loopback community test server as a program: the stateful mode with the place model on a
// loopback address until it is interrupted (SIGINT, SIGTERM). Its options: ServerOptions.h; its
// scene file: SceneFile.h.

#include "testing/server/TestServer.h"
#include "testing/server/app/HexLogFile.h"
#include "testing/server/app/SceneFile.h"
#include "testing/server/app/ServerOptions.h"
#include "testing/server/place/PlaceServer.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

void report(const char* what, const std::vector<std::string>& problems)
{
    for (const std::string& p : problems)
        std::fprintf(stderr, "zxtestserver: %s problem: %s\n", what, p.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    zxtest::ParsedServerOptions parsed = zxtest::parseServerOptions({argv + 1, argv + argc});
    if (parsed.help) {
        std::fputs(zxtest::serverUsage(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "zxtestserver: %s\n%s", parsed.error.c_str(), zxtest::serverUsage());
        return 2;
    }
    zxtest::ServerOptions& options = *parsed.options;
    zxtest::SceneRead scene;
    if (!options.scenePath.empty()) {
        scene = zxtest::loadSceneFile(options.scenePath);
        if (!scene.error.empty()) {
            if (scene.errorLine)
                std::fprintf(stderr, "zxtestserver: scene %s line %zu: %s\n", options.scenePath.c_str(),
                             scene.errorLine, scene.error.c_str());
            else
                std::fprintf(stderr, "zxtestserver: scene %s: %s\n", options.scenePath.c_str(),
                             scene.error.c_str());
            return 2;
        }
    }
    zxtest::configureScene(scene.items, options.config);
    zxtest::HexLogFile hexLog;
    if (!options.hexLogPath.empty()) {
        if (!hexLog.open(options.hexLogPath)) {
            std::fprintf(stderr, "zxtestserver: cannot write the hex log %s: %s\n",
                         options.hexLogPath.c_str(), hexLog.error().c_str());
            return 1;
        }
        options.config.hexLog = true;
        options.config.logSink = [&hexLog](const std::string& line) { hexLog.write(line); };
    }

    // The signals are taken by sigwait below: no thread the server starts may take them first.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    zxtest::TestServer server(options.config);
    // Nobody reads the program's frames back: it keeps none, however long it runs.
    server.recordFrames(false);
    zxtest::PlaceServer places(server);
    zxtest::applyScene(scene.items, *places.model());
    if (!server.start()) {
        std::fprintf(stderr, "zxtestserver: %s\n", server.error().c_str());
        return 1;
    }
    std::printf("zxtestserver: listening on %s:%u\n", options.config.address.c_str(),
                unsigned(server.port()));
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    report("server", server.problems());
    report("place model", places.model()->problems());
    return 0;
}
