#pragma once
// What the room view's tests share: the resource library as the resource source, a home folder
// of the test's own, the window fixture on the virtual clock, and the asset generator's folders.

#include "platform/controls/Controls.h"
#include "platform/controls/MessageBox.h"
#include "platform/resources/Resources.h"
#include "testing/support/TempFolder.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace roomtest {

// ZxRes is the current resource module for as long as this lives, as it is in the chat client.
class ZxResSource
{
public:
    ZxResSource() : m_before(win::GetCurrentResourceModule())
    {
        m_module = win::LoadLibrary("ZxRes.dll");
        EXPECT_NE(m_module, nullptr) << "ZxRes.dll";
        win::SetCurrentResourceModule(m_module);
    }
    ~ZxResSource()
    {
        win::SetCurrentResourceModule(m_before);
        if (m_module)
            win::FreeLibrary(m_module);
    }
    ZxResSource(const ZxResSource&) = delete;
    ZxResSource& operator=(const ZxResSource&) = delete;

private:
    win::HMODULE m_module = nullptr;
    win::HMODULE m_before;
};

// Windows of the room view on the virtual clock, with ZxRes and a home of their own; every
// window and message-box script goes at the end.
class RoomWindowTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::RegisterControlClasses();
    }
    void TearDown() override
    {
        win::SetMessageBoxScript(nullptr);
        WmTest::TearDown();
    }

    win::test::TempHome home{"zxroom"};
    ZxResSource resources;
};

// Zero bytes, for the reserved runs of the formats.
inline std::vector<uint8_t> Zeros(size_t n)
{
    return std::vector<uint8_t>(n, 0);
}

inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace roomtest
