// The multi-column list through a small owner: where rows go in, which rows may be selected,
// scrolling to a selection, header clicks, the scroll ranges, the font, and the picture.

#include "client/room/lists/CColumnListWnd.h"
#include "widgets/ListFont.h"
#include "platform/base/StrCase.h"
#include "tests/client/room/StripsTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace strips;

// These are column ids, handed to AddColumn and given back in Compare and DrawCell. They are not
// positions: header.columns counts from 0, so City has id 2 but stands at columns[1].
constexpr int kNameColumn = 1, kCityColumn = 2, kAgeColumn = 3;

// One row's data. The list gets a plain pointer to it as void*, so a Person must outlive its row;
// flags and width reach the row only through OnItemAdded.
struct Person
{
    std::string name, city;
    int age = 0;
    int flags = 1;
    int width = 0;
};

// Sorts by the column's text (ASCII case ignored), or treats every pair as equal; draws the
// column's text and records what it is told.
class PeopleList : public CColumnListWnd
{
public:
    // Makes every pair compare as equal, so that a new row's place depends only on how the list
    // treats ties.
    bool allEqual = false;
    // Counts the calls of Compare, which lets a test show that a header click sorted nothing.
    int compares = 0;
    std::vector<std::string> clicks, removed;

    int Compare(int column, void* a, void* b) override
    {
        ++compares;
        if (allEqual)
            return 0;
        const auto& p = *static_cast<Person*>(a);
        const auto& q = *static_cast<Person*>(b);
        // The sign of the difference gives the order; the ages used here are small, so the
        // subtraction cannot overflow. An id other than age or city is compared by name.
        if (column == kAgeColumn)
            return p.age - q.age;
        return win::CompareNoCase(column == kCityColumn ? p.city : p.name,
                                  column == kCityColumn ? q.city : q.name);
    }
    // Copies the flags and the width from the Person to its new row. This is how a test makes a
    // row unselectable or wider than the window, and the horizontal range expected right after
    // AddItem depends on it.
    void OnItemAdded(CListRow* row) override
    {
        const auto& p = *static_cast<Person*>(row->data);
        row->flags = p.flags;
        row->width = p.width;
    }
    void DrawCell(win::HDC dc, const win::RECT& cell, int column, CListRow* row) override
    {
        const auto& p = *static_cast<Person*>(row->data);
        const std::string text = column == kNameColumn ? p.name
                                 : column == kCityColumn ? p.city
                                                         : std::to_string(p.age);
        // DrawText takes a rectangle it may write to, while cell is const, so it gets a copy.
        win::RECT r = cell;
        win::DrawText(dc, text.c_str(), int(text.size()), &r, win::DT_LEFT | win::DT_SINGLELINE | win::DT_NOPREFIX);
    }
    // Records only the name and frees nothing: the Person belongs to the fixture's people vector.
    void OnItemRemoved(void* data) override { removed.push_back(static_cast<Person*>(data)->name); }
    void OnItemClick(void* data, int, int) override { clicks.push_back("click " + Name(data)); }
    void OnItemDoubleClick(void* data, int, int) override { clicks.push_back("double " + Name(data)); }
    void OnItemRightClick(void* data, int, int) override { clicks.push_back("right " + Name(data)); }

    // A null pointer gives "none", so an event reported without a row shows up in the log as a
    // failed comparison instead of a crash.
    static std::string Name(void* data) { return data ? static_cast<Person*>(data)->name : "none"; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < GetItemCount(); ++i)
            names.push_back(Name(GetItem(i)));
        return names;
    }
};

class ColumnListTest : public StripsTest
{
protected:
    // A list of 300 x 200 at (10, 10) of the frame with three columns, sorted by name.
    void WithList(const std::function<void(StripOwnerFrame&, PeopleList&)>& body)
    {
        // The list lives inside the frame's callback. An ASSERT that fails in the body returns
        // only from the body, so the emptying and destroying after it still run.
        InFrame([&](StripOwnerFrame& frame) {
            PeopleList list;
            ASSERT_TRUE(list.Create(&frame, 0));
            list.AddColumn(kNameColumn, "Name", TRUE);
            list.AddColumn(kCityColumn, "City", FALSE);
            list.AddColumn(kAgeColumn, "Age", FALSE);
            list.MoveWindow(10, 10, 300, 200);
            body(frame, list);
            // The rows go while the window and the PeopleList object, whose overrides the list
            // calls, still exist.
            list.DeleteAllItems(FALSE);
            list.DestroyWindow();
        });
    }

    // Owns every Person of the test. Each is allocated by itself, so the pointers held by the list
    // stay valid when the vector grows, and the fixture outlives the list.
    std::vector<std::unique_ptr<Person>> people;
    Person* NewPerson(const std::string& name, const std::string& city = "Oslo", int age = 30, int flags = 1,
                      int width = 100)
    {
        people.push_back(std::make_unique<Person>(Person{name, city, age, flags, width}));
        return people.back().get();
    }

    // A client point in the middle of the row shown k-th from the top.
    static win::CPoint RowPoint(const PeopleList& list, int k)
    {
        // The rows start at rowsRect.top, and half a row more reaches the middle. k counts from
        // the first row shown, so it equals the row's index only while the list is not scrolled.
        return win::CPoint(40, list.rowsRect.top + k * list.GetRowHeight() + list.GetRowHeight() / 2);
    }
};

TEST_F(ColumnListTest, EqualRowsGoInBeforeTheMiddleRowAndOthersInOrder)
{
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        list.allEqual = true;
        // With n equal rows present the new one goes in at n / 2: the seven rows land at 0, 0, 1,
        // 1, 2, 2, 3.
        for (int n = 0; n < 7; ++n)
            EXPECT_EQ(list.AddItem(NewPerson("p" + std::to_string(n))), n / 2) << n << " rows before";
        // The ties left the rows out of name order, and a sorted insertion needs sorted rows to
        // start from, so the list is emptied before real comparisons begin.
        list.DeleteAllItems(FALSE);

        list.allEqual = false;
        // "alma" and "ALMA" compare as equal, so either may stand first. The check ignores case
        // for that reason, and only the last name is expected exactly.
        for (const char* name : {"dora", "Bert", "alma", "Carl", "eve", "ALMA"})
            list.AddItem(NewPerson(name));
        const std::vector<std::string> sorted = list.Names();
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), win::LessNoCase()));
        EXPECT_EQ(sorted.back(), "eve");
    });
}

TEST_F(ColumnListTest, UnselectableRowIsNeverSelectedNorReported)
{
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        list.AddItem(NewPerson("anna"));
        list.AddItem(NewPerson("bert", "Rome", 40, CListRow::kUnselectable));
        list.AddItem(NewPerson("cleo"));
        list.UpdateWindow();
        // SetSelection returns the selection from before the call, here -1 for none.
        EXPECT_EQ(list.SetSelection(0), -1);
        EXPECT_EQ(list.SetSelection(1), 0) << "refused: the selection stays";
        EXPECT_EQ(list.GetSelectedIndex(), 0);

        const win::CPoint bert = RowPoint(list, 1);
        // Bert's row refuses the click, so Anna at 0 stays selected and the click goes unreported.
        // The wait after each click keeps two single clicks from being taken for a double click.
        ClickOn(list, bert.x, bert.y);
        PastDoubleClick();
        EXPECT_EQ(list.GetSelectedIndex(), 0);
        const win::CPoint cleo = RowPoint(list, 2);
        ClickOn(list, cleo.x, cleo.y);
        PastDoubleClick();
        EXPECT_EQ(list.GetSelectedIndex(), 2);
        // The double and the right click meet the refusing row while Cleo is selected, so neither
        // may move the selection or add to the one logged click.
        win::present::HeadlessPresenter::DoubleClick(ScreenPoint(list, bert.x, bert.y));
        win::present::HeadlessPresenter::Click(ScreenPoint(list, bert.x, bert.y), win::wm::MouseButton::Right);
        win::test::PumpPending();
        EXPECT_EQ(list.GetSelectedIndex(), 2);
        EXPECT_EQ(list.clicks, (std::vector<std::string>{"click cleo"}));

        // One below the first row, one past the last of three rows, and far outside.
        for (int outside : {-1, 3, 40})
            EXPECT_EQ(list.GetItem(outside), nullptr) << outside;
        // A row that does not exist gives -1 although row 2 is selected, unlike the refused row
        // above, which gave back the standing selection.
        EXPECT_EQ(list.SetSelection(7), -1);
    });
}

TEST_F(ColumnListTest, SelectingBelowTheVisibleRowsScrollsAsFarAsTheRangeAllows)
{
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        // The zero before a single digit makes name order the same as number order ("p02" before
        // "p10"), so row i holds person i.
        for (int i = 0; i < 30; ++i)
            list.AddItem(NewPerson("p" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
        const int visible = list.GetVisibleRows();
        ASSERT_GT(visible, 3);
        ASSERT_LT(visible, 20);
        // The range ends at the last useful top row: with 10 rows visible out of 30, the greatest
        // position is 20.
        EXPECT_EQ(list.VerticalBar().max, 30 - visible);
        struct Case
        {
            int select, top;
        };
        // Each case starts from the scroll position the one before left. With 10 visible rows,
        // selecting 12 puts it on top, 1 lies above and becomes the top, 29 would be the top but
        // stops at 20, and 0 scrolls back to the start.
        const Case cases[] = {{visible + 2, visible + 2}, {1, 1}, {29, 30 - visible}, {0, 0}};
        for (const Case& c : cases) {
            list.SetSelection(c.select);
            EXPECT_EQ(list.VerticalBar().pos, c.top) << c.select;
            // The list's own record and the window's scroll bar must tell the same position.
            EXPECT_EQ(list.GetScrollPos(win::SB_VERT), c.top) << c.select;
            EXPECT_EQ(list.GetSelectedIndex(), c.select);
        }
    });
}

TEST_F(ColumnListTest, HeaderSortsOnlyOnAClickOfAnotherColumn)
{
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        list.AddItem(NewPerson("anna", "Rome", 50));
        list.AddItem(NewPerson("bert", "Lima", 20));
        list.AddItem(NewPerson("cleo", "Oslo", 35));
        list.UpdateWindow();
        const CListHeaderWnd& header = list.header;
        auto centre = [&](size_t i) { return header.ShownRect(i).CenterPoint(); };

        // Adding the rows has already compared them, so the count starts again here.
        list.compares = 0;
        ClickOn(header, centre(0).x, centre(0).y);
        PastDoubleClick();
        EXPECT_EQ(list.compares, 0) << "the sort column again sorts nothing";

        // Pressed on City, released over Age: no sort, City raised again.
        PressLeft(header, centre(1).x, centre(1).y);
        // Press, move and release are sent separately because the pressed look exists only while
        // the button is down over the column.
        EXPECT_EQ(header.columns[1]->state, CListColumn::kPressed);
        MoveOver(header, centre(2).x, centre(2).y);
        EXPECT_EQ(header.columns[1]->state, CListColumn::kRaised);
        ReleaseLeft(header, centre(2).x, centre(2).y);
        PastDoubleClick();
        EXPECT_EQ(list.compares, 0);
        EXPECT_EQ(header.GetSortColumn(), kNameColumn);

        ClickOn(header, centre(2).x, centre(2).y);
        PastDoubleClick();
        EXPECT_EQ(header.GetSortColumn(), kAgeColumn);
        // Ages 20, 35 and 50, in rising order.
        EXPECT_EQ(list.Names(), (std::vector<std::string>{"bert", "cleo", "anna"}));
        EXPECT_EQ(header.columns[2]->state, CListColumn::kRaised);
    });
}

// The black pixels of a title drawn alone in the header's font.
int InkOf(const std::string& title, win::HFONT font)
{
    // The screen's context serves only to make the memory context and the bitmap, and is given
    // back at once. The bitmap is made from it because one made from a new memory context would be
    // monochrome.
    win::HDC screen = win::GetDC(nullptr);
    win::HDC dc = win::CreateCompatibleDC(screen);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 200, 40);
    win::ReleaseDC(nullptr, screen);
    win::HGDIOBJ oldBitmap = win::SelectObject(dc, bitmap);
    win::HGDIOBJ oldFont = win::SelectObject(dc, font);
    win::RECT all{0, 0, 200, 40};
    // A new bitmap's content is undefined, so it is painted white first; otherwise leftover black
    // would count as ink.
    win::FillRect(dc, &all, win::HBRUSH(win::GetStockObject(win::WHITE_BRUSH)));
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, win::RGB(0, 0, 0));
    win::RECT text{10, 0, 200, 40};
    win::DrawText(dc, title.c_str(), int(title.size()), &text, win::DT_LEFT | win::DT_TOP | win::DT_NOPREFIX);
    int ink = 0;
    // Counts pure black only, as the test does on the screen, so softened grey edge pixels are
    // left out on both sides. The mask keeps the three colour bytes.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ink += (win::GetPixel(dc, x, y) & 0xFFFFFF) == 0;
    // The old font and bitmap go back in first, because a bitmap still selected into a context
    // cannot be deleted.
    win::SelectObject(dc, oldFont);
    win::SelectObject(dc, oldBitmap);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    return ink;
}

// Every title shows whole inside its frame: the frame's lines do not cover its first letter
// (read as "ame" for "Name").
TEST_F(ColumnListTest, HeaderTitlesShowWholeInsideTheirFrames)
{
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        CListHeaderWnd& header = list.header;
        // Paints the header at once, so that the pixels read below are not those of a paint still
        // waiting.
        header.RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW | win::RDW_ERASE);
        for (size_t i = 0; i < header.columns.size(); ++i) {
            const win::CRect r = header.ShownRect(i);
            int ink = 0; // inside the frame's black right and bottom lines
            for (int y = r.top; y < r.bottom - 1; ++y)
                for (int x = r.left; x < r.right - 1; ++x)
                    ink += ScreenPixel(header, x, y) == 0;
            // Equality catches both faults: a covered letter gives fewer black pixels than the
            // title alone, a stray line gives more.
            EXPECT_EQ(ink, InkOf(header.columns[i]->title, header.font)) << header.columns[i]->title;
        }
    });
}

TEST_F(ColumnListTest, RangesFollowTheWidestRowAndTheLastColumnReachesTheEdge)
{
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        const int clientWidth = ClientOf(list).Width();
        list.AddItem(NewPerson("anna", "Rome", 50, 1, 120));
        EXPECT_EQ(list.HorizontalBar().max, 0);
        // The range is the widest row less the client width: (clientWidth + 90) - clientWidth =
        // 90. The 120 pixel row before it fits, which gives 0.
        list.AddItem(NewPerson("bert", "Lima", 20, 1, clientWidth + 90));
        EXPECT_EQ(list.HorizontalBar().max, 90);
        int low = -1, high = -1;
        win::GetScrollRange(list.m_hWnd, win::SB_HORZ, &low, &high);
        EXPECT_EQ(high, 90);

        const CListHeaderWnd& header = list.header;
        const int edge = ClientOf(header).right;
        const size_t last = header.columns.size() - 1;
        EXPECT_EQ(header.ShownRect(last).right, edge);
        // Sent rather than posted, so the scroll is done when the call returns.
        list.SendMessage(win::WM_HSCROLL, win::MAKEWPARAM(win::SB_BOTTOM, 0), 0);
        EXPECT_EQ(list.HorizontalBar().pos, 90);
        EXPECT_EQ(header.ShownRect(0).left, -90);
        EXPECT_EQ(header.ShownRect(last).right, edge);
        // The last column's left edge scrolls with the others while its right edge stays at the
        // header's end, so it is shown 90 pixels wider than before the scroll.
        EXPECT_EQ(header.ShownRect(last).left, header.columns[last]->rect.left - 90);

        // These names sort after "anna" and "bert", so Bert is still row 1 when it is removed
        // below.
        for (int i = 0; i < 30; ++i)
            list.AddItem(NewPerson("x" + std::to_string(i)));
        EXPECT_GT(list.VerticalBar().max, 0);
        list.RemoveItem(1, TRUE);
        EXPECT_EQ(list.removed, (std::vector<std::string>{"bert"}));
        EXPECT_EQ(list.HorizontalBar().max, 0) << "the widest row went";
        list.DeleteAllItems(TRUE);
        EXPECT_EQ(list.VerticalBar().max, 0);
        EXPECT_EQ(list.HorizontalBar().max, 0);
        // Bert, then Anna and the 30 rows added last: 1 + 31 = 32.
        EXPECT_EQ(list.removed.size(), 32u);
    });
}

TEST_F(ColumnListTest, FontHeightFollowsPixelsPerInch)
{
    // The height grows with the pixels per inch: 11 * 120 / 96 = 13.75, rounded to 14. The minus
    // sign asks GDI for the height of the characters, not of the whole cell.
    EXPECT_EQ(ListFontHeight(96), -11);
    EXPECT_EQ(ListFontHeight(120), -14);
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        win::LOGFONT lf{};
        ASSERT_NE(win::GetObject(list.GetListFont(), int(sizeof lf), &lf), 0);
        EXPECT_EQ(lf.lfHeight, -11) << "the screen has 96 pixels per inch";
        EXPECT_EQ(lf.lfWeight, 400);
        EXPECT_EQ(std::string(lf.lfFaceName), "Arial");
        // An empty string must still measure above zero.
        EXPECT_EQ(list.MeasureText("") > 0, true);
        EXPECT_GE(list.GetRowHeight(), 11);
    });
}

TEST_F(ColumnListTest, ListAsTheScreenShowsIt)
{
    WithList([&](StripOwnerFrame&, PeopleList& list) {
        const char* names[] = {"Anna", "Bert", "Cleo", "Dora", "Emil", "Fay", "Gus", "Hana", "Ivo", "Jan",
                               "Kim", "Lea", "Max", "Nils", "Olga"};
        const char* cities[] = {"Rome", "Lima", "Oslo"};
        // The names are already in alphabetical order, so person i is row i: Cleo is the selected
        // row 2 and Emil the unselectable row 4. The reference picture holds exactly these texts,
        // so changing them changes the picture.
        for (int i = 0; i < 15; ++i)
            list.AddItem(NewPerson(names[i], cities[i % 3], 20 + i, i == 4 ? CListRow::kUnselectable : 1));
        list.SetSelection(2);
        list.Redraw();
        EXPECT_TRUE(MatchesReference(ScreenRectOf(list), "column-list"));
    });
}

} // namespace
