#pragma once
// The resource library loaded by its file name from beside the test program, as the chat client
// loads it at start-up; released when the test ends. Also the fixture of tests that read it.

#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

namespace win::test {

class ZxResLibrary
{
public:
    ZxResLibrary() : m_module(LoadLibrary("ZxRes.dll")) { EXPECT_NE(m_module, nullptr) << "ZxRes.dll"; }
    ~ZxResLibrary()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    ZxResLibrary(const ZxResLibrary&) = delete;
    ZxResLibrary& operator=(const ZxResLibrary&) = delete;

    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};

// A test of the resources in the library: m_lib is the loaded library, and a test stops at once
// when it did not load.
class ZxResTestBase : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_lib, nullptr); }

    ZxResLibrary m_zxres;
    const HMODULE m_lib = m_zxres.get();
};

} // namespace win::test
