/*
 * Checks that an owner-drawn drop-down list takes its sizes from its parent and leaves the drawing
 * of field and items to it. The inherited parent handler logs measure and draw requests; TakeDraws
 * forces the painting, checks each request's geometry and splits the log into field and items. The
 * steps of the drawing test share one combo box and run in order, so each starts from the
 * selection, focus and open state the previous one left.
 */
#include "platform/controls/ListControls.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <functional>
#include <vector>

namespace win::test::ownerdrawcombo {
namespace {

constexpr int kComboId = 21;
// The two heights differ so that a field sized like an item, or the reverse, fails the checks.
constexpr UINT kFieldHeight = 24, kItemHeight = 18;

// The parts of a draw request that the steps compare. state comes without ODS_COMBOBOXEDIT, which
// TakeDraws has already used to pick the vector.
struct Drawn
{
    UINT itemID;
    UINT action;
    UINT state;
    ULONG_PTR data;
    bool operator==(const Drawn&) const = default;
};

// Lets a failed comparison print readable values; the cast shows the field's UINT(-1) as -1.
std::ostream& operator<<(std::ostream& os, const Drawn& d)
{
    return os << "{" << int(d.itemID) << ", action " << d.action << ", state " << d.state << ", data "
              << d.data << "}";
}

// A drop-down list whose parent measures and draws the field and the items.
class ComboBoxOwnerDrawTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Must be set before the combo box is created, since the parent answers WM_MEASUREITEM
        // only while heightFor is set.
        heightFor = [](UINT itemID) { return itemID == UINT(-1) ? kFieldHeight : kItemHeight; };
        combo = Child(WC_COMBOBOX, "",
                      CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                      RECT{10, 10, 160, 130}, kComboId);
        for (const char* t : {"root", "home", "suite"}) {
            auto index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
            // Gives root 11, home 12 and suite 13, so a request that carried the index instead of
            // the item data would not match.
            SendMessage(combo, CB_SETITEMDATA, WPARAM(index), LPARAM(11 + index));
        }
    }

    // What was drawn since the last call, the field and the list's items apart; every request
    // names the combo box.
    void TakeDraws(std::vector<Drawn>& field, std::vector<Drawn>& items)
    {
        // The open list is a window of its own and holds the capture, so updating the combo box
        // alone would leave its items unpainted.
        if (HWND list = GetCapture())
            UpdateWindow(list);
        UpdateWindow(combo);
        for (const DRAWITEMSTRUCT& d : drawn) {
            EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
            EXPECT_EQ(d.CtlID, UINT(kComboId));
            EXPECT_EQ(d.hwndItem, combo);
            EXPECT_EQ(d.rcItem.bottom - d.rcItem.top,
                      LONG((d.itemState & ODS_COMBOBOXEDIT) ? kFieldHeight : kItemHeight));
            if (!(d.itemState & ODS_COMBOBOXEDIT)) {
                // Items are stacked from the top, so item 2 starts at 2 * 18 = 36. This holds only
                // while the list is not scrolled.
                EXPECT_EQ(d.rcItem.top, LONG(d.itemID * kItemHeight)) << "item " << d.itemID;
            }
            Drawn got{d.itemID, d.itemAction, d.itemState & ~ODS_COMBOBOXEDIT, d.itemData};
            ((d.itemState & ODS_COMBOBOXEDIT) ? field : items).push_back(got);
        }
        drawn.clear();
    }

    HWND combo = nullptr;
};

TEST_F(ComboBoxOwnerDrawTest, ParentMeasuresTheFieldThenTheItems)
{
    // Fixed height means one request for the field and one that stands for all items, although
    // three were added.
    ASSERT_EQ(measureRequests.size(), 2u);
    for (const MEASUREITEMSTRUCT& m : measureRequests) {
        EXPECT_EQ(m.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(m.CtlID, UINT(kComboId));
    }
    EXPECT_EQ(measureRequests[0].itemID, UINT(-1));
    EXPECT_EQ(measureRequests[1].itemID, 0u);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), LRESULT(kItemHeight));
    RECT rc;
    GetClientRect(combo, &rc);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), LRESULT(rc.bottom));
    char text[16] = {};
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, "home") << "the items keep their strings";
}

TEST_F(ComboBoxOwnerDrawTest, FieldAndListAreDrawnByTheParent)
{
    const UINT kFocused = ODS_SELECTED | ODS_FOCUS;
    struct Step
    {
        const char* name;
        std::function<void()> act;
        std::vector<Drawn> field;
        std::vector<Drawn> items;
    };
    const Step steps[] = {
        {"nothing selected",
         [&] { InvalidateRect(combo, nullptr, TRUE); },
         {{UINT(-1), ODA_DRAWENTIRE, 0, 0}},
         {}},
        {"selected", [&] { SendMessage(combo, CB_SETCURSEL, 1, 0); }, {{1, ODA_DRAWENTIRE, 0, 12}}, {}},
        {"focused", [&] { SetFocus(combo); }, {{1, ODA_DRAWENTIRE, kFocused, 12}}, {}},
        {"down in the closed box",
         [&] {
             Key(VK_DOWN);
             Pump();
         },
         {{2, ODA_DRAWENTIRE, kFocused, 13}},
         {}},
        {"dropped",
         [&] {
             Key(VK_F4);
             Pump();
         },
         {{2, ODA_DRAWENTIRE, 0, 13}},
         {{0, ODA_DRAWENTIRE, 0, 11}, {1, ODA_DRAWENTIRE, 0, 12}, {2, ODA_DRAWENTIRE, ODS_SELECTED, 13}}},
        {"up in the open list",
         [&] {
             Key(VK_UP);
             Pump();
         },
         {{1, ODA_DRAWENTIRE, 0, 12}},
         {{2, ODA_SELECT, 0, 13}, {1, ODA_SELECT, ODS_SELECTED, 12}}},
        {"chosen",
         [&] {
             Key(VK_RETURN);
             Pump();
         },
         {{1, ODA_DRAWENTIRE, kFocused, 12}},
         {}},
        {"disabled",
         [&] {
             // Focus leaves first, and both changes come before TakeDraws paints, so one request
             // is expected, with ODS_DISABLED alone.
             SetFocus(parent);
             EnableWindow(combo, FALSE);
         },
         {{1, ODA_DRAWENTIRE, ODS_DISABLED, 12}},
         {}},
    };
    drawn.clear();
    for (const Step& step : steps) {
        step.act();
        std::vector<Drawn> field, items;
        TakeDraws(field, items);
        EXPECT_EQ(field, step.field) << step.name;
        EXPECT_EQ(items, step.items) << step.name;
    }
}

} // namespace
} // namespace win::test::ownerdrawcombo
