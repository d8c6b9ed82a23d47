#pragma once
// A test that meets the programs it starts in a rendezvous folder of its own (XDG_RUNTIME_DIR
// set to a fresh folder), and ends those still running when it is over, so that a failed test
// leaves no program behind.

#include "platform/base/Kernel.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

namespace win::test {

class ProgramsFixture : public ::testing::Test
{
protected:
    explicit ProgramsFixture(const char* folderPrefix) : m_runtime(folderPrefix) {}

    void SetUp() override
    {
        ASSERT_FALSE(m_runtime.path().empty());
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1);
    }

    void TearDown() override
    {
        for (HANDLE p : m_processes) {
            TerminateProcess(p, 1);
            WaitForSingleObject(p, INFINITE);
            CloseHandle(p);
        }
        m_processes.clear();
    }

    const std::string& runtime() const { return m_runtime.path(); }

    // Takes a started program (null is ignored) to end with the test; gives it back.
    HANDLE keepProgram(HANDLE process)
    {
        if (process)
            m_processes.push_back(process);
        return process;
    }

private:
    TempFolder m_runtime;
    std::vector<HANDLE> m_processes;
};

} // namespace win::test
