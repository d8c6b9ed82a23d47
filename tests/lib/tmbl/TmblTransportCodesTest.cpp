/*
 * Checks the mapping from socket errors to transport codes. The first argument of tmblMapError is
 * the code returned when the error has no mapping of its own, and an error of 0 makes it look at
 * the thread's last error instead.
 */
#include "lib/tmbl/TmblTransportCodes.h"

#include "platform/net/WinSock.h"

#include <gtest/gtest.h>

namespace {

TEST(TmblTransportCodes, PlatformErrorsMapToTransportCodes)
{
    struct Case
    {
        int error;
        uint32_t expected;
    };
    // Several errors may share one code, as both reset errors give 44. The last two rows have no
    // code of their own, so the 77 passed in comes back.
    const Case cases[] = {
        {win::WSAEBADF, 1},         {win::WSAEINVAL, 1},         {win::WSAEISCONN, 1},
        {win::WSAENOTCONN, 1},      {win::WSAESHUTDOWN, 1},      {win::WSAENOBUFS, 2},
        {win::WSAEACCES, 3},        {win::WSAEMFILE, 4},         {win::WSAEADDRINUSE, 5},
        {win::WSAENETDOWN, 7},      {win::WSAENETUNREACH, 7},    {win::WSASYSNOTREADY, 7},
        {win::WSAEHOSTDOWN, 8},     {win::WSAEHOSTUNREACH, 9},   {win::WSAHOST_NOT_FOUND, 31},
        {win::WSANO_DATA, 31},      {win::WSANO_RECOVERY, 32},   {win::WSATRY_AGAIN, 33},
        {win::WSAECONNABORTED, 42}, {win::WSAECONNREFUSED, 43},  {win::WSAENETRESET, 44},
        {win::WSAECONNRESET, 44},   {win::WSAETIMEDOUT, 45},     {win::WSAEDISCON, 46},
        {win::WSAEWOULDBLOCK, 77},  {win::WSAEADDRNOTAVAIL, 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tmblMapError(77, c.error), c.expected) << c.error;
}

TEST(TmblTransportCodes, ErrorZeroTakesTheThreadsLastError)
{
    win::WSASetLastError(win::WSAECONNREFUSED);
    EXPECT_EQ(tmblMapError(41, 0), 43u);
    // With no error in either place the fallback 41 is the result.
    win::WSASetLastError(0);
    EXPECT_EQ(tmblMapError(41, 0), 41u);
}

} // namespace
