#pragma once
// The per-user rendezvous folder where the programs of a user meet: its place, its creation
// (mode 0700) and the checks made before every use, and the sockets of the programs in it.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

namespace win::ipc {

struct RendezvousCheck
{
    bool ok = false;
    std::string folder;
    std::string reason; // why it was refused
};

class Rendezvous
{
public:
    // $ZX_RENDEZVOUS itself when it is an absolute path (a run's own folder); else
    // $XDG_RUNTIME_DIR/vezivazod when XDG_RUNTIME_DIR is an absolute path, otherwise
    // vezivazod-<uid> in $TMPDIR (when absolute) or /tmp.
    static std::string Folder();

    // Creates the folder with mode 0700 when it is missing, then checks it with lstat: a real
    // folder (not a link), owned by our effective uid, mode 0700. Records the outcome for
    // GetChannelError.
    static RendezvousCheck Prepare();

    // Checks a folder without creating it.
    static RendezvousCheck Check(const std::string& folder);

    // "<folder>/<pid>.sock"; empty when it would not fit a socket address.
    static std::string SocketPath(const std::string& folder, DWORD pid);

    // The process ids of the sockets in the folder ("<digits>.sock", a socket owned by us),
    // ascending.
    static std::vector<DWORD> ListPeers(const std::string& folder);

    // Removes the socket of a program that died: only when the process is gone.
    static bool RemoveIfStale(const std::string& folder, DWORD pid);

    // True while a process with this id exists.
    static bool ProcessAlive(DWORD pid);
};

// The channel's last refusal, for GetChannelError; also written to the trace sink.
void RecordChannelRefusal(const std::string& reason);
void ClearChannelRefusal();

} // namespace win::ipc
