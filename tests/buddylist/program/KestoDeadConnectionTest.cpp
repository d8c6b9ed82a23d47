// kesto signed on to zxtestserver, the run home seeded by the run's own functions, when the server
// stops answering without closing anything (the network between them gone): kesto shows itself
// disconnected and starts to reconnect within 15 s. Server and kesto run in a network namespace of
// their own, whose loopback the test takes down; that needs root, and the test is skipped without.

#include "testing/support/TempFolder.h"
#include "tests/buddylist/program/RunHomeSeed.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

TEST(KestoDeadConnectionTest, AServerThatStopsAnsweringIsNoticedWithin15Seconds)
{
    if (::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0 || ::access("/usr/sbin/ip", X_OK) != 0)
        GTEST_SKIP() << "a network namespace of the test's own needs root, unshare and ip";
    win::test::TempHome home("kestodead");
    win::test::TempFolder runtime("kestodead-rt");
    const std::string bin = kestotest::ProgramFolder();
    const std::string report = home.path() + "/report";
    // Waits up to 15 s after the loopback went down for kesto's word that it is disconnected.
    const std::string script =
        "set -u\n"
        "ip link set lo up || exit 3\n"
        "source '" ZX_SOURCE_DIR "/scripts/room.sh' && source '" ZX_SOURCE_DIR "/scripts/kesto.sh' || exit 3\n"
        "home='" + home.path() + "'\n"
        "printf 'service 327\\nservice 334\\nservice 335\\n' >\"$home/run.scene\"\n"
        "start_room_server '" + bin + "' \"$home\" 127.0.0.5 \"$home/run.scene\" || exit 3\n"
        "server=$room_server\n"
        "prepare_room_home '" + bin + "' \"$home\" 127.0.0.5 \"$room_port\" Runner >/dev/null\n"
        "prepare_kesto_home '" + bin + "' \"$home\" 127.0.0.5 >/dev/null\n"
        "ZX_HOME=\"$home\" XDG_RUNTIME_DIR='" + runtime.path() + "' ZX_HEADLESS=1 ZX_TRACE=\"$home/kesto.trace\" "
        "'" + bin + "/kesto' >\"$home/kesto.out\" 2>&1 &\n"
        "kesto=$!\n"
        "for _ in $(seq 600); do grep -q 'status Connected' \"$home/kesto.trace\" 2>/dev/null && break; sleep 0.1; done\n"
        "if ! grep -q 'status Connected' \"$home/kesto.trace\"; then echo 'never connected' >'" + report + "';\n"
        "else\n"
        "  lines=$(wc -l <\"$home/kesto.trace\")\n"
        "  ip link set lo down\n"
        "  until=$(($(date +%s%N) + 15000000000))\n"
        "  result='not noticed within 15 s'\n"
        "  while (($(date +%s%N) < until)); do\n"
        "    if tail -n +$((lines + 1)) \"$home/kesto.trace\" | grep -q 'status Disconnected'; then result=noticed; break; fi\n"
        "    sleep 0.1\n"
        "  done\n"
        "  echo \"$result\" >'" + report + "'\n"
        "fi\n"
        "kill -KILL $kesto $server 2>/dev/null\n"
        "wait\n"
        "exit 0\n";
    EXPECT_EQ(win::test::RunProgram({"/usr/bin/unshare", "-n", "/bin/bash", "-c", script}), 0);
    EXPECT_EQ(win::test::ReadWholeFile(report), "noticed\n") << win::test::ReadWholeFile(home.path() + "/kesto.trace");
}

} // namespace
