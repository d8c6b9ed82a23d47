#pragma once
// The one Chromium of the program: started when the first control needs it, headless, with the
// DevTools protocol on a pipe at descriptors 3 (its input) and 4 (its output) and on nothing
// else, and a profile folder of its own (mode 0700) inside the private temporary folder.
//
// It may also be started ahead (StartAhead), while the program does other work: its first
// answer then comes as an event; only a caller of Connection() waits for what is left.
//
// A Chromium that dies is noticed (its pipe ends, or its process did); the next control that asks starts a new
// one (a new generation, so controls know their page is gone). Shutdown asks it to close,
// kills it after a grace period, reaps it and removes the profile.

#include "platform/browser/DevToolsConnection.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace win::browser {

class ChromiumProcess
{
public:
    static ChromiumProcess& Instance();

    // The running Chromium's connection, started first when none runs (or awaited when one was
    // started ahead and has not answered yet); null when none can be started.
    DevToolsConnection* Connection();
    // Starts Chromium without waiting for it; false when it could not be started.
    bool StartAhead();
    // Started ahead, and its first answer has not come yet.
    bool starting() const;
    // The window is sent `message` (posted) once the Chromium starting now answered or ended.
    void PostWhenAnswered(HWND window, UINT message);
    // Counts the Chromiums started; a control's page belongs to the generation it was made in.
    unsigned generation() const { return m_generation; }
    // Its pipe may outlive it in its helper processes: the process itself is asked too.
    bool running() const;

    void SetProgram(const std::string& program) { m_program = program; }
    const std::string& program() const { return m_program; }
    // The running Chromium's process id and profile folder (tests look at both).
    DWORD processId() const { return m_processId; }
    const std::string& profileFolder() const { return m_profile; }

    void Shutdown();

    // The command line, without the program: what is off, where the profile lives, the pipe.
    static std::vector<std::string> Arguments(const std::string& profileFolder, bool runningAsRoot);

private:
    ChromiumProcess() = default;
    ~ChromiumProcess();

    bool Start();
    // The process and its pipe, not yet asked anything.
    bool Spawn();
    // From now on the process ends with the thread that started it.
    void KeepUntilThreadEnds();
    // Waits for the first answer of a Chromium started ahead; false when none comes.
    bool AwaitFirstAnswer();
    // After the process ended: reap it and remove its profile.
    void CleanUp();

    std::string m_program = "chromium";
    std::unique_ptr<DevToolsConnection> m_connection;
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
    std::string m_profile;
    // Profiles that a dying Chromium's helper processes wrote into again after their removal;
    // removed again at every clean-up.
    std::vector<std::string> m_leftoverProfiles;
    unsigned m_generation = 0;
    bool m_answered = false; // the running Chromium answered its first command
    // Told when the Chromium starting now answered or ended (window, message).
    std::vector<std::pair<HWND, UINT>> m_waiting;
    void PostToWaiting();
    unsigned long long m_startedAtMs = 0;
};

} // namespace win::browser
