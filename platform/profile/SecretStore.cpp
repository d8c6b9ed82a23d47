// The secret store: "secrets.txt" in the home folder, mode 0600, owned by the user.
//
// File format (text, LF line ends):
//     zxsecrets 1
//     secret "name" "value"
// with the quoting of FieldReader. Nothing of a name or value ever reaches a trace.

#include "platform/profile/Profile.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Trace.h"
#include "platform/profile/FieldReader.h"
#include "platform/profile/ProfileFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace win::secrets {

namespace {

using profile::FieldReader;

constexpr char kStoreFile[] = "secrets.txt";
constexpr std::string_view kHeader = "zxsecrets 1";
// The name and value limits are used on both sides: Set() refuses what is longer, since one
// oversized field makes Parse() reject the whole file.
constexpr size_t kMaxName = 4096;
constexpr size_t kMaxValue = 1 << 20;
constexpr size_t kMaxFile = 16 << 20;
constexpr unsigned kMode = 0600;

using Secrets = std::map<std::string, std::string, std::less<>>;

// Held by Set(), Get() and Erase() from before the load until they return, so threads of this
// process cannot interleave a load and a store.
std::mutex& StoreMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Accepts the whole input or fails; on failure out may hold the secrets before the bad line, which
// Load() then clears. The header must match exactly, so CRLF line ends fail here. Empty input
// fails too, as no header was seen: an empty file counts as damaged, while a missing one is an
// empty store.
bool Parse(std::string_view bytes, Secrets& out)
{
    out.clear();
    bool header = false;
    while (!bytes.empty()) {
        size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        if (!header) {
            if (line != kHeader)
                return false;
            header = true;
            continue;
        }
        if (line.empty())
            continue;
        FieldReader fields(line);
        std::string_view kind;
        std::string name;
        std::string value;
        if (!fields.word(kind) || kind != "secret" || !fields.quoted(name, kMaxName) ||
            !fields.quoted(value, kMaxValue) || !fields.atEnd())
            return false;
        // emplace keeps the first of two equal names and reports the second, which fails the read.
        // Names that differ only in case are distinct.
        if (!out.emplace(std::move(name), std::move(value)).second)
            return false;
    }
    return header;
}

std::string Serialise(const Secrets& secrets)
{
    std::string out(kHeader);
    out += '\n';
    for (const auto& [name, value] : secrets) {
        out += "secret ";
        profile::AppendQuoted(out, name);
        out += ' ';
        profile::AppendQuoted(out, value);
        out += '\n';
    }
    return out;
}

bool Fail(DWORD error)
{
    SetLastError(error);
    return false;
}

// Reads the store through a descriptor that was checked: a regular file of ours (a wider mode
// is narrowed first). A missing file is an empty store.
bool Load(const std::string& path, Secrets& out)
{
    out.clear();
    // O_NOFOLLOW makes open fail with ELOOP when the last path component is a symbolic link, and
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        trace::Write("secrets: " + path + ": cannot open; store refused");
        return Fail(errno == ELOOP ? ERROR_ACCESS_DENIED : profile::ErrorFromErrno(errno));
    }
    // Closes the descriptor on every return below.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st;
    // fstat asks about the open descriptor, so the checks hold for the very file that is read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        trace::Write("secrets: " + path + ": not a regular file; store refused");
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (st.st_uid != ::geteuid()) {
        trace::Write("secrets: " + path + ": owned by another user; store refused");
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Any group or other bit counts: 0644 & 077 is 044, so the mode is set to 0600, while 0400
    // passes untouched.
    if ((st.st_mode & 077) != 0) {
        if (::fchmod(fd, kMode) != 0) {
            trace::Write("secrets: " + path + ": mode cannot be set back to 0600; store refused");
            return Fail(ERROR_ACCESS_DENIED);
        }
        trace::Write("secrets: " + path + ": mode was wider than 0600; set back");
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxFile) {
        trace::Write("secrets: " + path + ": damaged file (too large); left as it is");
        return Fail(ERROR_INVALID_DATA);
    }

    std::string bytes;
    char chunk[4096];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(ERROR_READ_FAULT);
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<size_t>(n));
        // Checked again, since the file may have grown after fstat.
        if (bytes.size() > kMaxFile) {
            trace::Write("secrets: " + path + ": damaged file (too large); left as it is");
            return Fail(ERROR_INVALID_DATA);
        }
    }
    if (!Parse(bytes, out)) {
        out.clear();
        trace::Write("secrets: " + path + ": damaged file; left as it is");
        return Fail(ERROR_INVALID_DATA);
    }
    return true;
}

// Replaces the whole file with the map given, so callers must have loaded it first. Set() and
// Erase() stop when Load() fails, which keeps a damaged file from being overwritten.
bool Store(const std::string& path, const Secrets& secrets)
{
    // Passwords are worth a sync: a lost write would silently ask the user again.
    if (!files::ReplaceFile(path, Serialise(secrets), kMode, true))
        return Fail(profile::ErrorFromErrno(errno));
    return true;
}

} // namespace

bool Set(std::string_view name, std::string_view value)
{
    if (name.size() > kMaxName || value.size() > kMaxValue)
        return Fail(ERROR_INVALID_PARAMETER);
    std::lock_guard guard(StoreMutex());
    std::string path = profile::HomeFile(kStoreFile);
    files::FolderLock lock(path);
    Secrets secrets;
    if (!Load(path, secrets))
        return false;
    auto it = secrets.find(name);
    if (it != secrets.end() && it->second == value)
        return true;
    secrets[std::string(name)] = std::string(value);
    return Store(path, secrets);
}

// Takes no folder lock, as it writes no contents back. An unknown name sets ERROR_FILE_NOT_FOUND;
// a secret with an empty value is still returned, as an empty string.
std::optional<std::string> Get(std::string_view name)
{
    std::lock_guard guard(StoreMutex());
    std::string path = profile::HomeFile(kStoreFile);
    Secrets secrets;
    if (!Load(path, secrets))
        return std::nullopt;
    auto it = secrets.find(name);
    if (it == secrets.end()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return std::nullopt;
    }
    return it->second;
}

bool Erase(std::string_view name)
{
    std::lock_guard guard(StoreMutex());
    std::string path = profile::HomeFile(kStoreFile);
    files::FolderLock lock(path);
    Secrets secrets;
    if (!Load(path, secrets))
        return false;
    auto it = secrets.find(name);
    // A name that is not there counts as erased, without a write. Erasing the last secret leaves a
    // file with only the header, which Parse() takes as an empty store.
    if (it == secrets.end())
        return true;
    secrets.erase(it);
    return Store(path, secrets);
}

} // namespace win::secrets
