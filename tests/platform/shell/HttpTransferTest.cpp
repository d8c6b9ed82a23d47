// The downloader against a loopback HTTP peer started by the test (and, for certificates, the
// openssl program's TLS server): what is served lands in a private temporary file and nowhere
// else, and each failure is told apart with nothing kept.

#include "platform/shell/HttpTransfer.h"

#include "testing/support/ArgVector.h"
#include "testing/support/Deadline.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

// posix_spawnp is handed its environment explicitly; passing the test's own lets the openssl
// program run with the same settings.
extern char** environ;

namespace {

using win::HttpOutcome;
using win::HttpTransferRequest;
using win::test::LocalHttpPeer;

constexpr win::DWORD kShortTimeoutMs = 300;

std::string readWhole(const std::string& path)
{
    // Binary mode and the raw buffer iterators keep CR LF, NUL bytes and white space, so the
    // result can be compared byte for byte. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below the folder, by path relative to it.
std::set<std::string> filesBelow(const std::string& folder)
{
    std::set<std::string> out;
    // Folders are walked but not listed, so an empty tmp folder left behind still counts as
    // nothing written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            out.insert(std::filesystem::relative(entry.path(), folder).string());
    return out;
}

class HttpTransferTest : public ::testing::Test
{
protected:
    win::test::TempHome home{"zxhttp"};
    LocalHttpPeer peer;

    // Port 0 means the peer did not start; the fatal assertion keeps the test body from running
    // without it.
    void SetUp() override { ASSERT_NE(peer.Port(), 0); }

    HttpTransferRequest request(const std::string& path)
    {
        HttpTransferRequest r;
        r.url = peer.Url(path);
        r.timeoutMs = 10000;
        return r;
    }
};

TEST_F(HttpTransferTest, ServedAnswerLandsInAPrivateTemporaryFileThatGoesWithTheResult)
{
    // The NUL byte catches a copy that treats the answer as a C string: 23 + 3000 + 1 + 3 bytes
    // make 3027, and such a copy would stop at 3023.
    const std::string body = std::string("[Home]\r\nurl=http://x/\r\n") + std::string(3000, 'z') + '\0' + "end";
    peer.Set("/fav.ini", {200, body});
    std::string kept;
    {
        std::vector<uint64_t> progress;
        HttpTransferRequest r = request("/fav.ini");
        r.progress = [&](uint64_t received, uint64_t) {
            progress.push_back(received);
            return true;
        };
        win::HttpTransferResult result = win::HttpTransfer(r);
        ASSERT_EQ(result.outcome, HttpOutcome::Done) << result.error;
        EXPECT_EQ(result.status, 200);
        // Copied out because the result, and the file with it, ends at the closing brace.
        kept = result.answer.Path();
        EXPECT_EQ(readWhole(kept), body);
        struct stat st;
        ASSERT_EQ(::stat(kept.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat(std::filesystem::path(kept).parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(filesBelow(home.path()), (std::set<std::string>{"tmp/" + std::filesystem::path(kept).filename().string()}))
            << "nothing is written beside the private temporary file";
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), body.size());
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
    // One request for one transfer: a probe before the GET or a retry would show up here.
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].method, "GET");
}

TEST_F(HttpTransferTest, FailuresAreToldApartAndKeepNothing)
{
    // The sizes are chosen around the 4096 byte limit set below. 5000 bytes with a length can be
    // turned down from the announcement, 200000 without one have to be counted as they arrive, and
    // the 2000 of /stopped fit, so it is the callback that ends that transfer.
    peer.Set("/silent", {200, "", true, /*neverAnswer=*/true});
    peer.Set("/big-announced", {200, std::string(5000, 'a')});
    peer.Set("/big-unannounced", {200, std::string(200000, 'b'), /*announceLength=*/false});
    peer.Set("/gone", {404, "no such file"});
    peer.Set("/moved", {302, "elsewhere"});
    peer.Set("/stopped", {200, std::string(2000, 'c')});
    struct Case
    {
        std::string url;
        HttpOutcome outcome;
        bool cancel = false;
    };
    const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpPeer::ClosedPort()) + "/x";
    // A 302 counts as an error status like the 404: the redirect is not followed. Other schemes, a
    // space in the address and an empty address are refused as requests, apart from a server that
    // cannot be reached.
    const Case cases[] = {
        {peer.Url("/silent"), HttpOutcome::TimedOut},
        {closed, HttpOutcome::CannotConnect},
        {peer.Url("/big-announced"), HttpOutcome::TooLarge},
        {peer.Url("/big-unannounced"), HttpOutcome::TooLarge},
        {peer.Url("/gone"), HttpOutcome::ErrorStatus},
        {peer.Url("/moved"), HttpOutcome::ErrorStatus},
        {peer.Url("/stopped"), HttpOutcome::Cancelled, true},
        {"file:///etc/passwd", HttpOutcome::Refused},
        {"ftp://127.0.0.1/x", HttpOutcome::Refused},
        {"http://127.0.0.1/a b", HttpOutcome::Refused},
        {"", HttpOutcome::Refused},
    };
    for (const Case& c : cases) {
        HttpTransferRequest r;
        r.url = c.url;
        r.timeoutMs = kShortTimeoutMs;
        r.maxAnswerBytes = 4096;
        if (c.cancel)
            r.progress = [](uint64_t, uint64_t) { return false; };
        win::HttpTransferResult result = win::HttpTransfer(r);
        EXPECT_EQ(result.outcome, c.outcome) << c.url << ": " << result.error;
        // Both have to hold: a closed file whose path stayed in the result would still point the
        // caller at something.
        EXPECT_FALSE(result.answer.IsOpen() || !result.answer.Path().empty()) << c.url;
        EXPECT_FALSE(result.error.empty()) << c.url;
        EXPECT_TRUE(filesBelow(home.path()).empty()) << c.url << ": a dropped answer leaves no file";
    }
}

TEST_F(HttpTransferTest, PostSendsTheFormAndCanDiscardTheAnswer)
{
    peer.Set("/ignore?user=a%20b", {200, "thanks"});
    HttpTransferRequest r = request("/ignore?user=a%20b");
    // Setting a form is what makes the request a POST; no method is named.
    r.form = "ignored=x%26y";
    r.keepAnswer = false;
    win::HttpTransferResult result = win::HttpTransfer(r);
    ASSERT_EQ(result.outcome, HttpOutcome::Done) << result.error;
    EXPECT_TRUE(result.answer.Path().empty());
    EXPECT_TRUE(filesBelow(home.path()).empty());
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].method, "POST");
    // The escapes have to arrive as given: a%20b neither decoded to a space nor escaped again to
    // a%2520b.
    EXPECT_EQ(peer.Requests()[0].target, "/ignore?user=a%20b");
    EXPECT_EQ(peer.Requests()[0].body, "ignored=x%26y");
}

// The openssl program's TLS server with a certificate it signed itself: no trusted authority
// vouches for it, so nothing may be fetched from it.
class SelfSignedTlsServer
{
public:
    // Makes the key and certificate, starts the server and reads the port from its output. A step
    // that fails leaves the port at 0, which the test checks before it connects.
    explicit SelfSignedTlsServer(const win::test::TempFolder& folder)
    {
        const std::string key = folder.path("key.pem");
        const std::string cert = folder.path("cert.pem");
        if (run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                 "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}) != 0)
            return;
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        // Both pipe ends close on exec, but the duplicate made as descriptor 1 does not carry that
        // flag, so the server gets the write end as its standard output and nothing more of the
        // pipe.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert,
                                         "-key", key, "-www"};
        m_pid = spawn(args, &files);
        // The parent's write end is closed right after this, so that the read below meets the end
        // of the pipe if the server dies instead of waiting for the timeout.
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        // It names the port it took on a line "ACCEPT 127.0.0.1:<port>".
        std::string text;
        char c;
        pollfd p{out[0], POLLIN, 0};
        // Reads until ACCEPT has been seen and the text ends a line. The search comes first
        // because back() may not be called on an empty string. The time limit applies to each
        // byte, not to the whole wait.
        while (text.find("ACCEPT") == std::string::npos || text.back() != '\n') {
            if (::poll(&p, 1, win::test::ScaledMs(15000)) <= 0 || ::read(out[0], &c, 1) != 1)
                break;
            text.push_back(c);
        }
        // Without ACCEPT the search gives npos, on which substr would throw; taking the size
        // instead gives an empty line, and the port stays 0.
        const std::string line = text.substr(std::min(text.find("ACCEPT"), text.size()));
        // Kept open: the server writes more as it serves, and a closed pipe would end it.
        m_output = out[0];
        if (size_t colon = line.rfind(':'); line.rfind("ACCEPT", 0) == 0 && colon != std::string::npos)
            m_port = std::stoi(line.substr(colon + 1));
    }
    ~SelfSignedTlsServer()
    {
        // A failed start leaves -1, and kill with -1 would signal every process the user may
        // signal.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }
    int Port() const { return m_port; }

private:
    static pid_t spawn(std::vector<std::string> args, posix_spawn_file_actions_t* files)
    {
        win::test::ArgVector argv(std::move(args));
        pid_t pid = -1;
        if (::posix_spawnp(&pid, argv.data()[0], files, nullptr, argv.data(), environ) != 0)
            return -1;
        return pid;
    }
    // Waits for the program and gives its exit code; -1 covers a failed start, a failed wait and
    // an end by signal.
    static int run(std::vector<std::string> args)
    {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = spawn(std::move(args), &files);
        posix_spawn_file_actions_destroy(&files);
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t m_pid = -1;
    int m_port = 0;
    int m_output = -1;
};

TEST_F(HttpTransferTest, UntrustedCertificateIsRefused)
{
    // Declared before the server, so it is removed after the server has ended. It is apart from
    // the home folder, which has to stay empty.
    win::test::TempFolder folder("zxtls");
    SelfSignedTlsServer server(folder);
    ASSERT_NE(server.Port(), 0) << "the openssl TLS server did not start";
    HttpTransferRequest r;
    r.url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/";
    r.timeoutMs = 10000;
    win::HttpTransferResult result = win::HttpTransfer(r);
    EXPECT_EQ(result.outcome, HttpOutcome::Failed) << result.error;
    // Status 0: the transfer ended before an HTTP answer could arrive.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(filesBelow(home.path()).empty());
}

} // namespace
