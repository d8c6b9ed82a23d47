// Arbitrary bytes, in arbitrary chunks, to the frame receiver of TmblSocket. Byte 0 picks the
// socket's options (bit 0 keep-alive, bit 1 sequence numbers, bit 2 bulk reads, bit 3 a 4 KiB
// frame limit), byte 1 seeds the chunk sizes; the rest is what arrives from the peer. Each input
// gets a fresh socket that is really connected on loopback (so that it is open) but reads the
// input instead of its connection.

#include "lib/tmbl/TmblSockManager.h"
#include "lib/tmbl/TmblSocket.h"
#include "platform/net/WinSock.h"
#include "platform/user/core/WinUser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstring>

namespace {

class FuzzSocket : public TmblSocket
{
public:
    FuzzSocket(uint32_t& error, uint16_t options, bool bulkRead) : TmblSocket(false, error, options, bulkRead)
    {
    }

    void established() override { open = true; }
    void messageReceived(uint32_t length, const uint8_t* bytes) override
    {
        // Touch every byte handed over, so that a wrong length shows as a bad read.
        uint32_t sum = 0;
        for (uint32_t i = 0; i < length; ++i)
            sum += bytes[i];
        checksum += sum;
    }

    void feed(const uint8_t* bytes, size_t n)
    {
        m_data = bytes;
        m_left = n;
        while (m_left && state() == Open)
            onReadEvent();
    }

    bool open = false;
    uint32_t checksum = 0;

protected:
    int receiveBytes(uint8_t* destination, uint32_t size) override
    {
        if (!m_left) {
            win::WSASetLastError(win::WSAEWOULDBLOCK);
            return -1;
        }
        uint32_t n = static_cast<uint32_t>(m_left < size ? m_left : size);
        std::memcpy(destination, m_data, n);
        m_data += n;
        m_left -= n;
        return static_cast<int>(n);
    }

private:
    const uint8_t* m_data = nullptr;
    size_t m_left = 0;
};

struct Harness
{
    Harness()
    {
        TmblSockManager::instance().start("TmblFuzz");
        listener = win::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        win::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
        win::listen(listener, 64);
        int length = sizeof at;
        win::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length);
        address = at.sin_addr.s_addr;
        port = at.sin_port;
        unsigned long on = 1;
        win::ioctlsocket(listener, FIONBIO, &on);
    }

    FuzzSocket* openSocket(uint16_t options, bool bulkRead)
    {
        uint32_t error = 0;
        auto* s = new FuzzSocket(error, options, bulkRead);
        if (error) {
            delete s;
            return nullptr;
        }
        TmblSockManager::instance().add(s);
        s->Connect("", address, port, ZxConnParams());
        for (int i = 0; i < 10000 && !s->open && s->state() == TmblSocket::Connecting; ++i) {
            win::MSG msg;
            if (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
                win::DispatchMessage(&msg);
            else
                win::WaitMessage();
        }
        // The far ends are not needed: accept and drop them so the backlog never fills.
        for (win::SOCKET peer; (peer = win::accept(listener, nullptr, nullptr)) != win::INVALID_SOCKET;)
            win::closesocket(peer);
        return s->open ? s : nullptr;
    }

    win::SOCKET listener;
    uint32_t address = 0;
    uint16_t port = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    if (size < 2)
        return 0;
    uint16_t options = data[0] & 3;
    bool bulkRead = data[0] & 4;
    FuzzSocket* s = harness.openSocket(options, bulkRead);
    if (!s)
        return 0;
    if (data[0] & 8)
        s->setMaxMessageSize(4096);
    uint32_t rng = data[1] * 2654435761u + 1;
    size_t at = 2;
    while (at < size && s->state() == TmblSocket::Open) {
        rng = rng * 1103515245u + 12345u;
        // Mostly small pieces, now and then a large one.
        size_t piece = (rng >> 28) == 0 ? 1 + (rng >> 8) % 20000 : 1 + (rng >> 8) % 16;
        if (piece > size - at)
            piece = size - at;
        s->feed(data + at, piece);
        at += piece;
    }
    s->shutdown();
    return 0;
}
