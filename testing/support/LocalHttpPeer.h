#pragma once
// A small HTTP/1.1 server on the loopback interface for download and page tests: it answers each
// path as the test scripted it (a status, headers and a body, announced with Content-Length or
// ended by closing), holds an answer back until the test releases it, or accepts the connection
// and never answers. It records every request it read (method, target, body). Each connection is
// served on a thread of its own, so a client that opens connections it never uses (a browser
// does) delays nobody.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace win::test {

class LocalHttpPeer
{
public:
    struct Answer
    {
        int status = 200;
        std::string body;
        bool announceLength = true; // false: the body ends when the connection closes
        bool neverAnswer = false;   // the request is read and nothing is ever sent
        std::string contentType = {}; // sent when not empty, as is cacheControl
        std::string cacheControl = {};
        bool held = false; // sent only once the test calls Release(path)
        std::string headers = {}; // further header lines, each ended by "\r\n"
    };
    struct Request
    {
        std::string method;
        std::string target;
        std::string body;
    };

    // On another loopback address when one is given ("127.0.0.2"); on a free port, or on the port
    // asked for (Port() is 0 when that one is taken).
    explicit LocalHttpPeer(std::string host = "127.0.0.1", uint16_t port = 0) : m_host(std::move(host))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        if (::inet_pton(AF_INET, m_host.c_str(), &address.sin_addr) != 1)
            return;
        // The port of an earlier peer that just ended is free again though its closed connections
        // linger (they count only when both peers allow it, so every peer does); a listener still
        // on it keeps it taken.
        const int reuse = 1;
        if (m_listen >= 0)
            ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        socklen_t size = sizeof address;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listen, 8) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        if (::pipe(m_stop) != 0)
            return;
        m_thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpPeer()
    {
        if (m_thread.joinable()) {
            {
                std::lock_guard lock(m_mutex);
                m_stopping = true;
            }
            m_released.notify_all();
            char byte = 0;
            if (::write(m_stop[1], &byte, 1) != 1) {
            }
            m_thread.join();
            for (std::thread& t : m_connections)
                t.join();
        }
        for (int fd : {m_listen, m_stop[0], m_stop[1]})
            if (fd >= 0)
                ::close(fd);
        for (int fd : m_held)
            ::close(fd);
    }
    LocalHttpPeer(const LocalHttpPeer&) = delete;
    LocalHttpPeer& operator=(const LocalHttpPeer&) = delete;

    // 0 when the peer could not start.
    uint16_t Port() const { return m_port; }
    std::string Url(const std::string& path) const
    {
        return "http://" + m_host + ":" + std::to_string(m_port) + path;
    }
    void Set(const std::string& path, Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    std::vector<Request> Requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // How many requests asked for target.
    size_t RequestCount(const std::string& target) const
    {
        std::lock_guard lock(m_mutex);
        size_t n = 0;
        for (const Request& r : m_requests)
            n += r.target == target;
        return n;
    }
    // Lets the held answers of path go (and the later ones of it at once).
    void Release(const std::string& path)
    {
        {
            std::lock_guard lock(m_mutex);
            m_answers[path].held = false;
        }
        m_released.notify_all();
    }

    // A loopback port on which nothing listens (it was free a moment ago).
    static uint16_t ClosedPort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        uint16_t port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }

private:
    std::string m_host;
    void Serve()
    {
        for (;;) {
            pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents)
                return;
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0)
                m_connections.emplace_back([this, fd] { ServeConnection(fd); });
        }
    }

    void ServeConnection(int fd)
    {
        Request request;
        if (!ReadRequest(fd, request)) {
            ::close(fd);
            return;
        }
        Answer answer;
        {
            std::unique_lock lock(m_mutex);
            m_requests.push_back(request);
            auto scripted = [&]() -> Answer {
                auto it = m_answers.find(request.target);
                if (it != m_answers.end())
                    return it->second;
                Answer notHere;
                notHere.status = 404;
                notHere.body = "not here";
                return notHere;
            };
            m_released.wait(lock, [&] { return m_stopping || !scripted().held; });
            if (m_stopping) {
                ::close(fd);
                return;
            }
            answer = scripted();
            if (answer.neverAnswer) {
                m_held.push_back(fd);
                return;
            }
        }
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\n";
        if (answer.announceLength)
            head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        if (!answer.contentType.empty())
            head += "Content-Type: " + answer.contentType + "\r\n";
        if (!answer.cacheControl.empty())
            head += "Cache-Control: " + answer.cacheControl + "\r\n";
        head += answer.headers;
        head += "Connection: close\r\n\r\n";
        // The client may hang up early (an answer over its bound): no SIGPIPE for that.
        if (SendAll(fd, head))
            SendAll(fd, answer.body);
        ::close(fd);
    }

    // The request line, the headers and a body of Content-Length bytes.
    bool ReadRequest(int fd, Request& request)
    {
        std::string data;
        size_t headEnd;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, data))
                return false;
        const std::string head = data.substr(0, headEnd);
        size_t space1 = head.find(' ');
        size_t space2 = head.find(' ', space1 + 1);
        if (space1 == std::string::npos || space2 == std::string::npos)
            return false;
        request.method = head.substr(0, space1);
        request.target = head.substr(space1 + 1, space2 - space1 - 1);
        size_t length = 0;
        for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "})
            if (size_t at = head.find(name); at != std::string::npos)
                length = std::stoul(head.substr(at + std::char_traits<char>::length(name)));
        while (data.size() < headEnd + 4 + length)
            if (!ReadMore(fd, data))
                return false;
        request.body = data.substr(headEnd + 4, length);
        return true;
    }

    // Waits for the client or for the peer to stop: a connection that never sends anything must
    // not keep the peer from stopping.
    bool ReadMore(int fd, std::string& data)
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        if (fds[1].revents)
            return false;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        data.append(buffer, size_t(n));
        return true;
    }

    static bool SendAll(int fd, const std::string& bytes)
    {
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    std::vector<std::thread> m_connections; // only the accepting thread adds to it
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_stopping = false;
    std::map<std::string, Answer> m_answers;
    std::vector<Request> m_requests;
    std::vector<int> m_held;
};

} // namespace win::test
