#pragma once
// Helpers for the framework tests: the virtual clock, a fresh thread for each scenario (so each
// has its own message queue and framework thread state), and a pump for what is queued now.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/resources/ResourceScript.h"
#include "platform/resources/Resources.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace win::fwtest {

class FrameworkTest : public testing::Test
{
protected:
    void SetUp() override { clock::UseVirtual(); }
    void TearDown() override { clock::UseReal(); }
};

using win::test::PumpPending;
using win::test::RunOnThread;

// A home folder of its own (ZX_HOME) for as long as it exists, so settings files start empty.
using win::test::TempHome;

// A resource module compiled from a script (see platform/resources/ResourceScript.h); null,
// with a test failure, when the script does not compile. Free it with FreeLibrary.
inline HMODULE CompileModule(const std::string& script)
{
    win::test::TempFolder folder("zxfwres");
    if (folder.path().empty())
        return nullptr;
    res::CompileResult result = res::CompileScript(folder.write("test.zxr", script));
    for (const std::string& e : result.errors)
        ADD_FAILURE() << e;
    return result.ok() ? detail::LoadModuleFromBlob(result.blob) : nullptr;
}

// Makes a module the current resource source for as long as it exists.
class ResourceScope
{
public:
    explicit ResourceScope(HMODULE module) : m_module(module), m_before(GetCurrentResourceModule())
    {
        SetCurrentResourceModule(module);
    }
    ~ResourceScope()
    {
        SetCurrentResourceModule(m_before);
        if (m_module)
            FreeLibrary(m_module);
    }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HMODULE m_module;
    HMODULE m_before;
};

} // namespace win::fwtest
