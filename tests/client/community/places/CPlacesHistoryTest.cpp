// The favourite places: read from their file when made (sorted by address, case aside), written
// back whole when ended; the file's folder missing sends them to the default file; a failed
// replacement leaves the old file; adding keeps the order by binary search, refuses an exact
// duplicate (case aside) with one box and keeps a second title for one address; the server's
// counts reach every entry of an address; the popup's items are rebuilt from the entries.

#include "client/community/places/CPlacesHistory.h"

#include "client/room/chatwnd/IPlaceMenuItem.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/StrCase.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/places/PlaceDescriptions.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs a favourites store against real files in a temporary folder and checks the entries in
// memory, the bytes on disk and the calls to its sinks. A typical test writes the setting's file,
// makes a history from it, changes the entries, lets the history end and then reads the file back.
// The end of the history is what writes the file, so tests that read the result keep the history
// in an inner block. The setting string and the two recording vectors belong to the fixture and
// are shared with the history under test, which therefore has to end before the fixture does.
class CPlacesHistoryTest : public win::test::WmTest
{
protected:
    // The sinks capture the fixture and record instead of opening a box, so a test can compare the
    // exact sequence of calls. The history gets the fixture's own setting string, and
    // WhereTheFileCanBeAndWhatIsWritten expects to find the path in use there afterwards.
    std::unique_ptr<CPlacesHistory> Make()
    {
        PlacesHistorySinks sinks;
        sinks.onSelected = [this](const std::string& address) { selected.push_back(address); };
        sinks.onDuplicate = [this](const std::string& title, const std::string& address) {
            duplicates.push_back(title + "|" + address);
        };
        return std::make_unique<CPlacesHistory>(setting, folder.path("default.txt"), std::move(sinks));
    }

    // Joins title and address with a bar so that one comparison covers content and order together.
    static std::vector<std::string> Flat(const CPlacesHistory& history)
    {
        std::vector<std::string> flat;
        for (const auto& entry : history.Entries())
            flat.push_back(entry->title + "|" + entry->address);
        return flat;
    }

    // Members are initialised in the order they are declared, and the setting's path comes from
    // the folder, so the folder has to stay first.
    win::test::TempFolder folder{"zxplaces"};
    std::string setting = folder.path("rarozed.txt");
    std::vector<std::string> selected;
    std::vector<std::string> duplicates;
};

TEST_F(CPlacesHistoryTest, LoadsSortedByAddressAndWritesTheSameOrderBack)
{
    folder.write("rarozed.txt", "Sea\thttp://C.example/\r\n  Chat Lounge\troom/lounge\r\nno tab here\r\n"
                                "\thttp://a.example/\nBee\thttp://b.example/");
    {
        auto history = Make();
        EXPECT_EQ(Flat(*history), (std::vector<std::string>{"http://a.example/|http://a.example/",
                                                            "Bee|http://b.example/", "Sea|http://C.example/",
                                                            "Chat Lounge|room/lounge"}));
        const CPlaceEntry& lounge = *history->Entries().back();
        // The file holds only title and address, so a loaded entry starts with nobody in it and a
        // capacity of 1 until the server's counts arrive.
        EXPECT_EQ(lounge.memberCount, 0u);
        EXPECT_EQ(lounge.audienceCount, 0u);
        EXPECT_EQ(lounge.capacity, 1u);
    }
    EXPECT_EQ(win::test::ReadWholeFile(setting), "http://a.example/\thttp://a.example/\r\nBee\thttp://b.example/\r\n"
                                                 "Sea\thttp://C.example/\r\nChat Lounge\troom/lounge\r\n");
}

TEST_F(CPlacesHistoryTest, SavingWithoutFavouritesLeavesAnEmptyFile)
{
    folder.write("rarozed.txt", "A\ta/1\r\nB\tb/2\r\n");
    {
        auto history = Make();
        // The front entry is fetched anew on each turn, because Remove takes it out of the list
        // and the earlier pointer must not be used again. Remove(nullptr) on the list that is now
        // empty must do nothing.
        while (!history->Entries().empty())
            history->Remove(history->Entries().front().get());
        history->Remove(nullptr);
    }
    // Existence is asked separately, to tell an emptied file from a deleted one.
    EXPECT_TRUE(std::filesystem::exists(setting));
    EXPECT_EQ(win::test::ReadWholeFile(setting), "");
}

TEST_F(CPlacesHistoryTest, AFailedReplacementLeavesTheOldFileWhole)
{
    const std::string old = "A\ta/1\r\n";
    folder.write("rarozed.txt", old);
    auto history = Make();
    ASSERT_NE(history->Add("B", "b/2"), nullptr);
    // The hook makes the replacement fail for every path while it is set. It is taken off before
    // the history ends, since the history writes once more at its end and other tests replace
    // files too.
    win::files::SetReplaceFailureHook([](const std::string&) { return true; });
    EXPECT_FALSE(history->Save());
    win::files::SetReplaceFailureHook(nullptr);
    EXPECT_EQ(win::test::ReadWholeFile(setting), old);
    // The one file left in the folder is the setting's file, so a leftover from the failed write
    // would make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST_F(CPlacesHistoryTest, WhereTheFileCanBeAndWhatIsWritten)
{
    struct Case
    {
        const char* what;
        std::string setting;
        std::string expectedPath;
        bool written;
    };
    const Case cases[] = {
        {"missing file in a folder that exists", folder.path("rarozed.txt"), folder.path("rarozed.txt"), true},
        {"missing folder: the default file", folder.path("gone/rarozed.txt"), folder.path("default.txt"), true},
        {"no setting: the default file", "", folder.path("default.txt"), true},
        // A path that cannot be read (here a folder) is never overwritten.
        {"unreadable", folder.makeFolder("afolder"), folder.path("afolder"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the removal a case would load what an earlier one wrote. The third case, for
        // example, would find Lobby in the default file left by the second, and its Add would be
        // refused as a duplicate.
        std::filesystem::remove(folder.path("rarozed.txt"));
        std::filesystem::remove(folder.path("default.txt"));
        // The path is chosen when the history is made, so the setting has to be in place before
        // Make.
        setting = c.setting;
        {
            auto history = Make();
            EXPECT_EQ(history->Path(), c.expectedPath);
            EXPECT_EQ(setting, c.expectedPath) << "the setting names the file used";
            history->Add("Lobby", "http://place.example/lobby");
        }
        // Asks for a regular file and not for mere existence, because in the unreadable case the
        // path does exist, as a folder.
        EXPECT_EQ(std::filesystem::is_regular_file(c.expectedPath), c.written);
        if (c.written) {
            EXPECT_EQ(win::test::ReadWholeFile(c.expectedPath), "Lobby\thttp://place.example/lobby\r\n");
        }
    }
}

TEST_F(CPlacesHistoryTest, AddingKeepsTheAddressOrderForRandomAddresses)
{
    auto history = Make();
    // A fixed seed gives the same addresses on each run, so a failure can be repeated. One to four
    // letters out of three make 3 + 9 + 27 + 81 = 120 possible addresses, so 500 additions are
    // bound to repeat many. The capital B makes an order by bytes differ from the order wanted.
    std::mt19937 random(53);
    std::vector<std::string> reference;
    for (int i = 0; i < 500; ++i) {
        std::string address;
        for (int n = int(random() % 4) + 1; n > 0; --n)
            address += "aBc"[random() % 3];
        // Equal addresses (case aside) stand side by side; titles keep each one new.
        ASSERT_NE(history->Add("t" + std::to_string(i), address), nullptr);
        reference.push_back(address);
    }
    // The reference is sorted by address alone, so the loop below compares addresses and says
    // nothing about the order of titles within one address.
    std::stable_sort(reference.begin(), reference.end(), win::LessNoCase());
    ASSERT_EQ(history->Entries().size(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i)
        EXPECT_TRUE(win::EqualsNoCase(history->Entries()[i]->address, reference[i])) << i;
    for (const std::string& address : reference) {
        int insertAt = -1;
        // FindAddress must give the first entry of a run of equal addresses, so the entry before
        // the one found, if there is one, must have another address.
        const int found = history->FindAddress(address, &insertAt);
        ASSERT_GE(found, 0);
        EXPECT_TRUE(found == 0 || !win::EqualsNoCase(history->Entries()[size_t(found) - 1]->address, address))
            << "the first of its address";
    }
    // No generated address contains a z, so the search runs past the last entry and must report
    // -1.
    EXPECT_EQ(history->FindAddress("zzz"), -1);
}

TEST_F(CPlacesHistoryTest, OneAddressTakesTwoTitlesButNotTheSameTitleTwice)
{
    auto history = Make();
    ASSERT_NE(history->Add("Lounge", "room/lounge"), nullptr);
    // The address equals the first one, case aside, but the title differs, so this is a second
    // entry. The next Add matches an entry in both title and address and is refused with a box;
    // the one after it has no address and is refused silently.
    ASSERT_NE(history->Add("Other Lounge", "ROOM/lounge"), nullptr);
    EXPECT_EQ(history->Add("LOUNGE", "room/Lounge"), nullptr);
    EXPECT_EQ(history->Add("x", ""), nullptr);
    EXPECT_EQ(duplicates, std::vector<std::string>{"LOUNGE|room/Lounge"}) << "one box, for the duplicate only";
    EXPECT_EQ(history->Entries().size(), 2u);

    win::HMENU menu = win::CreatePopupMenu();
    win::AppendMenu(menu, win::MF_STRING, 32855, "Add to Favorites");
    // One stale item stands between the two text items and one at the end, so FillMenu has to find
    // old items by their command and not by position. The text items must survive, with the
    // entries following them in list order.
    win::AppendMenu(menu, win::MF_OWNERDRAW, IPlaceMenuItem::kCommand, nullptr); // a stale item
    win::AppendMenu(menu, win::MF_STRING, 32856, "Organize Favorites...");
    win::AppendMenu(menu, win::MF_OWNERDRAW, IPlaceMenuItem::kCommand, nullptr);
    history->FillMenu(menu);
    std::vector<std::pair<win::UINT, win::ULONG_PTR>> items;
    for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
        win::MENUITEMINFO info;
        info.fMask = win::MIIM_ID | win::MIIM_DATA;
        // TRUE asks by position. The favourites share one command id, so asking by id could not
        // tell them apart.
        win::GetMenuItemInfo(menu, win::UINT(i), TRUE, &info);
        items.emplace_back(info.wID, info.dwItemData);
    }
    win::DestroyMenu(menu);
    // The menu holds the address of the IPlaceMenuItem part, which can differ from that of the
    // whole entry, so the cast to that base must come before the cast to a number.
    const auto item = [&](size_t i) {
        return win::ULONG_PTR(static_cast<IPlaceMenuItem*>(history->Entries()[i].get()));
    };
    EXPECT_EQ(items, (std::vector<std::pair<win::UINT, win::ULONG_PTR>>{
                         {32855, 0}, {32856, 0}, {IPlaceMenuItem::kCommand, item(0)}, {IPlaceMenuItem::kCommand, item(1)}}));
}

TEST_F(CPlacesHistoryTest, TitlesAndAddressesAreStoredOnOneLine)
{
    {
        auto history = Make();
        // Every TAB, CR and LF becomes one blank, so CR LF leaves two. The address keeps the blank
        // made from its final LF, as the file's bytes show below.
        ASSERT_NE(history->Add("Page\ttitle\r\nwith breaks", "http://x.example/\n"), nullptr);
        EXPECT_EQ(history->Entries()[0]->title, "Page title  with breaks");
    }
    EXPECT_EQ(win::test::ReadWholeFile(setting), "Page title  with breaks\thttp://x.example/ \r\n");
}

TEST_F(CPlacesHistoryTest, ServerCountsReachEveryEntryOfTheAddress)
{
    auto history = Make();
    history->Add("Lounge", "room/lounge");
    history->Add("Lounge too", "ROOM/LOUNGE");
    history->Add("Hall", "room/hall");
    history->UpdateCounts(*placestest::MakePlace({0x802, "room/lounge", "", 30, 4, 12}));
    history->UpdateCounts(*placestest::MakePlace({0x801, "room/hall", "", 50, 40, 3}));
    struct Expected
    {
        uint32_t members, audience, capacity;
    };
    // Entries stand in address order, so Hall comes first although it was added last. Its place is
    // an auditorium (0x801), where members and audience add up: 3 + 40 = 43. The lounge is not, so
    // its 12 members stay 12 beside an audience of 4, and both of its titles get the same numbers.
    const Expected expected[] = {{43, 40, 50}, {12, 4, 30}, {12, 4, 30}};
    for (size_t i = 0; i < 3; ++i) {
        const CPlaceEntry& entry = *history->Entries()[i];
        EXPECT_EQ(entry.memberCount, expected[i].members) << entry.title << ": the audience counts in an auditorium";
        EXPECT_EQ(entry.audienceCount, expected[i].audience) << entry.title;
        EXPECT_EQ(entry.capacity, expected[i].capacity) << entry.title;
    }
}

} // namespace
