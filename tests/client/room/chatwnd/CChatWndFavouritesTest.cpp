// The chat window's owner-drawn Favorite Places items: WM_MEASUREITEM and WM_DRAWITEM of a menu
// item of the favourites' command go to the favourite the item carries and answer 1; any other
// owner-drawn item (another command, a control's, one carrying nothing) is not taken for one.

#include "client/room/chatwnd/IPlaceMenuItem.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chatwnd {
namespace {

// Sends measure and draw messages for owner-drawn items to a chat window and checks which ones
// reach a recording favourite. The recorder logs each call and writes a known width, so the test
// sees both that a call arrived and that its result came back in the sender's struct. One recorder
// serves all the cases, and its log is emptied before each.
class RecordingFavourite : public IPlaceMenuItem
{
public:
    void MeasureItem(win::MEASUREITEMSTRUCT& item) override
    {
        calls.push_back("measure");
        item.itemWidth = 123;
    }
    void DrawItem(const win::DRAWITEMSTRUCT& item) override
    {
        calls.push_back("draw " + std::to_string(item.itemState));
    }

    std::vector<std::string> calls;
};

using ChatWndFavouritesTest = ChatWndTest;

TEST_F(ChatWndFavouritesTest, FavouriteItemsAreHandedToTheirFavourite)
{
    CChatWnd& wnd = Make();
    RecordingFavourite favourite;
    // The cast to the interface comes before the cast to an integer, so the number holds the
    // address of the IPlaceMenuItem part.
    const auto data = reinterpret_cast<win::ULONG_PTR>(static_cast<IPlaceMenuItem*>(&favourite));

    struct Case
    {
        const char* what;
        win::UINT type;
        win::UINT id;
        win::ULONG_PTR data;
        bool handed;
    };
    // Each refused case differs from the first in a single field: the command, the control type or
    // the data.
    const Case cases[] = {
        {"a favourite's item", win::ODT_MENU, IPlaceMenuItem::kCommand, data, true},
        {"another command's item", win::ODT_MENU, 32856, data, false},
        {"a control's item", win::ODT_BUTTON, IPlaceMenuItem::kCommand, data, false},
        {"an item carrying nothing", win::ODT_MENU, IPlaceMenuItem::kCommand, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        favourite.calls.clear();
        win::MEASUREITEMSTRUCT measure;
        measure.CtlType = c.type;
        measure.itemID = c.id;
        // MeasureItem sets only the width, so 19 must still be there afterwards.
        measure.itemHeight = 19;
        measure.itemData = c.data;
        const win::LRESULT measured =
            wnd.SendMessage(win::WM_MEASUREITEM, 0, reinterpret_cast<win::LPARAM>(&measure));
        win::DRAWITEMSTRUCT draw;
        draw.CtlType = c.type;
        draw.itemID = c.id;
        draw.itemAction = win::ODA_SELECT;
        // ODS_SELECTED is 1, which the recorder logs as "draw 1".
        draw.itemState = win::ODS_SELECTED;
        draw.itemData = c.data;
        const win::LRESULT drawn = wnd.SendMessage(win::WM_DRAWITEM, 0, reinterpret_cast<win::LPARAM>(&draw));
        if (c.handed) {
            EXPECT_EQ(measured, 1);
            EXPECT_EQ(drawn, 1);
            EXPECT_EQ(favourite.calls, (std::vector<std::string>{"measure", "draw 1"}));
            EXPECT_EQ(measure.itemWidth, 123u);
            EXPECT_EQ(measure.itemHeight, 19u) << "the height is the menu's";
        } else {
            // An empty log covers both messages, as either call would have added an entry.
            EXPECT_TRUE(favourite.calls.empty());
            EXPECT_EQ(measure.itemWidth, 0u);
        }
    }
}

} // namespace
} // namespace chatwnd
