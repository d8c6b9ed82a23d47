#include "platform/base/Trace.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace win::trace {

namespace {

enum class Target
{
    None,
    Fd,
    Callback
};

struct Sink
{
    std::mutex mutex;
    bool decided = false; // false until set or until ZX_TRACE was read
    Target target = Target::None;
    int fd = -1;
    bool ownsFd = false;
    std::function<void(std::string_view)> callback;
};

Sink& TheSink()
{
    // Never destroyed: threads and static destructors may still trace while the process ends.
    static Sink* sink = new Sink;
    return *sink;
}

// Set while this thread is inside a callback sink, so a sink that traces does not recurse.
thread_local bool t_inSink = false;

int OpenAppend(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Caller holds the mutex.
void Clear(Sink& s)
{
    if (s.ownsFd && s.fd >= 0)
        ::close(s.fd);
    s.fd = -1;
    s.ownsFd = false;
    s.callback = nullptr;
    s.target = Target::None;
    s.decided = true;
}

// Caller holds the mutex.
void DecideFromEnvironment(Sink& s)
{
    if (s.decided)
        return;
    Clear(s);
    const char* value = std::getenv("ZX_TRACE");
    if (!value || !*value)
        return;
    if (std::string_view(value) == "stderr") {
        s.target = Target::Fd;
        s.fd = STDERR_FILENO;
        return;
    }
    const int fd = OpenAppend(value);
    if (fd >= 0) {
        s.target = Target::Fd;
        s.fd = fd;
        s.ownsFd = true;
    }
}

void WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return; // a trace that cannot be written is dropped
        }
        data += n;
        size -= size_t(n);
    }
}

} // namespace

bool Enabled()
{
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    DecideFromEnvironment(s);
    return s.target != Target::None;
}

void Write(std::string_view text)
{
    if (t_inSink)
        return;
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    DecideFromEnvironment(s);
    if (s.target == Target::None)
        return;
    std::string line(text);
    if (line.empty() || line.back() != '\n')
        line.push_back('\n');
    if (s.target == Target::Fd) {
        // One write per line: with O_APPEND even other processes' lines never interleave with it.
        const int saved = errno;
        WriteAll(s.fd, line.data(), line.size());
        errno = saved;
        return;
    }
    struct InSink
    {
        InSink() { t_inSink = true; }
        ~InSink() { t_inSink = false; }
    } guard;
    line.pop_back();
    s.callback(line);
}

void SetNone()
{
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    Clear(s);
}

void SetStderr()
{
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    Clear(s);
    s.target = Target::Fd;
    s.fd = STDERR_FILENO;
}

bool SetFile(const std::string& path)
{
    const int fd = OpenAppend(path);
    if (fd < 0)
        return false;
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    Clear(s);
    s.target = Target::Fd;
    s.fd = fd;
    s.ownsFd = true;
    return true;
}

void SetCallback(std::function<void(std::string_view)> sink)
{
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    Clear(s);
    if (sink) {
        s.target = Target::Callback;
        s.callback = std::move(sink);
    }
}

void ResetToEnvironment()
{
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    Clear(s);
    s.decided = false;
}

} // namespace win::trace

namespace win {

void OutputDebugString(const char* text)
{
    if (text)
        trace::Write(text);
}

} // namespace win
