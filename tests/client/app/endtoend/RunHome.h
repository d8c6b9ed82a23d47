#pragma once
// The run home of the first screen, made as scripts/run makes its own: the room files from
// zxroomassets, the settings naming the server and a nickname, TMBLDEBUG.INI giving the server's
// port; beside those, the chat window's place and size and layout mode 0, so that the window
// covers a known rectangle of the screen.

#include <cstdint>
#include <string>
#include <vector>

namespace firstscreen {

// The chat window's rectangle on the screen, as the settings give it.
struct WindowPlace
{
    int x = 0;
    int y = 0;
    int width = 800;
    int height = 600;
};

struct RunHomeSettings
{
    std::string address;
    uint16_t port = 0;
    std::string nickname;
    WindowPlace window;
};

// Makes the home in the folder (which must exist); an error text, empty when it was made.
std::string MakeRunHome(const std::string& home, const RunHomeSettings& settings);

// Runs a program with its arguments and waits for it; its exit code, or -1 when it could not be
// started or did not end normally. Its output goes to the file (null device when empty).
int RunToEnd(const std::string& program, const std::vector<std::string>& args, const std::string& outputPath = {});

} // namespace firstscreen
