#pragma once
// What the sample programs share at start: the options --display (the windows on the display
// through SDL2 instead of headless) and --size=<w>x<h>, read from the command line with each
// program's own options handed to it, and the presenter that --display starts and the end of
// the program stops.

#include "platform/present/SdlPresenter.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace win::test {

class SampleDisplay
{
public:
    SampleDisplay(int width, int height) : width(width), height(height) {}

    // Every argument that is not --display or --size goes to other.
    void ReadArguments(const char* commandLine, const std::function<void(const std::string&)>& other)
    {
        std::istringstream args(commandLine ? commandLine : "");
        for (std::string arg; args >> arg;) {
            if (arg == "--display")
                m_display = true;
            else if (arg.rfind("--size=", 0) == 0)
                std::sscanf(arg.c_str() + std::strlen("--size="), "%dx%d", &width, &height);
            else
                other(arg);
        }
    }

    // Starts the presenter when --display was given; false, said on stderr, when it cannot.
    bool Start()
    {
        if (!m_display)
            return true;
        m_presenter = std::make_unique<present::SdlPresenter>();
        if (m_presenter->start())
            return true;
        std::fprintf(stderr, "no display: %s\n", m_presenter->error().c_str());
        m_presenter.reset();
        return false;
    }

    void Stop()
    {
        if (m_presenter) {
            m_presenter->stop();
            m_presenter.reset();
        }
    }

    int width;
    int height;

private:
    bool m_display = false;
    std::unique_ptr<present::SdlPresenter> m_presenter;
};

} // namespace win::test
