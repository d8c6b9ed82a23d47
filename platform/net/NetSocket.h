#pragma once
// One socket of the net module: its descriptor and its asynchronous-select state. Sockets live
// in a handle table; every operation takes the socket's lock.

#include "platform/base/HandleTable.h"
#include "platform/net/WinSock.h"

#include <memory>
#include <mutex>

namespace win::net {

struct NetSocket
{
    std::mutex mutex;
    int fd = -1;
    SOCKET handle = INVALID_SOCKET;
    bool closed = false;

    // Asynchronous select.
    HWND hwnd = nullptr;
    UINT message = 0;
    LONG mask = 0;
    DWORD watchThread = 0; // thread whose message wait watches fd; 0 when none

    bool connecting = false; // non-blocking connect in progress
    bool connected = false;
    bool listening = false;
    bool readArmed = true;      // FD_READ / FD_ACCEPT may be posted
    bool writeArmed = false;    // FD_WRITE may be posted
    bool closeReported = false; // FD_CLOSE (or a failed FD_CONNECT) was posted: nothing follows
    bool hangupSeen = false;    // the peer hung up while an FD_READ waits for its recv
    bool rdhupWatch = false;    // FD_CLOSE selected without FD_READ and bytes wait: watch for the end
};

HandleTable<NetSocket>& Sockets();
std::shared_ptr<NetSocket> Find(SOCKET s);

// Recomputes what the message wait watches for the socket (lock held).
void UpdateWatchLocked(const std::shared_ptr<NetSocket>& sock);
// Called after recv, send and accept (lock held) to apply the re-enabling rules.
void AfterRecvLocked(const std::shared_ptr<NetSocket>& sock);
void AfterWouldBlockSendLocked(const std::shared_ptr<NetSocket>& sock);
void AfterAcceptLocked(const std::shared_ptr<NetSocket>& sock);
// Stops watching before the descriptor is closed (lock held).
void StopWatchLocked(NetSocket& sock);

// Sets the platform's error for the calling thread and answers SOCKET_ERROR.
int Fail(int wsaError);
int FailErrno();

// One-shot faults: the pending error of that kind, cleared as it is taken (0 when none).
int TakeSendFault();
int TakeRecvFault();
int TakeConnectFault();
int TakeSocketFault();
int TakeSelectFault();
int TakeLookupFault();
int SendLimit();
// How many of n bytes a send may take now (n when no room is set); what was sent is then taken
// from the room.
size_t SendRoomFor(size_t n);
void UseSendRoom(size_t sent);
bool SendRoomExhausted();
bool BlockingFault();

} // namespace win::net
