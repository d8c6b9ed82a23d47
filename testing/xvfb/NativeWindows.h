#pragma once
// Another program's native windows on the private X server, as xdotool sees and drives them: the
// windows a process maps, where they stand, and the pointer and keyboard input a user would give
// them. Everything goes to the display named by $DISPLAY (StartSdlDisplay sets it).

#include "testing/support/Deadline.h"
#include "testing/xvfb/XvfbServer.h"

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace win::test {

struct NativeGeometry
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The mapped windows of the process (by the _NET_WM_PID its toolkit sets), as xdotool's ids.
inline std::vector<std::string> MappedWindowsOf(pid_t pid)
{
    // A window that goes while the search walks the windows ends it with an X error and no
    // answer: the search is asked again, a few times.
    std::string found;
    bool xError = true;
    for (int attempt = 0; xError && attempt < 5; ++attempt)
        found = ProgramOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, xError);
    std::istringstream ids(found);
    std::vector<std::string> windows;
    for (std::string id; std::getline(ids, id);)
        if (!id.empty())
            windows.push_back(id);
    return windows;
}

// The first mapped window of the process whose title passes the test, as xdotool's id; empty
// when none.
template <typename TitleTest> std::string MappedWindowWhoseTitle(pid_t pid, TitleTest passes)
{
    for (const std::string& window : MappedWindowsOf(pid)) {
        std::string name = ProgramOutput({"xdotool", "getwindowname", window});
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        if (passes(name))
            return window;
    }
    return {};
}

// The mapped window of the process whose title is that text, as xdotool's id; empty when none.
inline std::string MappedWindowTitled(pid_t pid, const std::string& title)
{
    return MappedWindowWhoseTitle(pid, [&](const std::string& name) { return name == title; });
}

// The same for a title that begins with that text (a title that also holds a time, a count...).
inline std::string MappedWindowTitledFrom(pid_t pid, const std::string& start)
{
    return MappedWindowWhoseTitle(pid, [&](const std::string& name) { return name.rfind(start, 0) == 0; });
}

// Where the window stands on the screen and its size; nothing when xdotool cannot tell.
inline std::optional<NativeGeometry> GeometryOf(const std::string& window)
{
    std::istringstream lines(ProgramOutput({"xdotool", "getwindowgeometry", "--shell", window}));
    NativeGeometry g;
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = line.substr(0, equals);
        int* field = name == "X"        ? &g.x
                     : name == "Y"      ? &g.y
                     : name == "WIDTH"  ? &g.width
                     : name == "HEIGHT" ? &g.height
                                        : nullptr;
        if (field) {
            *field = int(std::strtol(line.c_str() + equals + 1, nullptr, 10));
            ++found;
        }
    }
    if (found != 4)
        return std::nullopt;
    return g;
}

// Waits (bounded by the deadline factor's stretch of the bound, polling) for a mapped window of
// the process with that size; its id, or empty.
inline std::string WaitForMappedWindow(pid_t pid, int width, int height, std::chrono::seconds bound)
{
    const auto deadline = win::test::DeadlineAfter(bound);
    for (;;) {
        for (const std::string& window : MappedWindowsOf(pid)) {
            std::optional<NativeGeometry> g = GeometryOf(window);
            if (g && g->width == width && g->height == height)
                return window;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The native windows of the display from the top of the stack down, as X stacks them (xwininfo
// lists the root's children topmost first), as xdotool's decimal ids.
inline std::vector<std::string> StackFromTop()
{
    std::istringstream lines(ProgramOutput({"xwininfo", "-root", "-children"}));
    std::vector<std::string> stack;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("0x");
        if (at == std::string::npos || line.find("Window id") != std::string::npos)
            continue;
        stack.push_back(std::to_string(std::strtoul(line.c_str() + at, nullptr, 16)));
    }
    return stack;
}

// Whether the first window stands above the second on the display.
inline bool StacksAbove(const std::string& upper, const std::string& lower)
{
    const std::vector<std::string> stack = StackFromTop();
    const auto u = std::find(stack.begin(), stack.end(), upper);
    const auto l = std::find(stack.begin(), stack.end(), lower);
    return u != stack.end() && l != stack.end() && u < l;
}

// Where the pointer stands on the screen; nothing when xdotool cannot tell.
inline std::optional<std::pair<int, int>> PointerPosition()
{
    std::istringstream lines(ProgramOutput({"xdotool", "getmouselocation", "--shell"}));
    std::optional<int> x, y;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("X=", 0) == 0)
            x = int(std::strtol(line.c_str() + 2, nullptr, 10));
        else if (line.rfind("Y=", 0) == 0)
            y = int(std::strtol(line.c_str() + 2, nullptr, 10));
    }
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

// An xdotool command line that brings the pointer to a screen point, for the pointer's input
// that follows it on the same line. xdotool's --sync waits until the pointer has left where it
// stood, some 15 s in vain when it stands at the point already (a click again where the last one
// went), so the move is left out then.
inline std::vector<std::string> PointerTo(int x, int y)
{
    if (PointerPosition() == std::pair{x, y})
        return {"xdotool"};
    return {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)};
}

// The pointer's input (xdotool's words, e.g. "click", "1") at a screen point.
inline bool PointerInputAt(int x, int y, const std::vector<std::string>& input)
{
    std::vector<std::string> command = PointerTo(x, y);
    command.insert(command.end(), input.begin(), input.end());
    return RunProgram(command) == 0;
}

// A left click at a screen point, through the X server's input (as a user's mouse gives it).
inline bool ClickAt(int x, int y)
{
    return PointerInputAt(x, y, {"click", "1"});
}

// Two left clicks at a screen point, as quickly as a user's double click (well within the
// double-click time).
inline bool DoubleClickAt(int x, int y)
{
    return PointerInputAt(x, y, {"click", "--repeat", "2", "--delay", "80", "1"});
}

// Gives the window the display's keyboard focus, as a window manager would on a click (Xvfb runs
// none).
inline bool FocusWindow(const std::string& window)
{
    return RunProgram({"xdotool", "windowfocus", "--sync", window}) == 0;
}

// Types the text, then presses the keys (xdotool's key names, e.g. "Return"), through the X
// server's input into the window that has the focus, one after another as a user would.
inline bool TypeKeys(const std::string& text, const std::vector<std::string>& keys)
{
    if (!text.empty() && RunProgram({"xdotool", "type", "--delay", "30", text}) != 0)
        return false;
    for (const std::string& key : keys)
        if (RunProgram({"xdotool", "key", key}) != 0)
            return false;
    return true;
}

} // namespace win::test
