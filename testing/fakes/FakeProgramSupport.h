#pragma once
// What the stand-ins for the suite's other programs share: a report line for everything they
// are given (their argument vector, each WM_COPYDATA record with its exact bytes) and one
// published top window.
//
// Reports go to the file descriptor that ZX_FAKE_REPORT_FD names (a test's pipe, inherited
// through whoever started the fake), else to the standard output. Bytes other than printable
// ASCII, and the backslash, are written as \xHH, so a report line shows every byte.

#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fakes {

inline void Report(const std::string& line)
{
    static const int fd = [] {
        const char* named = std::getenv("ZX_FAKE_REPORT_FD");
        return named ? std::atoi(named) : STDOUT_FILENO;
    }();
    std::string text = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(fd, text.data(), text.size());
}

inline std::string Escape(const char* bytes, size_t size)
{
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// "pid N", "path TEXT" (the program's own path, argv[0]) when asked for, then "argv TEXT" for
// each argument after it.
inline void ReportStart(int argc, char** argv, bool withPath = false)
{
    Report("pid " + std::to_string(::getpid()));
    if (withPath && argc > 0)
        Report("path " + Escape(argv[0], std::string(argv[0]).size()));
    for (int i = 1; i < argc; ++i)
        Report("argv " + Escape(argv[i], std::string(argv[i]).size()));
}

// "copydata CODE SIZE BYTES": the code, cbData and the block's cbData bytes.
inline void ReportCopyData(const win::COPYDATASTRUCT& cds)
{
    Report("copydata " + std::to_string(cds.dwData) + " " + std::to_string(cds.cbData) + " " +
           Escape(static_cast<const char*>(cds.lpData), cds.cbData));
}

// A top window of the class, published to the other programs of the user; null on failure
// (reported).
inline win::HWND MakePublishedWindow(const char* className, win::WNDPROC proc)
{
    win::WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    win::RegisterClass(&wc);
    win::HWND hwnd = win::CreateWindowEx(0, className, "", win::WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                         nullptr, nullptr);
    if (!hwnd || !win::PublishProgramWindow(hwnd)) {
        Report("failed " + win::ipc::GetChannelError());
        return nullptr;
    }
    return hwnd;
}

inline int RunLoop()
{
    win::MSG m;
    while (win::GetMessage(&m, nullptr, 0, 0) > 0)
        win::DispatchMessage(&m);
    return static_cast<int>(m.wParam);
}

} // namespace fakes
