// The icon list through a small owner: a tree of groups (keys n * 1000) and their members
// (n * 1000 + m), row geometry, where items go in the tree, the glyph, selection and scrolling,
// header rows, and a paint that queues no further paint.

#include "client/room/lists/CIconListView.h"
#include "platform/base/StrCase.h"
#include "tests/client/room/StripsTestSupport.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace strips;

constexpr int kGlyphBitmap = 700; // 32 x 16: closed half red, open half green
constexpr win::COLORREF kClosedGlyph = win::RGB(220, 0, 0), kOpenGlyph = win::RGB(0, 170, 0);

// An owner whose tree lies in its keys: 5000 is a group and 5003 a member of it. The list asks it
// for parents, order, flags and drawing, and tells it of events, which go to the log in the order
// they come.
class PeopleTree : public CIconListView
{
public:
    // The text behind each key. It must be set before the item is added, since placing an item
    // among its siblings compares names.
    std::map<uintptr_t, std::string> names;
    // Flags for items that need other than the default. OnItemAdded reads them once, so an entry
    // made after the item is added has no effect.
    std::map<uintptr_t, int> flags;
    // Whether DrawRow hands back an empty text rectangle. The list inverts the selected row in
    // what the owner leaves of it.
    bool emptiesRect = true;
    bool keysAlone = false;
    // What OnSelectionChanged answers; 0 refuses the new selection.
    int allowSelection = 1;
    std::vector<std::string> log;

    int IsParentKey(uintptr_t key, uintptr_t candidate) override
    {
        // Integer division drops the member's part: 5003 / 1000 * 1000 = 5000. A group's key
        // divides evenly and so has no parent.
        return key % 1000 != 0 && candidate == key / 1000 * 1000;
    }
    int CompareKeys(uintptr_t a, uintptr_t b, int mode) override
    {
        // Mode 0 asks whether two keys mean the same item, so "Ann" and "ann" under different keys
        // stay apart. The other modes ask for the order of the names.
        if (mode == 0)
            return a == b ? 0 : 1;
        return win::CompareNoCase(names[a], names[b]);
    }
    bool KeysNameItemsAlone() const override { return keysAlone; }
    // With parentByKey the parent is looked up by its key, as IsParentKey tells it.
    std::optional<uintptr_t> ParentKeyOf(uintptr_t key) override
    {
        // No value means the owner cannot name the parent, and it has to be found by asking
        // IsParentKey.
        if (!parentByKey)
            return std::nullopt;
        // 0 is the root's key, so a group is put at the top level.
        return key % 1000 != 0 ? key / 1000 * 1000 : 0;
    }
    bool parentByKey = false;
    // With hints: the first two folded letters, so that many siblings share one.
    uint64_t SortHint(uintptr_t key) override
    {
        // Equal hints for all leave the order to CompareKeys alone.
        if (!hinted)
            return 0;
        const std::string& name = names[key];
        uint64_t hint = 0;
        // The first letter takes the higher byte: "Bob" gives 98 * 256 + 111 = 25199. A missing
        // letter counts as 0, so "a" comes before "ab". The folding must agree with the name
        // comparison: '_' (95) lies between 'B' (66) and 'b' (98), so unfolded letters would give
        // another order.
        for (size_t i = 0; i < 2; ++i)
            hint = hint << 8 | (i < name.size() ? uint8_t(win::ToLowerAscii(name[i])) : 0u);
        return hint;
    }
    bool hinted = false;
    void OnItemAdded(CIconListItem* item) override
    {
        // Looked up with find, so a key without an entry gets the default: a glyph for a group,
        // nothing for a member.
        auto it = flags.find(item->key);
        item->SetFlags(it != flags.end() ? it->second : (item->key % 1000 == 0 ? CIconListItem::kGlyph : 0));
    }
    void OnItemRemoved(uintptr_t key) override { log.push_back("removed " + std::to_string(key)); }
    void DrawRow(win::HDC dc, win::RECT& text, CIconListItem* item) override
    {
        const std::string& name = names[item->key];
        win::DrawText(dc, name.c_str(), int(name.size()), &text, win::DT_LEFT | win::DT_SINGLELINE | win::DT_NOPREFIX);
        // Left equal to right is an empty rectangle, which leaves the list nothing to invert.
        if (emptiesRect)
            text.left = text.right;
    }
    int OnSelectionChanged(int row) override
    {
        // Logged before the answer is given, so a refused selection is in the log too.
        log.push_back("selection " + std::to_string(row));
        return allowSelection;
    }
    void OnExpand(CIconListItem* item) override { log.push_back("expand " + std::to_string(item->key)); }
    void OnCollapse(CIconListItem* item) override { log.push_back("collapse " + std::to_string(item->key)); }
    void OnClick(CIconListItem* item, int, int) override { log.push_back("click " + std::to_string(item->key)); }
    void OnDoubleClick(CIconListItem* item, int, int) override { log.push_back("double " + std::to_string(item->key)); }
    void OnRightClick(CIconListItem* item, int, int) override { log.push_back("right " + std::to_string(item->key)); }

    CIconListItem* Add(uintptr_t key, const std::string& name, bool rebuild = true)
    {
        // The name goes in first because AddItem already compares it with its siblings.
        names[key] = name;
        return AddItem(key, rebuild);
    }
    std::vector<uintptr_t> RowKeys() const
    {
        std::vector<uintptr_t> keys;
        for (const CIconListItem* item : GetRows())
            keys.push_back(item->key);
        return keys;
    }
};

class IconListTest : public StripsTest
{
protected:
    // A tree whose list has a client area of 200 x (2 margins + 10 rows) at (10, 10) of the frame.
    void WithTree(const std::function<void(StripOwnerFrame&, PeopleTree&)>& body)
    {
        // A picture of two 16 x 16 halves, closed on the left and open on the right. The number in
        // this line must be the same as kGlyphBitmap.
        const std::string glyph =
            "bitmap 700 \"" + folder.write("glyph.bmp", StripBmp(32, 16, [](int x, int) {
                return x < 16 ? kClosedGlyph : kOpenGlyph;
            })) + "\"\n";
        InFrame(
            [&](StripOwnerFrame& frame) {
                PeopleTree tree;
                ASSERT_EQ(tree.Create(&frame, 0, FALSE, 0), 1);
                tree.list.SetGlyphBitmap(kGlyphBitmap);
                win::CRect window, client;
                tree.list.GetWindowRect(&window);
                tree.list.GetClientRect(&client);
                const int wantHeight = 2 * tree.list.GetMargin() + 10 * tree.list.GetRowHeight();
                // MoveWindow sets the outer size, so what the borders take (window less client) is
                // added. The client area is then 2 * 6 + 10 * 18 = 192 high, the ten whole rows
                // that the scrolling test counts on.
                tree.list.MoveWindow(10, 10, 200 + window.Width() - client.Width(),
                                     wantHeight + window.Height() - client.Height());
                body(frame, tree);
                // The items go while the PeopleTree that answers their callbacks is still alive.
                tree.Clear(FALSE);
            },
            glyph);
    }

    // A client point in the middle of the row shown k-th from the top, past the glyph column.
    static win::CPoint RowPoint(const PeopleTree& tree, int k)
    {
        const CIconListWnd& list = tree.list;
        // The middle of row 1 is 6 + 18 + 9 = 33 pixels down. As k counts shown rows, it is the
        // row's index only when the list is not scrolled.
        return win::CPoint(list.GetGlyphRight() + 30,
                           list.GetMargin() + k * list.GetRowHeight() + list.GetRowHeight() / 2);
    }

    // Holds the glyph file for as long as the fixture lives, which covers the whole run of the
    // frame.
    win::test::TempFolder folder{"zxiconlist"};
};

TEST_F(IconListTest, RowsAreEighteenPixelsWithAMarginOfSix)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        EXPECT_EQ(tree.list.GetRowHeight(), 18);
        EXPECT_EQ(tree.list.GetMargin(), 6);
        EXPECT_EQ(tree.list.GetVisibleRows(), 10);
        // The margin and one half of the 32 pixel bitmap.
        EXPECT_EQ(tree.list.GetGlyphRight(), 6 + 16);
    });
}

TEST_F(IconListTest, ItemsFindTheirParentAndEqualSiblingsPutTheNewerFirst)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        // Its group 5000 does not exist yet, so it goes under the root. The group added next does
        // not take it over, and it stays at level 1.
        CIconListItem* orphan = tree.Add(5003, "Orphan");
        EXPECT_EQ(orphan->parent, tree.GetRoot());
        EXPECT_EQ(orphan->level, 1);
        CIconListItem* group = tree.Add(5000, "Friends");
        CIconListItem* first = tree.Add(5001, "Ann");
        CIconListItem* second = tree.Add(5002, "ann");
        tree.Add(5004, "Bob");
        EXPECT_EQ(first->parent, group);
        EXPECT_EQ(first->level, 2);
        // "Ann" and "ann" are equal without case, so the later 5002 stands before 5001; "Friends"
        // comes before "Orphan" at the top level.
        EXPECT_EQ(tree.RowKeys(), (std::vector<uintptr_t>{5000, 5002, 5001, 5004, 5003}))
            << "the newer of two equal names first; the orphan stays at the top level";
        EXPECT_EQ(tree.FindItem(5004)->parent, group);
        EXPECT_EQ(tree.GetItemData(1), 5002u);
        for (int outside : {-1, 5, 99})
            EXPECT_EQ(tree.GetItemData(outside), 0u) << outside;
        EXPECT_EQ(second->selected, 0);
    });
}

// Siblings placed by their hints stand where halving over the keys puts them, also among equal
// hints; once names have changed under their hints (an owner's text that changed), a new item
// stands where its neighbours' keys agree or where the keys alone put it, and removing still
// finds every item.
TEST_F(IconListTest, HintedSiblingsStandWhereTheKeysPutThem)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        tree.hinted = true;
        CIconListItem* group = tree.Add(1000, "Group");
        // A fixed seed gives the same steps on every run, so a step number in a failure can be
        // found again.
        std::mt19937 random(11);
        // Short names from few letters, in both cases, so that equal names and equal hints come up
        // often.
        const auto randomName = [&] {
            std::string name;
            for (size_t n = 1 + random() % 4; n > 0; --n)
                name.push_back("abcAB_"[random() % 6]);
            return name;
        };
        // Only a greater name goes after a sibling. An equal one does not, which puts the newer of
        // two equal names first.
        const auto goesAfter = [&](uintptr_t key, uintptr_t sibling) { return tree.CompareKeys(key, sibling, 1) >= 1; };
        std::vector<uintptr_t> plain; // the same siblings placed by their keys alone
        uintptr_t next = 1001;
        for (int step = 0; step < 600; ++step) {
            const bool stale = step >= 300;
            if (step == 300)
                for (int i = 0; i < 40; ++i) // names change under their hints
                    tree.names[plain[random() % plain.size()]] = randomName();
            if (!plain.empty() && random() % 3 == 0) {
                const uintptr_t gone = plain[random() % plain.size()];
                // Removing must also work when the name no longer fits the place where the item
                // stands.
                tree.RemoveByKey(gone, FALSE);
                std::erase(plain, gone);
                ASSERT_EQ(tree.FindItem(gone), nullptr) << step;
            } else {
                const uintptr_t key = next++;
                tree.names[key] = randomName();
                tree.AddItem(key, FALSE);
                std::vector<uintptr_t> others = plain;
                // The place the names alone give: the first sibling the new key does not go after.
                const size_t byKeys = size_t(std::partition_point(others.begin(), others.end(),
                                                                  [&](uintptr_t c) { return goesAfter(key, c); }) -
                                             others.begin());
                std::vector<uintptr_t> now;
                for (const CIconListItem* c : group->children)
                    now.push_back(c->key);
                const size_t at = size_t(std::find(now.begin(), now.end(), key) - now.begin());
                ASSERT_LT(at, now.size()) << step;
                // The new item goes after the one on its left and not after the one on its right;
                // at either end the missing neighbour counts as agreeing.
                const bool neighboursAgree = (at == 0 || goesAfter(key, now[at - 1])) &&
                                             (at + 1 == now.size() || !goesAfter(key, now[at + 1]));
                // While the hints are true the place must be exact. Once names have changed the
                // siblings are no longer in order, and two searches may end at different places,
                // so fitting between its neighbours is enough.
                if (!stale)
                    ASSERT_EQ(at, byKeys) << "step " << step << " name " << tree.names[key];
                else
                    ASSERT_TRUE(neighboursAgree || at == byKeys) << "step " << step << " name " << tree.names[key];
                // The tree's order becomes the reference, so that an allowed difference in one
                // step does not fail the next ones.
                plain = now;
            }
            ASSERT_EQ(group->children.size(), plain.size()) << step;
            // The hints are kept in a list beside the children. Both must have the same length and
            // order, and each hint must be the one stored in the item, not one worked out again
            // from a changed name.
            ASSERT_EQ(group->childHints.size(), plain.size()) << step;
            for (size_t i = 0; i < plain.size(); ++i)
                ASSERT_EQ(group->childHints[i], tree.FindItem(plain[i])->sortHint) << step;
        }
    });
}

// Rows put in one added item at a time are the rows a rebuild makes, also after items added
// without rows and after removals, and the selected row stays on its item; a list whose keys name
// their items alone finds them by key, and no longer once they are removed.
TEST_F(IconListTest, ItemsAddedOneByOneTakeTheRowsARebuildGivesThemAndTheSelectionStays)
{
    for (const bool keysAlone : {false, true}) {
        SCOPED_TRACE(keysAlone ? "keys name items alone" : "keys compared");
        WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
            tree.keysAlone = keysAlone;
            // Always open, so that the members have rows as soon as they are added.
            tree.flags[1000] = tree.flags[2000] = CIconListItem::kGlyph | CIconListItem::kAlwaysOpen;
            tree.Add(2000, "Work");
            tree.Add(1000, "Friends");
            tree.Add(1005, "Eve");
            // The rows are now Friends, Eve, Work.
            tree.list.Select(1); // Eve
            const struct
            {
                uintptr_t key;
                const char* name;
                bool rebuild;
            } adds[] = {{1001, "Ann", true},  {2001, "Dan", true},  {1009, "Zed", true}, {2002, "Bea", false},
                        {1003, "Cid", false}, {1004, "Dee", true}, {2003, "Amy", true}, {3000, "Solo", true}};
            for (const auto& a : adds) {
                SCOPED_TRACE(a.name);
                tree.Add(a.key, a.name, a.rebuild);
                if (!a.rebuild)
                    continue;
                const std::vector<uintptr_t> rows = tree.RowKeys();
                // Ann goes in above Eve and moves her from row 1 to row 2, so the selected index
                // has to move with the item.
                ASSERT_EQ(tree.list.GetRowItem(tree.list.selected), tree.FindItem(1005)) << "Eve stays selected";
                // The rows were copied before this, so the comparison is between those put in one
                // at a time and those made anew.
                tree.Rebuild();
                EXPECT_EQ(tree.RowKeys(), rows);
            }
            EXPECT_EQ(tree.RowKeys(), (std::vector<uintptr_t>{1000, 1001, 1003, 1004, 1005, 1009, 3000, 2000, 2003,
                                                              2002, 2001}));
            // Taking out the group takes out its members too, while Work's members stay.
            tree.RemoveByKey(1000, TRUE);
            EXPECT_EQ(tree.FindItem(1004), nullptr) << "gone with its group";
            EXPECT_NE(tree.FindItem(2002), nullptr);
        });
    }
}

// Two groups of hundreds of members and, below all their rows, a table whose members come, go,
// change their names and go all at once, while the groups above change too: after every change
// whose rows are made, the rows, each item's parent and where each row's block says it stands
// agree with a plain model: every group in name order, each followed by its members in name order.
TEST_F(IconListTest, RowsPutInFarDownTheListStandWhereAPlainModelPutsThem)
{
    for (const bool parentByKey : {true, false}) {
        SCOPED_TRACE(parentByKey ? "parents looked up by key" : "parents asked in order");
        WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
            tree.keysAlone = true;
            tree.hinted = true;
            tree.parentByKey = parentByKey;
            std::mt19937 random(23);
            const auto randomName = [&](uintptr_t key) {
                std::string name;
                for (int i = 0; i < 3; ++i)
                    name.push_back("aBcDe"[random() % 5]);
                // The key at the end makes each name unique. Equal names would bring in the
                // newer-first rule, which upper_bound in the model does not follow.
                return name + "#" + std::to_string(key); // no two alike
            };
            const uintptr_t table = 9000;
            std::map<uintptr_t, std::vector<uintptr_t>> model; // group -> its members in name order
            const auto byName = [&](uintptr_t a, uintptr_t b) {
                return win::CompareNoCase(tree.names[a], tree.names[b]) < 0;
            };
            const auto put = [&](uintptr_t key, bool rebuild) {
                // The name is set before the tree and the model place the key, as both sort by it.
                tree.names[key] = randomName(key);
                tree.AddItem(key, rebuild ? TRUE : FALSE);
                auto& members = model[key / 1000 * 1000];
                members.insert(std::upper_bound(members.begin(), members.end(), key, byName), key);
            };
            const auto take = [&](uintptr_t key, bool rebuild) {
                // Taken out while the old name still stands; a changed name is given only by the
                // put that follows.
                tree.RemoveByKey(key, rebuild ? TRUE : FALSE);
                std::erase(model[key / 1000 * 1000], key);
            };
            for (const auto& [group, name] : {std::pair<uintptr_t, const char*>{1000, "Alpha"}, {2000, "Beta"},
                                              {table, "Table"}}) {
                tree.flags[group] = CIconListItem::kGlyph | CIconListItem::kAlwaysOpen;
                tree.Add(group, name);
                // Makes an empty member list, so that a group without members is in the model too.
                model[group];
            }
            const auto expectModel = [&](int step) {
                std::vector<uintptr_t> expected;
                // The groups' names, Alpha, Beta and Table, sort in this same order.
                for (uintptr_t group : {uintptr_t(1000), uintptr_t(2000), table}) {
                    expected.push_back(group);
                    expected.insert(expected.end(), model[group].begin(), model[group].end());
                }
                ASSERT_EQ(tree.RowKeys(), expected) << "step " << step;
                // Where each row's block says it stands: the table's rows and, above them, enough to
                // meet every block (a block holds hundreds).
                const IconListRows& rows = tree.GetRows();
                for (size_t row = 0; row < rows.size(); ++row) {
                    const CIconListItem* item = rows[row];
                    if (row % 31 == 0 || item->key >= table) {
                        // The item carries the block its row was last said to stand in. If a split
                        // or an emptied block left that out of date, the row would not be found at
                        // its index.
                        ASSERT_EQ(rows.IndexOf(item, item->rowBlock), row) << "step " << step << " key " << item->key;
                    }
                    // A group's parent is the root, whose key is 0.
                    ASSERT_EQ(item->parent->key, item->key % 1000 != 0 ? item->key / 1000 * 1000 : 0u)
                        << "step " << step << " key " << item->key;
                }
            };
            // One by one, each where its name sorts: blocks of rows split all along the list.
            for (uintptr_t m = 1; m < 700; ++m) {
                // 699 members in each group, which with the three group rows makes 1401 rows, the
                // table standing last.
                put(1000 + m, true);
                put(2000 + m, true);
            }
            expectModel(-1);
            // Whether the rows match the tree. Adding without a rebuild leaves them behind, and
            // they are not compared again until a later change makes them.
            bool rowsMade = true;
            // An ASSERT inside expectModel leaves only that lambda, so the loop has to look for
            // the failure itself.
            for (int step = 0; step < 400 && !HasFatalFailure(); ++step) {
                const int op = int(random() % 20);
                const bool rebuild = random() % 5 != 0;
                auto& players = model[table];
                const uintptr_t seat = table + 1 + random() % 998;
                const bool seated = std::find(players.begin(), players.end(), seat) != players.end();
                // When the seat is already taken, this falls through to the next branch and a
                // random member is removed instead.
                if (op < 8 && !seated) {
                    put(seat, rebuild);
                    rowsMade = rebuild;
                } else if (op < 11 && !players.empty()) {
                    take(players[random() % players.size()], rebuild);
                    // A removal drops its rows even without a rebuild, so rows that were right
                    // stay right. It does not bring in items added without rows, so false becomes
                    // true only with a rebuild.
                    rowsMade |= rebuild;
                } else if (op < 14 && !players.empty()) {
                    // A changed name: the row goes and comes back where the new name sorts.
                    const uintptr_t player = players[random() % players.size()];
                    take(player, false);
                    put(player, true);
                    rowsMade = true;
                } else if (op < 16) {
                    // Rows above the table's come and go.
                    const uintptr_t above = 1000 * (1 + random() % 2) + 700 + random() % 299;
                    // The keys run from 1700 to 1998 or from 2700 to 2998, clear of the 699
                    // members put in at the start, which therefore stay.
                    if (tree.FindItem(above))
                        take(above, true);
                    else
                        put(above, true);
                    rowsMade = true;
                } else if (op == 16) {
                    tree.ClearChildren(tree.FindItem(table), rebuild ? TRUE : FALSE); // closed and opened again
                    players.clear();
                    rowsMade |= rebuild;
                }
                if (rowsMade)
                    expectModel(step);
            }
        });
    }
}

TEST_F(IconListTest, GlyphOpensAndClosesUnlessAlwaysOpen)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        tree.flags[1000] = CIconListItem::kGlyph | CIconListItem::kAlwaysOpen;
        CIconListItem* fixed = tree.Add(1000, "Alpha");
        CIconListItem* plain = tree.Add(2000, "Beta");
        // An item that is always open is open from the moment it is added, without a click.
        EXPECT_EQ(fixed->open, 1);
        tree.log.clear();
        // 6 + 4 = 10, inside the glyph, which reaches from 6 to 22.
        const int glyphX = tree.list.GetMargin() + 4;
        const win::CPoint row0 = RowPoint(tree, 0), row1 = RowPoint(tree, 1);
        ClickOn(tree.list, glyphX, row0.y);
        PastDoubleClick();
        EXPECT_EQ(fixed->open, 1);
        EXPECT_EQ(tree.list.GetSelectedIndex(), -1);
        EXPECT_TRUE(tree.log.empty());

        ClickOn(tree.list, glyphX, row1.y);
        PastDoubleClick();
        ClickOn(tree.list, glyphX, row1.y);
        PastDoubleClick();
        // Two clicks on the glyph open and close the group. The log has no click or selection
        // entry, so a glyph click does nothing else.
        EXPECT_EQ(tree.log, (std::vector<std::string>{"expand 2000", "collapse 2000"}));
        EXPECT_EQ(plain->open, 0);
        EXPECT_EQ(tree.list.GetSelectedIndex(), -1);
    });
}

TEST_F(IconListTest, SelectingJustBelowTheVisibleRowsScrollsByOne)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        // Added without rows and built once afterwards. The padded numbers make name order the
        // same as number order, so group n is row n - 1.
        for (int i = 1; i <= 30; ++i)
            tree.Add(uintptr_t(i) * 1000, "group " + std::string(i < 10 ? "0" : "") + std::to_string(i), false);
        tree.Rebuild();
        // The position to scroll to travels in the high word. With 5 on top the visible rows are 5
        // to 14, so 15 is the first one below them.
        tree.list.SendMessage(win::WM_VSCROLL, win::MAKEWPARAM(win::SB_THUMBTRACK, 5), 0);
        ASSERT_EQ(tree.list.GetTopRow(), 5);
        ASSERT_EQ(tree.list.GetVisibleRows(), 10);
        // The answer is the selection before the call, -1 for none. The list moves by one row,
        // just enough to show row 15 at the bottom.
        EXPECT_EQ(tree.list.Select(15), -1);
        EXPECT_EQ(tree.list.GetTopRow(), 6);
        EXPECT_EQ(tree.list.GetScrollPos(win::SB_VERT), 6);
        EXPECT_EQ(tree.list.Select(10), 15) << "a visible row does not scroll";
        EXPECT_EQ(tree.list.GetTopRow(), 6);

        // A refused selection changes nothing.
        tree.allowSelection = 0;
        // The owner refuses, and the answer is the selection that stays.
        EXPECT_EQ(tree.list.Select(12), 10);
        EXPECT_EQ(tree.list.GetSelectedIndex(), 10);
    });
}

TEST_F(IconListTest, RemovingTheSelectedItemLeavesNoSelection)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        tree.Add(1000, "Friends");
        tree.Add(1001, "Ann");
        tree.Add(1002, "Bob");
        tree.list.Select(1);
        tree.log.clear();
        tree.RemoveByKey(1000, TRUE);
        // The members go from the last to the first, then the group, and only after that is the
        // owner told that nothing is selected.
        EXPECT_EQ(tree.log, (std::vector<std::string>{"removed 1002", "removed 1001", "removed 1000", "selection -1"}));
        EXPECT_EQ(tree.list.GetSelectedIndex(), -1);
        EXPECT_TRUE(tree.GetRows().empty());

        // Without a rebuild the rows drop the removed items at once.
        tree.Add(2000, "Guests");
        tree.Add(2001, "Cleo");
        tree.list.Select(1);
        tree.RemoveItem(tree.FindItem(2001), FALSE);
        EXPECT_EQ(tree.RowKeys(), (std::vector<uintptr_t>{2000}));
        EXPECT_EQ(tree.list.GetSelectedIndex(), -1);
        // Painting walks the rows, so it would meet the removed item if one of them still pointed
        // to it.
        tree.list.Invalidate();
        tree.list.UpdateWindow();
    });
}

TEST_F(IconListTest, HeaderRowsStayInert)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        // A header with a glyph, to show that even the glyph of a header does not answer.
        tree.flags[1000] = CIconListItem::kHeader | CIconListItem::kGlyph;
        tree.Add(1000, "A header");
        tree.Add(2000, "Group");
        tree.log.clear();
        EXPECT_EQ(tree.list.Select(0), -1);
        const win::CPoint header = RowPoint(tree, 0);
        // Once on the glyph and once on the text.
        for (int x : {tree.list.GetMargin() + 4, header.x}) {
            ClickOn(tree.list, x, header.y);
            PastDoubleClick();
        }
        win::present::HeadlessPresenter::DoubleClick(ScreenPoint(tree.list, header.x, header.y));
        win::present::HeadlessPresenter::Click(ScreenPoint(tree.list, header.x, header.y), win::wm::MouseButton::Right);
        win::test::PumpPending();
        EXPECT_EQ(tree.list.GetSelectedIndex(), -1);
        EXPECT_EQ(tree.FindItem(1000)->open, 0);
        // The text after the check is evaluated only when the check fails, so front() is not
        // called on an empty log.
        EXPECT_TRUE(tree.log.empty()) << tree.log.front();

        // The group below answers.
        const win::CPoint group = RowPoint(tree, 1);
        ClickOn(tree.list, group.x, group.y);
        EXPECT_EQ(tree.list.GetSelectedIndex(), 1);
        // The selection is reported before the click that caused it.
        EXPECT_EQ(tree.log, (std::vector<std::string>{"selection 1", "click 2000"}));
    });
}

TEST_F(IconListTest, PaintingTheSelectedRowQueuesNoFurtherPaint)
{
    for (bool emptiesRect : {true, false}) {
        WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
            tree.emptiesRect = emptiesRect;
            for (int i = 1; i <= 12; ++i)
                tree.Add(uintptr_t(i) * 1000, "group " + std::to_string(i), false);
            tree.Rebuild();
            tree.list.Select(3);
            // Empties the queue, so that what is counted below can only come from the paint that
            // follows.
            win::test::PumpPending();
            tree.list.Invalidate();
            tree.list.UpdateWindow();
            // A paint that invalidates its own window would cause the next one and go on without
            // end. Neither an update area nor a queued message may be left.
            EXPECT_FALSE(win::GetUpdateRect(tree.list.m_hWnd, nullptr, FALSE)) << emptiesRect;
            EXPECT_EQ(win::test::PumpPending(), 0) << emptiesRect;
            // The selected row is inverted where the owner left its rectangle.
            const win::CPoint row3 = RowPoint(tree, 3);
            if (!emptiesRect) {
                // 100 pixels further right lies past the short name, on the row's background,
                // which would be white if the row were not inverted. With an emptied rectangle
                // there is nothing to invert, so that case is left out.
                EXPECT_NE(ScreenPixel(tree.list, row3.x + 100, row3.y), win::RGB(255, 255, 255));
            }
        });
    }
}

TEST_F(IconListTest, ListAsTheScreenShowsIt)
{
    WithTree([&](StripOwnerFrame&, PeopleTree& tree) {
        tree.emptiesRect = false;
        tree.flags[3000] = CIconListItem::kHeader;
        tree.flags[4000] = CIconListItem::kGlyph | CIconListItem::kGreyed;
        tree.Add(1000, "Friends");
        tree.Add(1001, "Ann");
        tree.Add(1002, "Bob");
        tree.Add(2000, "Guests");
        tree.Add(3000, "Staff");
        tree.Add(4000, "Away");
        // Set directly on the item, so the rows take it in only with the Rebuild below.
        tree.FindItem(1000)->open = 1;
        tree.Rebuild();
        // In name order the rows are Away, Friends, Ann, Bob, Guests, Staff, so this selects Ann.
        tree.list.Select(2);
        tree.list.Refresh();
        EXPECT_TRUE(MatchesReference(ScreenRectOf(tree.list), "icon-list"));
    });
}

} // namespace
