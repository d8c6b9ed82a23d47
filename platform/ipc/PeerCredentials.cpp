/*
 * Reads from the kernel who holds the other end of a socket and refuses a peer of another uid or,
 * when one is expected, another process; each refusal is recorded with its reason.
 */
#include "platform/ipc/PeerCredentials.h"

#include "platform/ipc/Rendezvous.h"

#include <sys/socket.h>
#include <unistd.h>

namespace win::ipc {

PeerCredentials ReadPeerCredentials(int fd)
{
    PeerCredentials c;
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return c;
    c.known = true;
    c.pid = static_cast<DWORD>(cred.pid);
    c.uid = cred.uid;
    return c;
}

bool CheckPeer(int fd, const char* side, DWORD expectedPid, PeerCredentials* out)
{
    PeerCredentials c = ReadPeerCredentials(fd);
    // Filled before the tests, so the caller sees the credentials of a refused peer too.
    if (out)
        *out = c;
    if (!c.known) {
        RecordChannelRefusal(std::string(side) + " peer refused: its credentials cannot be read");
        return false;
    }
    if (c.uid != geteuid()) {
        RecordChannelRefusal(std::string(side) + " peer refused: process " + std::to_string(c.pid) +
                             " runs as uid " + std::to_string(c.uid) + ", not as uid " +
                             std::to_string(geteuid()));
        return false;
    }
    // Expecting 4711 and reading 4800 means another process serves that socket; 0, as the accept
    // loop passes, skips the test.
    if (expectedPid != 0 && c.pid != expectedPid) {
        RecordChannelRefusal(std::string(side) + " peer refused: the socket of process " +
                             std::to_string(expectedPid) + " is served by process " + std::to_string(c.pid));
        return false;
    }
    return true;
}

} // namespace win::ipc
