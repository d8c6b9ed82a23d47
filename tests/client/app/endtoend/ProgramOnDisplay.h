#pragma once
// What the tests of the real kivrooms on a private X server share: waiting on the programs'
// traces, reading the rectangles they trace, starting a program into the room, and opening a game
// table the way a user does (Games, Start a Game..., then OK in the Game List and in the Game
// Details dialog, all from the keyboard).

#include "platform/base/WinTypes.h"
#include "testing/support/Deadline.h"
#include "testing/xvfb/NativeWindows.h"
#include "tests/client/app/ProgramProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace firstscreen {

// Generous: two cores shared with other tests; every bound here is stretched by the deadline
// factor besides.
inline constexpr std::chrono::seconds kDisplayBound{60};

// Drains the programs' traces until the condition holds; false after the (stretched) bound.
inline bool WaitWhileDraining(std::initializer_list<::Program*> programs, const std::function<bool()>& done,
                              std::chrono::milliseconds bound = kDisplayBound)
{
    const auto deadline = win::test::DeadlineAfter(bound);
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

// Starts a program and waits until the server has it in the start room; what the program wrote
// goes to stalled when it does not get there.
inline std::unique_ptr<::Program> StartProgramInRoom(const std::vector<std::string>& args,
                                                     const std::vector<std::string>& env,
                                                     const std::function<bool()>& entered,
                                                     std::string& stalled)
{
    auto program = std::make_unique<::Program>(args, env);
    if (!program->Started())
        return nullptr;
    if (WaitWhileDraining({program.get()}, entered, std::chrono::seconds(45)))
        return program;
    stalled += "a start that stalled:\n" + program->Lines() + "\n";
    return nullptr;
}

// Opens a table of the first registered game with the Game Details' defaults in the program
// whose chat window is given; an error text, empty once both dialogs went or the game's control
// wrote its trace (tableTrace) at the open table. The dialogs are known by their titles.
inline std::string OpenTableByKeys(::Program& program, const std::string& window,
                                   const std::string& tableTrace)
{
    const auto titled = [&](const char* title) {
        return win::test::MappedWindowTitled(program.Pid(), title);
    };
    const auto tableOpen = [&] { return TimesTraced(program, tableTrace) > 0; };

    // Games, Start a Game...: F10, then the menus' letters. With no window manager the X server
    // gives its focus to each menu shown, and a modifier still held then comes again as a new
    // press, which closes the menu (Alt+M did). The keys go again while no Game List shows for a
    // while: the window takes no keys before the program has entered the place; the wait is
    // long, since the next Escape closes a late dialog.
    const auto opening = win::test::DeadlineAfter(kDisplayBound);
    while (titled("Game List").empty() && std::chrono::steady_clock::now() < opening) {
        if (!win::test::FocusWindow(window) || !win::test::TypeKeys("", {"Escape", "F10", "m", "s"}))
            return "the keys did not reach the chat window";
        WaitWhileDraining(
            {&program}, [&] { return !titled("Game List").empty(); }, std::chrono::seconds(10));
    }
    for (const char* dialog : {"Game List", "Game Details"}) {
        std::string shown;
        // A Return that went again to a slow Game List may have reached the Game Details too.
        if (!WaitWhileDraining({&program},
                               [&] { return tableOpen() || !(shown = titled(dialog)).empty(); })) {
            std::string names;
            for (const std::string& id : win::test::MappedWindowsOf(program.Pid()))
                names += " \"" + win::test::ProgramOutput({"xdotool", "getwindowname", id}) + "\"";
            return std::string("no ") + dialog + " dialog; the windows shown:" + names;
        }
        if (shown.empty())
            return {};
        // Return goes again while the dialog stays: on a busy machine it may come before the
        // dialog has the focus. The wait before it is long, since a Return that comes after the
        // dialog went lands in the next one.
        const auto mapped = [&] {
            const std::vector<std::string> now = win::test::MappedWindowsOf(program.Pid());
            return std::find(now.begin(), now.end(), shown) != now.end();
        };
        const auto deadline = win::test::DeadlineAfter(kDisplayBound);
        for (int attempt = 0; mapped() && std::chrono::steady_clock::now() < deadline; ++attempt) {
            // The Return before may close the dialog just now: then it can no longer be focused.
            if (!win::test::FocusWindow(shown)) {
                program.Drain();
                continue;
            }
            // Once Return did nothing (seen under load in the sanitizer build: a dialog stayed for
            // a minute of Returns), its OK button by the mouse, as a user would click it: the
            // button's middle in the template's units (443: 186 x 95, 444: 250 x 150).
            const bool list = std::string(dialog) == "Game List";
            const int width = list ? 186 : 250, height = list ? 95 : 150, okX = list ? 156 : 161,
                      okY = list ? 14 : 136;
            const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(shown);
            if (attempt > 0 && at) {
                const int caption = 22, client = at->height - caption;
                if (!win::test::ClickAt(at->x + at->width * okX / width, at->y + caption + client * okY / height))
                    return "the click did not reach the dialog";
            } else if (!win::test::TypeKeys("", {"Return"})) {
                return "Return did not reach the dialog";
            }
            WaitWhileDraining({&program}, [&] { return !mapped(); }, std::chrono::seconds(5));
        }
        if (mapped())
            return std::string("the ") + dialog + " dialog stayed";
    }
    return {};
}

} // namespace firstscreen
