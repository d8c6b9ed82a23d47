// A favourite as an owner-drawn item of the Favorite Places popup: measured as wide as its shown
// title in the menu font (a title over 40 characters shows its first 39 and "..."), the height
// left to the menu; drawn in the highlight colours and selected when the member points at it, in
// the menu colours otherwise, its text starting past the check-mark column.

#include "client/community/places/CPlaceEntry.h"

#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CPlaceEntryTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        dc = win::CreateCompatibleDC(nullptr);
        bitmap = win::CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = win::SelectObject(dc, bitmap);
        win::SelectObject(dc, win::GetStockObject(win::DEFAULT_GUI_FONT));
    }
    void TearDown() override
    {
        win::SelectObject(dc, old);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
        WmTest::TearDown();
    }

    static int TextWidth(const std::string& text)
    {
        const win::HDC screen = win::GetDC(nullptr);
        const win::HGDIOBJ font = win::SelectObject(screen, win::GetStockObject(win::DEFAULT_GUI_FONT));
        win::SIZE size{};
        win::GetTextExtentPoint32(screen, text.c_str(), int(text.size()), &size);
        win::SelectObject(screen, font);
        win::ReleaseDC(nullptr, screen);
        return size.cx;
    }

    // The leftmost column of the row band that holds a pixel of the colour; -1 when none does.
    int FirstColumnOf(win::COLORREF colour) const
    {
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if ((win::GetPixel(dc, x, y) & 0xFFFFFF) == colour)
                    return x;
        return -1;
    }

    win::DRAWITEMSTRUCT Item(win::UINT action, win::UINT state) const
    {
        win::DRAWITEMSTRUCT item;
        item.CtlType = win::ODT_MENU;
        item.itemID = IPlaceMenuItem::kCommand;
        item.itemAction = action;
        item.itemState = state;
        item.hDC = dc;
        item.rcItem = {0, 0, kWidth, kHeight};
        return item;
    }

    static constexpr int kWidth = 240, kHeight = 18;
    win::HDC dc = nullptr;
    win::HBITMAP bitmap = nullptr;
    win::HGDIOBJ old = nullptr;
    std::vector<std::string> selected;
    CPlaceEntry::SelectionSink sink = [this](const std::string& address) { selected.push_back(address); };
};

TEST_F(CPlaceEntryTest, MeasuredAsWideAsItsShownTitle)
{
    const std::string forty(40, 'w');
    const std::string fortyOne = forty + "x";
    struct Case
    {
        std::string title;
        std::string shown;
    };
    const Case cases[] = {
        {"Lobby", "Lobby"},
        {forty, forty},
        {fortyOne, std::string(39, 'w') + "..."},
        // A two-byte character over byte 39 is not split.
        {std::string(38, 'w') + "\xC3\xA9xx", std::string(38, 'w') + "..."},
        {"", "http://place.example/lobby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CPlaceEntry entry(c.title, "http://place.example/lobby", sink);
        EXPECT_EQ(entry.ShownText(), c.shown);
        win::MEASUREITEMSTRUCT item;
        item.CtlType = win::ODT_MENU;
        item.itemHeight = 17;
        entry.MeasureItem(item);
        EXPECT_EQ(int(item.itemWidth), TextWidth(c.shown));
        EXPECT_EQ(item.itemHeight, 17u);
    }
}

TEST_F(CPlaceEntryTest, DrawnSelectedInTheHighlightAndPlainInTheMenuColours)
{
    const win::COLORREF highlight = win::GetSysColor(win::COLOR_HIGHLIGHT) & 0xFFFFFF;
    const win::COLORREF highlightText = win::GetSysColor(win::COLOR_HIGHLIGHTTEXT) & 0xFFFFFF;
    const win::COLORREF menu = win::GetSysColor(win::COLOR_MENU) & 0xFFFFFF;
    const win::COLORREF menuText = win::GetSysColor(win::COLOR_MENUTEXT) & 0xFFFFFF;
    ASSERT_NE(highlight, menu);
    const int textLeft = win::LOWORD(win::GetMenuCheckMarkDimensions()) + 8;

    struct Case
    {
        const char* what;
        win::UINT action;
        win::UINT state;
        win::COLORREF back;
        win::COLORREF text;
        bool selects;
    };
    const Case cases[] = {
        {"pointed at", win::ODA_SELECT, win::ODS_SELECTED, highlight, highlightText, true},
        {"left", win::ODA_SELECT, 0, menu, menuText, false},
        {"drawn whole", win::ODA_DRAWENTIRE, 0, menu, menuText, false},
        // Drawn whole while pointed at, it keeps its highlight.
        {"drawn whole, pointed at", win::ODA_DRAWENTIRE, win::ODS_SELECTED, highlight, highlightText, true},
    };
    CPlaceEntry entry("Lobby", "http://place.example/lobby", sink);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selected.clear();
        // Something else was there before.
        const win::RECT whole{0, 0, kWidth, kHeight};
        win::HBRUSH green = win::CreateSolidBrush(win::RGB(0, 255, 0));
        win::FillRect(dc, &whole, green);
        win::DeleteObject(green);

        entry.DrawItem(Item(c.action, c.state));

        EXPECT_EQ(win::GetPixel(dc, 1, 1) & 0xFFFFFF, c.back);
        EXPECT_EQ(win::GetPixel(dc, kWidth - 2, kHeight - 2) & 0xFFFFFF, c.back);
        const int firstText = FirstColumnOf(c.text);
        EXPECT_GE(firstText, textLeft) << "the text starts past the check-mark column";
        EXPECT_LT(firstText, textLeft + 12);
        EXPECT_EQ(selected, c.selects ? std::vector<std::string>{"http://place.example/lobby"}
                                      : std::vector<std::string>{});
    }
}

} // namespace
