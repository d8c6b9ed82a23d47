#pragma once
// What the seat map's tests share: the headless screen with the map's resources (its own script,
// the row menu, the people area's strings and the framework's), a look source that counts, a
// row description as the server sends one, and pixels read back from a memory picture.

#include "client/community/seating/CRowSeats.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/community/DialogTestSupport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace seatmaptest {

class SeatMapScreenTest : public community_test::ScreenTest
{
public:
    // The map's resources made the current module while it lives.
    struct ResourceHolder
    {
        win::fwtest::ResourceScope scope{win::fwtest::CompileModule(
            "include \"" ZX_SOURCE_DIR "/resources/SeatMap.zxr\"\ninclude \"" ZX_SOURCE_DIR
            "/resources/Menus.zxr\"\ninclude \"" ZX_SOURCE_DIR "/resources/PeopleArea.zxr\"\ninclude \"" ZX_SOURCE_DIR
            "/platform/framework/Framework.zxr\"\n")};
    };

protected:
    ResourceHolder resources;
};

// Looks 0, 1, 2, ... in turn, so every seat's picture is known.
inline SeatLookSource CountingLooks()
{
    return [n = 0u]() mutable { return n++; };
}

// A row description: id, type 519, the capacity and the seated members as (id, seat number),
// or any child description given whole.
struct RowDescription : ZxElementData
{
    RowDescription(uint32_t id, uint32_t capacity, const std::vector<std::pair<uint32_t, int>>& seated)
    {
        m_id = id;
        m_type = kZxRowGroup;
        m_name = "Row";
        m_capacity = capacity;
        for (const auto& [memberId, seat] : seated)
            Add(Member(memberId, seat));
    }
    static ZxElementData* Member(uint32_t id, int seat)
    {
        struct Person : ZxElementData
        {
            Person(uint32_t id, int seat)
            {
                m_id = id;
                m_type = kZxMemberType;
                m_name = "m" + std::to_string(id);
                if (seat >= 0)
                    m_locator = ZxLocator::ofNumber(static_cast<uint16_t>(seat));
            }
        };
        return new Person(id, seat);
    }
    void Add(ZxElementData* child)
    {
        m_children.append(child);
        ++m_headCount;
    }
};

} // namespace seatmaptest

namespace seatmaptest {

// A white memory picture to paint into, read back by pixel and saved as PNG.
class Canvas
{
public:
    Canvas(int width, int height)
        : m_dc(win::CreateCompatibleDC(nullptr))
    {
        // Compatible with the screen, not with the new memory context's one-pixel monochrome.
        win::HDC screen = win::GetDC(nullptr);
        m_bitmap = win::CreateCompatibleBitmap(screen, width, height);
        win::ReleaseDC(nullptr, screen);
        m_old = win::SelectObject(m_dc, m_bitmap);
        const win::RECT all{0, 0, width, height};
        win::HBRUSH white = win::CreateSolidBrush(0x00FFFFFF);
        win::FillRect(m_dc, &all, white);
        win::DeleteObject(white);
    }
    ~Canvas()
    {
        win::SelectObject(m_dc, m_old);
        win::DeleteObject(m_bitmap);
        win::DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    win::HDC dc() const { return m_dc; }
    win::COLORREF at(int x, int y) const { return win::GetPixel(m_dc, x, y); }
    // Saved under the build folder, to be looked at.
    std::string save(const std::string& name) const
    {
        const std::string path = std::string(ZX_TEST_OUTPUT) + "/" + name + ".png";
        EXPECT_TRUE(win::gdi::SavePng(m_dc, path)) << path;
        return path;
    }

private:
    win::HDC m_dc;
    win::HBITMAP m_bitmap;
    win::HGDIOBJ m_old;
};

} // namespace seatmaptest
