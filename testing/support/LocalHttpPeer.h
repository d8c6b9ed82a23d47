#pragma once
// A small HTTP/1.1 server on the loopback interface for download tests: it answers each path as
// the test scripted it (a status and a body, announced with Content-Length or ended by closing),
// or accepts the connection and never answers. It records every request it read (method, target,
// body). Requests are served one after another on the peer's own thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
    };
    struct Request
    {
        std::string method;
        std::string target;
        std::string body;
    };

    LocalHttpPeer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
            char byte = 0;
            if (::write(m_stop[1], &byte, 1) != 1) {
            }
            m_thread.join();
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
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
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
    void Serve()
    {
        for (;;) {
            pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents)
                return;
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            // A client that connects and sends nothing must not keep the peer from stopping.
            timeval bound{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
            Request request;
            if (!ReadRequest(fd, request)) {
                ::close(fd);
                continue;
            }
            Answer answer;
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
                auto it = m_answers.find(request.target);
                answer = it != m_answers.end() ? it->second : Answer{404, "not here", true, false};
            }
            if (answer.neverAnswer) {
                m_held.push_back(fd);
                continue;
            }
            std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\n";
            if (answer.announceLength)
                head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
            head += "Connection: close\r\n\r\n";
            // The client may hang up early (an answer over its bound): no SIGPIPE for that.
            if (SendAll(fd, head))
                SendAll(fd, answer.body);
            ::close(fd);
        }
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

    static bool ReadMore(int fd, std::string& data)
    {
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
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::vector<Request> m_requests;
    std::vector<int> m_held;
};

} // namespace win::test
