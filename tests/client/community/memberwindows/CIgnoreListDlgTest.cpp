// The Ignore List dialog under a script: what Add takes into the box, and that only OK makes the
// box the list (saved, people list redrawn).

#include "client/community/memberwindows/CIgnoreListDlg.h"
#include "platform/controls/ListControls.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/community/memberwindows/RecordingIgnoreSite.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using community_test::ItemText;
using community_test::RunScripted;

class CIgnoreListDlgTest : public community_test::ScreenTest
{
protected:
    CIgnoreListDlgTest() { list.Load(); }

    static void Add(const win::DialogShown& shown, const std::string& name)
    {
        shown.setText(CIgnoreListDlg::kNameEdit, name);
        shown.click(CIgnoreListDlg::kAdd);
        win::test::Pump();
    }

    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/IgnoreList.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/platform/framework/Framework.zxr\"\n")};
    win::test::TempFolder folder{"zxignoredlg"};
    CIgnoreList list{folder.write("ignore.txt", "Alice\r\nBob\r\n")};
    RecordingIgnoreSite site;
};

TEST_F(CIgnoreListDlgTest, AddTakesANewNameOnce)
{
    struct Case
    {
        const char* what;
        std::string typed;
        std::vector<std::string> items;
        std::string editAfter;
    };
    const Case cases[] = {
        {"a new name goes last", "Carol", {"Alice", "Bob", "Carol"}, ""},
        {"a listed name in other case", "bOB", {"Alice", "Bob"}, "bOB"},
        {"nothing typed", "", {"Alice", "Bob"}, ""},
        {"a pasted name ends at its line break", "Eve\r\nMallory", {"Alice", "Bob", "Eve"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CIgnoreListDlg dialog(list, site);
        RunScripted(dialog, [&](const win::DialogShown& shown) {
            Add(shown, c.typed);
            EXPECT_EQ(CIgnoreListDlg::BoxItems(shown.dialog), c.items);
            EXPECT_EQ(ItemText(shown.dialog, CIgnoreListDlg::kNameEdit), c.editAfter);
            shown.click(win::IDCANCEL);
        });
    }
}

TEST_F(CIgnoreListDlgTest, OkMakesTheBoxTheListAndCancelKeepsTheList)
{
    CIgnoreListDlg cancelled(list, site);
    RunScripted(cancelled, [&](const win::DialogShown& shown) {
        shown.click(CIgnoreListDlg::kRemoveAll);
        win::test::Pump();
        EXPECT_TRUE(CIgnoreListDlg::BoxItems(shown.dialog).empty());
        shown.click(win::IDCANCEL);
    });
    EXPECT_EQ(list.GetNames(), (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_TRUE(site.calls.empty());

    CIgnoreListDlg confirmed(list, site);
    RunScripted(confirmed, [&](const win::DialogShown& shown) {
        win::SendMessage(win::GetDlgItem(shown.dialog, CIgnoreListDlg::kList), win::LB_SETCURSEL, 0, 0);
        shown.click(CIgnoreListDlg::kRemove);
        win::test::Pump();
        Add(shown, "Carol");
        shown.click(win::IDOK);
    });
    EXPECT_EQ(list.GetNames(), (std::vector<std::string>{"Bob", "Carol"}));
    EXPECT_TRUE(list.Contains("carol"));
    EXPECT_EQ(win::test::ReadWholeFile(list.GetPath()), "Bob\r\nCarol\r\n");
    EXPECT_EQ(site.calls, (std::vector<std::string>{"people"}));
}

} // namespace
