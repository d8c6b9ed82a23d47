// The web pages of the run's places (RunPages.h) on a loopback address, until it is interrupted
// (SIGINT, SIGTERM): on the port asked for, which a run keeps so that the places' addresses its
// member saved stay good, or on a free port when none is asked for or that one is taken (it says
// so on standard error). Its first line says where it listens, the next lines the sign-on values
// that name its pages ("zxpages: value 1004=http://..."), for the run's server; on stopping it
// lists the requests it read, so a run shows which pages the client loaded.
// The people pages tell where the run's members are: --place the start place (lobby or
// auditorium), --second when the run's second kivrooms (Partner) takes part.
//   zxpages [--address 127.0.0.2] [--port PORT] [--place lobby|auditorium] [--second]

#include "testing/pages/RunPages.h"
#include "testing/support/LocalHttpPeer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pthread.h>

int main(int argc, char** argv)
{
    std::string address = "127.0.0.2";
    unsigned long port = 0;
    zxtest::RunCast cast;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--address") == 0 && i + 1 < argc) {
            address = argv[++i];
        } else if (std::strcmp(argv[i], "--place") == 0 && i + 1 < argc &&
                   (std::strcmp(argv[i + 1], "lobby") == 0 || std::strcmp(argv[i + 1], "auditorium") == 0)) {
            cast.startPlace = argv[++i];
        } else if (std::strcmp(argv[i], "--second") == 0) {
            cast.second = true;
        } else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc &&
                   (port = std::strtoul(argv[i + 1], &end, 10), *argv[i + 1] && !*end && port <= 65535)) {
            ++i;
        } else {
            std::fprintf(stderr,
                         "zxpages: unknown option \"%s\"\nusage: zxpages [--address ADDRESS] [--port PORT] "
                         "[--place lobby|auditorium] [--second]\n",
                         argv[i]);
            return 2;
        }
    }
    // Blocked before the peer starts its threads, so that only sigwait takes them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    auto listening = std::make_unique<win::test::LocalHttpPeer>(address, uint16_t(port));
    if (port != 0 && listening->Port() == 0) {
        std::fprintf(stderr, "zxpages: port %lu on %s is taken; listening on a free one\n", port, address.c_str());
        listening = std::make_unique<win::test::LocalHttpPeer>(address);
    }
    win::test::LocalHttpPeer& peer = *listening;
    if (peer.Port() == 0) {
        std::fprintf(stderr, "zxpages: cannot listen on %s\n", address.c_str());
        return 1;
    }
    const std::string base = "http://" + address + ":" + std::to_string(peer.Port());
    for (zxtest::RunPage& p : zxtest::runPages(base, cast)) {
        win::test::LocalHttpPeer::Answer answer;
        answer.body = std::move(p.html);
        answer.contentType = "text/html; charset=utf-8";
        peer.Set(p.path, std::move(answer));
    }
    std::printf("zxpages: listening on %s:%u\n", address.c_str(), unsigned(peer.Port()));
    for (const zxtest::ServiceValue& v : zxtest::serviceValues(base))
        std::printf("zxpages: value %u=%s\n", unsigned(v.key), v.url.c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stop, &signal);
    for (const win::test::LocalHttpPeer::Request& r : peer.Requests())
        std::printf("zxpages: %s %s\n", r.method.c_str(), r.target.c_str());
    return 0;
}
