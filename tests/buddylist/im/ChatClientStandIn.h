#pragma once
// A chat client stand-in for the road's tests: "kivrooms" in a folder of its own (the folder
// SuitePrograms::SetFolder names), a script that writes its working folder and its arguments, one
// a line, to kivrooms.argv beside itself.

#include "platform/base/Clock.h"
#include "platform/profile/Profile.h"
#include "testing/support/TempFolder.h"
#include "testing/support/UiThread.h"
#include "tests/client/core/app/RecordingProgramWindow.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace imtest {

class ChatClientStandIn
{
public:
    explicit ChatClientStandIn(const char* prefix) : m_folder(prefix) {}

    const std::string& Folder() const { return m_folder.path(); }
    void Install() const
    {
        const std::string path = Folder() + "/kivrooms";
        std::ofstream(path)
            << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.argv.tmp\"\n"
               "mv \"$0.argv.tmp\" \"$0.argv\"\n";
        ::chmod(path.c_str(), 0700);
    }
    bool Ran() const { return std::filesystem::exists(ReportPath()); }
    // The report, waited for; empty when the stand-in did not run.
    std::string Report() const
    {
        const uint64_t deadline = win::clock::NowMs() + 10000;
        while (!Ran() && win::clock::NowMs() < deadline)
            win::Sleep(10);
        return win::test::ReadWholeFile(ReportPath());
    }
    // What the report says when the stand-in ran with that one argument.
    std::string ReportOf(const std::string& argument) const
    {
        return std::filesystem::canonical(Folder()).string() + "\n" + argument + "\n";
    }

private:
    std::string ReportPath() const { return Folder() + "/kivrooms.argv"; }

    win::test::TempFolder m_folder;
};

// A running chat client's window as the road finds it: "ZXFrame" published on a thread of its
// own, which records what it is handed ("CODE TEXT").
class RunningChatClient
{
public:
    RunningChatClient()
    {
        m_ui.call([this] { m_window = std::make_unique<coretest::RecordingProgramWindow>("ZXFrame"); });
    }
    ~RunningChatClient()
    {
        m_ui.call([this] { m_window.reset(); });
    }
    bool Published() const { return m_window->Published(); }
    const std::vector<std::string>& Records() const { return m_window->records; }

private:
    win::test::UiThread m_ui;
    std::unique_ptr<coretest::RecordingProgramWindow> m_window;
};

// A chat client in another folder that the registry value names, as an old installation or a
// setting could leave it: the road must never start it. Each of its programs touches <name>.ran.
class RegisteredChatClient
{
public:
    RegisteredChatClient() : m_home("imregisteredhome"), m_folder("imregistered")
    {
        for (const char* name : kNames) {
            const std::string path = m_folder.path() + "/" + name;
            std::ofstream(path) << "#!/bin/sh\ntouch \"$0.ran\"\n";
            ::chmod(path.c_str(), 0700);
        }
        m_registered =
            win::RegSetValue(win::HKEY_CLASSES_ROOT, "Software\\Vezivazod\\Rarozed\\Path", win::REG_SZ,
                             ("\"" + m_folder.path() + "\"").c_str(), 0) == win::ERROR_SUCCESS;
    }
    bool Registered() const { return m_registered; }
    // Waits a moment for a start that should not have happened.
    bool AnyRan() const
    {
        win::Sleep(100);
        for (const char* name : kNames)
            if (std::filesystem::exists(m_folder.path() + "/" + name + ".ran"))
                return true;
        return false;
    }

private:
    static constexpr const char* kNames[] = {"kivrooms", "rarozed.exe"};

    win::test::TempHome m_home;
    win::test::TempFolder m_folder;
    bool m_registered = false;
};

} // namespace imtest
