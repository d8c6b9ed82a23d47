#pragma once
// What the tests of the real kivrooms on a private X server share: waiting on the programs'
// traces, reading the rectangles they trace, and opening a game table the way a user does (Games,
// Start a Game..., then OK in the Game List and in the Game Details dialog, all from the
// keyboard).

#include "platform/base/WinTypes.h"
#include "testing/xvfb/NativeWindows.h"
#include "tests/client/app/ProgramProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace firstscreen {

// Generous: two cores shared with other tests, the sanitizer build.
inline constexpr std::chrono::seconds kDisplayBound{60};

// Drains the programs' traces until the condition holds; false after the bound.
inline bool WaitWhileDraining(std::initializer_list<::Program*> programs, const std::function<bool()>& done,
                              std::chrono::milliseconds bound = kDisplayBound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        for (::Program* program : programs)
            program->Drain();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

// How often the program's trace so far holds the text.
inline size_t TimesTraced(const ::Program& program, const std::string& text)
{
    size_t n = 0;
    const std::string& lines = program.Lines();
    for (size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1))
        ++n;
    return n;
}

// The numbers after the last trace line's head, as the line gives them ("12,34,56,78"); nothing
// when no line holds the head or fewer numbers follow it.
inline std::optional<std::vector<int>> LastTracedNumbers(const ::Program& program, const std::string& head,
                                                         size_t count)
{
    const std::string& lines = program.Lines();
    const size_t at = lines.rfind(head);
    if (at == std::string::npos)
        return std::nullopt;
    std::vector<int> numbers;
    const char* p = lines.c_str() + at + head.size();
    for (int value = 0, used = 0; numbers.size() < count; p += used) {
        while (*p == ',' || *p == ' ' || (*p >= 'a' && *p <= 'z'))
            ++p;
        if (std::sscanf(p, "%d%n", &value, &used) != 1)
            return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

// Opens a table of the first registered game with the Game Details' defaults in the program
// whose chat window is given; an error text, empty once both dialogs went.
inline std::string OpenTableByKeys(::Program& program, const std::string& window)
{
    // The keys go again while no dialog answers them: the window takes no keys before the
    // program has entered the place.
    const auto opening = std::chrono::steady_clock::now() + kDisplayBound;
    while (win::test::MappedWindowsOf(program.Pid()).size() < 2 && std::chrono::steady_clock::now() < opening) {
        if (!win::test::FocusWindow(window) || !win::test::TypeKeys("", {"Escape", "alt+m", "s"}))
            return "the keys did not reach the chat window";
        for (int look = 0; look < 20 && win::test::MappedWindowsOf(program.Pid()).size() < 2; ++look)
            program.Drain();
    }
    for (const char* dialog : {"Game List", "Game Details"}) {
        const auto deadline = std::chrono::steady_clock::now() + kDisplayBound;
        std::vector<std::string> windows;
        while ((windows = win::test::MappedWindowsOf(program.Pid())).size() < 2 &&
               std::chrono::steady_clock::now() < deadline)
            program.Drain();
        if (windows.size() < 2)
            return std::string("no ") + dialog + " dialog";
        // Return goes again while the dialog stays: on a busy machine it may come before the
        // dialog has the focus.
        const std::string shown = windows.back();
        const auto mapped = [&] {
            const std::vector<std::string> now = win::test::MappedWindowsOf(program.Pid());
            return std::find(now.begin(), now.end(), shown) != now.end();
        };
        while (mapped() && std::chrono::steady_clock::now() < deadline) {
            // The Return before may close the dialog just now: then it can no longer be focused.
            if (!win::test::FocusWindow(shown)) {
                program.Drain();
                continue;
            }
            if (!win::test::TypeKeys("", {"Return"}))
                return "Return did not reach the dialog";
            for (int look = 0; look < 20 && mapped(); ++look) {
                program.Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
    }
    return {};
}

} // namespace firstscreen
