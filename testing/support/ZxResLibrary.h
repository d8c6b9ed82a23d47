#pragma once
// The resource library loaded by its file name from beside the test program, as the chat client
// loads it at start-up; released when the test ends.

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

} // namespace win::test
