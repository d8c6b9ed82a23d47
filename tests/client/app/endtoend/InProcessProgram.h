#pragma once
// The program kivrooms run in the test's process on the headless presenter, as its main runs it:
// its home (ZX_HOME) and rendezvous folder (XDG_RUNTIME_DIR), a screen of the given size, the
// resource library bound to the edition functions, the program's objects, the command line, and
// InitInstance. The test pumps the application's messages until what it waits for holds (on the
// real clock, or moving the virtual clock in steps when it asks for that), and the end closes the
// chat window as a member would, runs ExitInstance and takes the objects down, leaving no window.

#include "client/app/KivroomsProgram.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRarozedApp;
class IGestureSound;

namespace firstscreen {

struct ProgramSettings
{
    std::string home;
    std::string runtime;
    // The program's arguments ("Place=...").
    std::vector<std::string> arguments;
    int screenWidth = 800;
    int screenHeight = 600;
    // On the virtual clock: the step a helper moves it by while start-up waits on it (the chat
    // window waits 2000 ms, and the test server's thread never lets the clock jump).
    uint64_t virtualStepMs = 0;
    // The program's pages in a real Chromium; otherwise the scripted fake control stands in for
    // it (reaching every page it is asked for), so that only the tests that ask for Chromium
    // start one.
    bool realBrowser = false;
    // The players the program's sounds go to; none: the program's own.
    IGestureSound* gestureSound = nullptr;
};

class InProcessProgram
{
public:
    explicit InProcessProgram(ProgramSettings settings);
    ~InProcessProgram();
    InProcessProgram(const InProcessProgram&) = delete;
    InProcessProgram& operator=(const InProcessProgram&) = delete;

    // Makes the program's objects and runs InitInstance; an error text, empty when it runs.
    std::string Start();
    // Pumps the application's messages (with its message filters and idle work, as its loop
    // does) until pred holds; false when realMs of real time pass first or the application quit.
    // With virtualStepMs and the virtual clock on, the clock moves by that step whenever the
    // queue runs dry, at most once a real millisecond.
    bool PumpUntil(const std::function<bool()>& pred, int realMs = 30000, uint64_t virtualStepMs = 0);
    // Pumps for that much real time (or, on the virtual clock with a step, that much virtual time).
    void PumpFor(int ms, uint64_t virtualStepMs = 0);
    // Ends the run as a member closing the window does, then ExitInstance and the objects' end;
    // an error text (the application did not quit, windows were left), empty when clean.
    std::string Stop(uint64_t virtualStepMs = 0);

    bool Running() const { return m_started && !m_quit; }
    KivroomsProgram& Program() { return *m_program; }
    CRarozedApp& App() { return m_program->App(); }

    // The message boxes the program showed (caption: text), each answered with its default
    // button: a box would otherwise wait for a member who is not there.
    const std::vector<std::string>& Boxes() const { return m_boxes; }

    // Top-level windows that exist now (the test's own included).
    static int TopLevelWindows();

private:
    ProgramSettings m_settings;
    win::HMODULE m_edition = nullptr;
    std::unique_ptr<KivroomsProgram> m_program;
    bool m_started = false;
    bool m_quit = false;
    // The idle rounds as the framework's loop runs them.
    bool m_idle = true;
    long m_idleCount = 0;
    std::vector<std::string> m_boxes;
};

} // namespace firstscreen
