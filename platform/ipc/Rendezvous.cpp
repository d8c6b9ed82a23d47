/*
 * Works out which folder holds the sockets of one user's programs, creates and vets it, and names,
 * lists and clears the sockets in it. Prepare takes the path from Folder, makes the folder, hands
 * it to Check and leaves the outcome in one process-wide refusal text that GetChannelError reads
 * back. SocketPath and ListPeers rely on the same name pattern, so a change to one needs the same
 * change in the other.
 */
#include "platform/ipc/Rendezvous.h"

#include "platform/base/Trace.h"
#include "platform/ipc/Ipc.h"

#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace win::ipc {
namespace {

struct RefusalState
{
    std::mutex mutex;
    std::string reason;
};

RefusalState& refusal()
{
    // Allocated once and never freed, so the mutex and the text stay usable by code that still
    // runs while static objects are destroyed at exit.
    static RefusalState* s = new RefusalState;
    return *s;
}

// An unset, empty or relative value leaves out untouched, which lets Folder fall through to its
// next choice. Trailing slashes are cut but a lone one stays: "/run/x//" becomes "/run/x", and "/"
// stays "/".
bool absoluteEnv(const char* name, std::string& out)
{
    const char* v = std::getenv(name);
    if (!v || v[0] != '/')
        return false;
    out = v;
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return true;
}

std::string modeText(mode_t mode)
{
    char buf[8];
    // The mask drops the file type and keeps the setuid, setgid and sticky bits, so a folder with
    // st_mode 040755 gives "0755".
    std::snprintf(buf, sizeof buf, "%04o", unsigned(mode & 07777));
    return buf;
}

} // namespace

void RecordChannelRefusal(const std::string& reason)
{
    trace::Write("ipc: " + reason);
    RefusalState& s = refusal();
    std::lock_guard lock(s.mutex);
    s.reason = reason;
}

void ClearChannelRefusal()
{
    RefusalState& s = refusal();
    std::lock_guard lock(s.mutex);
    s.reason.clear();
}

std::string GetChannelError()
{
    RefusalState& s = refusal();
    std::lock_guard lock(s.mutex);
    return s.reason;
}

std::string RendezvousFolder()
{
    return Rendezvous::Folder();
}

std::string Rendezvous::Folder()
{
    std::string base;
    // A run of the suite beside the user's own programs names a folder of its own, so that its
    // programs never take the others' windows for theirs; the runtime folder stays the desktop's.
    if (absoluteEnv("ZX_RENDEZVOUS", base))
        return base;
    // A base of "/" is swapped for an empty string, so the result is "/vezivazod" and not
    // "//vezivazod".
    if (absoluteEnv("XDG_RUNTIME_DIR", base))
        return (base == "/" ? "" : base) + "/vezivazod";
    if (!absoluteEnv("TMPDIR", base))
        base = "/tmp";
    // The temporary folder may be shared between users, so the uid keeps their folders apart: uid
    // 1000 without TMPDIR gets "/tmp/vezivazod-1000".
    return (base == "/" ? "" : base) + "/vezivazod-" + std::to_string(geteuid());
}

RendezvousCheck Rendezvous::Check(const std::string& folder)
{
    RendezvousCheck c;
    c.folder = folder;
    struct stat st;
    // lstat describes a link itself; stat would follow it, and the link test below could never
    // match.
    if (lstat(folder.c_str(), &st) != 0) {
        c.reason = "rendezvous folder " + folder + " cannot be read: " + std::strerror(errno);
    } else if (S_ISLNK(st.st_mode)) {
        c.reason = "rendezvous folder " + folder + " is a symbolic link";
    } else if (!S_ISDIR(st.st_mode)) {
        c.reason = "rendezvous folder " + folder + " is not a folder";
    } else if (st.st_uid != geteuid()) {
        c.reason = "rendezvous folder " + folder + " is owned by uid " + std::to_string(st.st_uid) +
                   ", not by uid " + std::to_string(geteuid());
    } else if ((st.st_mode & 07777) != 0700) {
        // The match is exact over all twelve bits, so 0500 and 02700 are refused as well as 0755.
        c.reason = "rendezvous folder " + folder + " has mode " + modeText(st.st_mode) + ", not 0700";
    } else {
        c.ok = true;
    }
    return c;
}

RendezvousCheck Rendezvous::Prepare()
{
    std::string folder = Folder();
    // EEXIST is not a failure here: whatever already has the name goes on to Check, and its mode
    // is left as found.
    if (mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits away; a folder we just made is ours to set.
        chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
        RendezvousCheck c;
        c.folder = folder;
        c.reason = "rendezvous folder " + folder + " cannot be created: " + std::strerror(errno);
        RecordChannelRefusal(c.reason);
        return c;
    }
    RendezvousCheck c = Check(folder);
    if (c.ok)
        ClearChannelRefusal();
    else
        RecordChannelRefusal(c.reason);
    return c;
}

std::string Rendezvous::SocketPath(const std::string& folder, DWORD pid)
{
    std::string path = folder + "/" + std::to_string(pid) + ".sock";
    // The equal case is refused too, because the terminating null needs a byte: with a 108-byte
    // sun_path the longest path is 107 characters.
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        return {};
    return path;
}

std::vector<DWORD> Rendezvous::ListPeers(const std::string& folder)
{
    std::vector<DWORD> pids;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return pids;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        static constexpr std::string_view kSuffix = ".sock";
        // Leaves one to ten characters before the suffix, ten being the length of the largest
        // 32-bit number.
        if (name.size() <= kSuffix.size() || name.size() > kSuffix.size() + 10 ||
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        std::string digits = name.substr(0, name.size() - kSuffix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        unsigned long pid = std::strtoul(digits.c_str(), nullptr, 10);
        if (pid == 0 || pid > 0x7FFFFFFF)
            continue;
        struct stat st;
        std::string path = folder + "/" + name;
        if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != geteuid())
            continue;
        pids.push_back(static_cast<DWORD>(pid));
    }
    closedir(dir);
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool Rendezvous::ProcessAlive(DWORD pid)
{
    // kill treats 0 as the caller's own process group, and larger values would turn negative as a
    // pid_t and name groups too.
    if (pid == 0 || pid > 0x7FFFFFFF)
        return false;
    // Signal 0 delivers nothing and only tests for the process; EPERM means that it exists but may
    // not be signalled, so it counts as alive.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool Rendezvous::RemoveIfStale(const std::string& folder, DWORD pid)
{
    if (ProcessAlive(pid))
        return false;
    std::string path = SocketPath(folder, pid);
    if (path.empty())
        return false;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return false;
    if (unlink(path.c_str()) != 0)
        return false;
    trace::Write("ipc: removed the socket of ended program " + std::to_string(pid));
    return true;
}

} // namespace win::ipc
