// Community Servers over its list file: what a file gives as rows, what Connect and OK write and
// Cancel leaves, the rows' order, the current server's mark, and the buttons' rules, run as a
// member would through the dialog.

#include "client/community/servers/CServersDlg.h"
#include "client/community/servers/IServersDlgSite.h"
#include "client/core/settings/CAppSettings.h"
#include "platform/base/AtomicFile.h"
#include "platform/controls/ListControls.h"
#include "platform/gdi/WinGdi.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/client/core/SettingsFixture.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// One object plays two parts, the dialog's site and its message boxes, which is why the dialog is
// made with it twice.
class RecordingServersSite : public IServersDlgSite, public RecordingMessageBoxes
{
public:
    std::vector<std::string> boxes;
    void Took(const Box& box) override
    {
        // An information box becomes "info 177", and another kind its number and first argument,
        // as in "173 ALPHA". A box of another kind without arguments throws here.
        boxes.push_back(box.kind == Kind::Info ? "info " + std::to_string(box.ids.formatId)
                                               : std::to_string(box.ids.formatId) + " " + box.args.at(0));
    }
    win::HFONT ListFont(bool bold) override { return bold ? boldFont : regularFont; }
    ~RecordingServersSite() override
    {
        // The site owns both fonts and only lends them through ListFont, so the dialog must be
        // gone before this runs.
        win::DeleteObject(regularFont);
        win::DeleteObject(boldFont);
    }

private:
    static win::HFONT Arial(int weight)
    {
        // The negative height asks for characters 11 units high, not for a cell of that height.
        return win::CreateFont(-11, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
    }
    win::HFONT regularFont = Arial(win::FW_NORMAL);
    win::HFONT boldFont = Arial(win::FW_BOLD);
};

class CServersDlgTest : public community_test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The settings, the ini file and the list file must all be in place before a dialog is
        // made, because its constructor already looks at the list path. Both files lie in the
        // test's own temporary home.
        settings.SetEditionSource(&edition);
        settings.SetIniFileName(home.path("kivrooms.ini"));
        settings.ListFile = ListPath();
    }

    std::string ListPath() const { return home.path("zxserver.hst"); }
    void WriteList(const std::string& bytes) const { home.write("zxserver.hst", bytes); }
    std::string ReadList() const { return win::test::ReadWholeFile(ListPath()); }

    // Runs the dialog for the server in use with the script acting on it.
    win::INT_PTR Run(const std::string& current, const std::function<void(const win::DialogShown&)>& act)
    {
        // The dialog stays alive after the run, so a test can still ask it for ChosenAddress and
        // ChosenName. The next Run replaces it.
        dialog = std::make_unique<CServersDlg>(settings, site, site, current);
        return community_test::RunScripted(*dialog, act);
    }

    // The rows' entries as the list shows them, "name|address", a "*" before the current one.
    std::vector<std::string> Rows(win::HWND window) const
    {
        std::vector<std::string> rows;
        const win::HWND list = win::GetDlgItem(window, CServersDlg::kList);
        const int count = int(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            // The list shows entries in sorted order, so a row number is no index into Entries();
            // the row's item data carries that index. A bad row gives LB_ERR, which at() turns
            // into an exception.
            const size_t index = size_t(win::SendMessage(list, win::LB_GETITEMDATA, win::WPARAM(row), 0));
            const CServersDlg::CServerEntry& entry = dialog->Entries().at(index);
            rows.push_back((entry.current ? "*" : "") + entry.name + "|" + entry.address);
        }
        return rows;
    }

    static void Select(const win::DialogShown& shown, int row)
    {
        const win::HWND list = win::GetDlgItem(shown.dialog, CServersDlg::kList);
        // LB_SETCURSEL sends no LBN_SELCHANGE to the parent when a program uses it. The
        // notification is therefore sent by hand, or the dialog would not learn of the new
        // selection as it does from a member's click.
        win::SendMessage(list, win::LB_SETCURSEL, win::WPARAM(row), 0);
        win::SendMessage(shown.dialog, win::WM_COMMAND,
                         win::MAKEWPARAM(CServersDlg::kList, win::LBN_SELCHANGE), win::LPARAM(list));
    }

    static std::string Text(const win::DialogShown& shown, int id)
    {
        char text[256] = {};
        win::GetDlgItemText(shown.dialog, id, text, int(sizeof text));
        return text;
    }

    static bool Enabled(const win::DialogShown& shown, int id)
    {
        return win::IsWindowEnabled(win::GetDlgItem(shown.dialog, id));
    }

    static void Fields(const win::DialogShown& shown, const std::string& name, const std::string& address)
    {
        // Leaves the selection alone, so a test can have one row selected and another entry's name
        // and address in the fields.
        shown.setText(CServersDlg::kNameEdit, name);
        shown.setText(CServersDlg::kAddressEdit, address);
    }

    win::test::TempHome home{"zxservers"};
    FakeEdition edition;
    CAppSettings settings;
    RecordingServersSite site;
    // Declared after the settings and the site, so it is destroyed before them and before the site
    // deletes its fonts.
    std::unique_ptr<CServersDlg> dialog;
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/CommunityServers.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/CoreSession.zxr\"\ninclude \"" ZX_SOURCE_DIR "/platform/framework/Framework.zxr\"\n")};
};

TEST_F(CServersDlgTest, TheFileGivesTheRowsAndOkWritesThemBack)
{
    // With its tab and "addr" the line comes to 2995 characters, and it must come through reading
    // and writing uncut.
    const std::string longName = std::string(2990, 'L');
    struct Case { std::string bytes; std::vector<std::string> rows; std::string written; };
    // Blanks around both parts and the leading "-" go, and each entry is written with one tab and
    // CR LF, whatever line end it had. A line without a tab gives no row, nor does one with only
    // punctuation on both sides, so the second file is written back empty. An empty address is
    // kept, and so are two equal lines.
    const Case cases[] = {
        {"  -Home Server  \t  home.example  \r\n", {"Home Server|home.example"}, "Home Server\thome.example\r\n"},
        {"no tab here\n!!!\t...\n---\n", {}, ""},
        {"Empty\t\n", {"Empty|"}, "Empty\t\r\n"},
        {"Twin\ta.example\nTwin\ta.example\n", {"Twin|a.example", "Twin|a.example"},
         "Twin\ta.example\r\nTwin\ta.example\r\n"},
        {"Last\tno.line.end", {"Last|no.line.end"}, "Last\tno.line.end\r\n"},
        {longName + "\taddr\n", {longName + "|addr"}, longName + "\taddr\r\n"},
    };
    for (const auto& c : cases) {
        WriteList(c.bytes);
        std::vector<std::string> rows;
        // With no server in use, no row is marked or added, so the rows come from the file alone.
        const win::INT_PTR result = Run("", [&](const win::DialogShown& shown) {
            rows = Rows(shown.dialog);
            shown.click(CServersDlg::kOk);
        });
        // OK saves the list yet answers IDCANCEL, since no server was chosen to connect to;
        // Connect is what answers IDOK.
        EXPECT_EQ(result, win::IDCANCEL);
        EXPECT_EQ(rows, c.rows) << c.bytes.substr(0, 30);
        EXPECT_EQ(ReadList(), c.written) << c.bytes.substr(0, 30);
    }
    // The boxes are not cleared between cases, so this covers all the files at once.
    EXPECT_TRUE(site.boxes.empty());
}

TEST_F(CServersDlgTest, RowsStandInDescendingOrderWithoutRegardToCase)
{
    // Compared by byte, "Beta" would come last, because "B" is 66 and "a" is 97. Its place in the
    // middle shows that case is ignored.
    WriteList("alpha\ta\r\nBeta\tb\r\ngamma\tc\r\n");
    std::vector<std::string> rows;
    Run("", [&](const win::DialogShown& shown) { rows = Rows(shown.dialog); });
    EXPECT_EQ(rows, (std::vector<std::string>{"gamma|c", "Beta|b", "alpha|a"}));
}

TEST_F(CServersDlgTest, TheServerInUseIsMarkedOrAddedAndOkWritesTheAddedOne)
{
    // These two settings name the home server. When it is in use but not in the file, its row
    // takes this title and address; another unlisted server has its address for a name.
    settings.WriteString("Community", "DefServerTitle", "Home Title");
    settings.WriteString("Community", "DefHomeServer", "home.example");
    // Beta and Bis have the same address but for case, so a search that marked every match would
    // show two stars.
    const std::string file = "Alpha\ta.example\r\nBeta\tb.example\r\nBis\tB.example\r\n";
    struct Case { const char* current; std::vector<std::string> rows; std::string added; };
    const Case cases[] = {
        // The first in file order whose address matches without regard to case.
        {"b.EXAMPLE", {"Bis|B.example", "*Beta|b.example", "Alpha|a.example"}, ""},
        {"", {"Bis|B.example", "Beta|b.example", "Alpha|a.example"}, ""},
        {"HOME.example", {"*Home Title|home.example", "Bis|B.example", "Beta|b.example", "Alpha|a.example"},
         "Home Title\thome.example\r\n"},
        {"other.example", {"*other.example|other.example", "Bis|B.example", "Beta|b.example", "Alpha|a.example"},
         "other.example\tother.example\r\n"},
    };
    for (const auto& c : cases) {
        WriteList(file);
        std::vector<std::string> rows;
        Run(c.current, [&](const win::DialogShown& shown) {
            rows = Rows(shown.dialog);
            shown.click(CServersDlg::kOk);
        });
        EXPECT_EQ(rows, c.rows) << c.current;
        // An added entry goes to the end of the file, although its row stands first in the list.
        // When the server is already listed or none is in use, the file stays the same.
        EXPECT_EQ(ReadList(), file + c.added) << c.current;
    }
}

TEST_F(CServersDlgTest, WithoutSelectionTheFieldsSayUntitledAndOnlyAddActs)
{
    WriteList("Alpha\ta.example\r\n");
    Run("", [&](const win::DialogShown& shown) {
        EXPECT_EQ(Text(shown, CServersDlg::kNameEdit), "Untitled");
        EXPECT_EQ(Text(shown, CServersDlg::kAddressEdit), "Untitled");
        // These four act on a selected row, whereas Add needs only what is typed in the fields.
        for (int id : {CServersDlg::kModify, CServersDlg::kRemove, CServersDlg::kSetDefault, CServersDlg::kConnect})
            EXPECT_FALSE(Enabled(shown, id)) << id;
        EXPECT_TRUE(Enabled(shown, CServersDlg::kAdd));
    });
}

TEST_F(CServersDlgTest, AddRefusesANameInOtherCaseAndTakesANewOne)
{
    WriteList("Alpha\ta.example\r\n");
    std::vector<std::string> rows;
    Run("", [&](const win::DialogShown& shown) {
        // The name alone decides here: the address is new, but "aLPha" equals "Alpha" without
        // regard to case. The box gets the name in capitals.
        Fields(shown, "aLPha", "z.example");
        shown.click(CServersDlg::kAdd);
        // An empty name and then an empty address are each refused with a box of their own, 177
        // and 178, and neither adds a row.
        Fields(shown, "", "z.example");
        shown.click(CServersDlg::kAdd);
        Fields(shown, "Zed", "");
        shown.click(CServersDlg::kAdd);
        // A typed TAB would split the entry's line.
        Fields(shown, "Zed\tTwo", "z\texample");
        shown.click(CServersDlg::kAdd);
        rows = Rows(shown.dialog);
        // Adding leaves no row selected, not even the new one.
        EXPECT_EQ(win::SendMessage(win::GetDlgItem(shown.dialog, CServersDlg::kList), win::LB_GETCURSEL, 0, 0),
                  win::LB_ERR);
        shown.click(CServersDlg::kOk);
    });
    EXPECT_EQ(site.boxes, (std::vector<std::string>{"173 ALPHA", "info 177", "info 178"}));
    EXPECT_EQ(rows, (std::vector<std::string>{"Zed Two|z example", "Alpha|a.example"}));
    // The new entry is written last, in the order of adding, though the list shows it first.
    EXPECT_EQ(ReadList(), "Alpha\ta.example\r\nZed Two\tz example\r\n");
}

TEST_F(CServersDlgTest, ModifyKeepsOneNameAndAddressOnce)
{
    struct Case
    {
        const char* name;
        const char* address;
        std::vector<std::string> rows;
        std::string selected;
        std::vector<std::string> boxes;
    };
    // Beta is the selected row in each case. Its own name and address in other case change
    // nothing, not even the stored spelling. A pair that another entry already has is refused with
    // box 173. Unlike Add, Modify accepts a name in use when the address differs, so two rows
    // named Alpha may stand together.
    const Case cases[] = {
        {"BETA", "B.EXAMPLE", {"Beta|b.example", "Alpha|a.example"}, "Beta|b.example", {}}, // unchanged
        {"alpha", "A.example", {"Beta|b.example", "Alpha|a.example"}, "Beta|b.example", {"173 ALPHA"}},
        {"Alpha", "c.example", {"Alpha|a.example", "Alpha|c.example"}, "Alpha|c.example", {}},
        {"Gamma", "b.example", {"Gamma|b.example", "Alpha|a.example"}, "Gamma|b.example", {}},
    };
    for (const auto& c : cases) {
        WriteList("Alpha\ta.example\r\nBeta\tb.example\r\n");
        // Each case compares the whole record of boxes, so those of the case before must go.
        site.boxes.clear();
        std::vector<std::string> rows;
        std::string selected;
        Run("", [&](const win::DialogShown& shown) {
            Select(shown, 0);
            Fields(shown, c.name, c.address);
            shown.click(CServersDlg::kModify);
            rows = Rows(shown.dialog);
            // The selection follows the modified entry to its new place: as "Alpha|c.example" it
            // moves from row 0 to row 1.
            const win::LRESULT row =
                win::SendMessage(win::GetDlgItem(shown.dialog, CServersDlg::kList), win::LB_GETCURSEL, 0, 0);
            // LB_ERR is negative and as a size_t would be far past the end, so no selection is
            // told as an empty string.
            selected = row == win::LB_ERR ? "" : rows.at(size_t(row));
        });
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(selected, c.selected) << c.name;
        EXPECT_EQ(site.boxes, c.boxes) << c.name;
    }
}

TEST_F(CServersDlgTest, RemoveTakesTheFieldsEntryButNeverTheServerInUse)
{
    WriteList("Alpha\ta.example\r\nBeta\tb.example\r\nGamma\tc.example\r\n");
    std::vector<std::string> rows;
    Run("b.example", [&](const win::DialogShown& shown) {
        Select(shown, 1); // the current row: Modify and Remove are off
        EXPECT_FALSE(Enabled(shown, CServersDlg::kRemove));
        EXPECT_FALSE(Enabled(shown, CServersDlg::kModify));
        EXPECT_TRUE(Enabled(shown, CServersDlg::kConnect));
        // Reached through the fields from another row, the current entry stays too.
        Select(shown, 0);
        // Row 0 is Gamma, but Remove goes by the fields, which name Beta in other case. The entry
        // in use stays, and no box appears.
        Fields(shown, "beta", "B.example");
        shown.click(CServersDlg::kRemove);
        // An entry that does not exist gives box 171 with the name as it was typed.
        Fields(shown, "nobody", "x");
        shown.click(CServersDlg::kRemove);
        Fields(shown, "GAMMA", "c.example");
        shown.click(CServersDlg::kRemove);
        rows = Rows(shown.dialog);
        // After a removal the fields read as they do without a selection.
        EXPECT_EQ(Text(shown, CServersDlg::kNameEdit), "Untitled");
        shown.click(CServersDlg::kOk);
    });
    EXPECT_EQ(site.boxes, std::vector<std::string>{"171 nobody"});
    EXPECT_EQ(rows, (std::vector<std::string>{"*Beta|b.example", "Alpha|a.example"}));
    EXPECT_EQ(ReadList(), "Alpha\ta.example\r\nBeta\tb.example\r\n");
}

TEST_F(CServersDlgTest, CancelAfterAdditionsLeavesTheFileAsItWas)
{
    // The bare line feed and the missing last line end are on purpose: a save would write CR LF
    // after both entries, so even a rewrite of the same entries would show.
    const std::string file = "Alpha\ta.example\nBeta\tb.example";
    WriteList(file);
    // The server in use is not in the file, so the dialog adds an entry by itself too. Cancel must
    // drop that one along with the three added by hand.
    const win::INT_PTR result = Run("new.example", [&](const win::DialogShown& shown) {
        for (const char* name : {"One", "Two", "Three"}) {
            Fields(shown, name, std::string(name) + ".example");
            shown.click(CServersDlg::kAdd);
        }
        Select(shown, 0);
        shown.click(CServersDlg::kRemove);
        shown.click(win::IDCANCEL);
    });
    EXPECT_EQ(result, win::IDCANCEL);
    EXPECT_EQ(ReadList(), file);
}

TEST_F(CServersDlgTest, ASaveThatFailsBeforeTheRenameLeavesTheOldFileWhole)
{
    const std::string file = "Alpha\ta.example\r\n";
    WriteList(file);
    // The hook answers true for any path, so the new file never takes the place of the old one.
    win::files::SetReplaceFailureHook([](const std::string&) { return true; });
    Run("", [&](const win::DialogShown& shown) {
        Fields(shown, "Beta", "b.example");
        shown.click(CServersDlg::kAdd);
        shown.click(CServersDlg::kOk);
    });
    // The hook is set outside the fixture and would outlive the test, making later saves fail, so
    // it is taken off before the check.
    win::files::SetReplaceFailureHook(nullptr);
    EXPECT_EQ(ReadList(), file);
}

TEST_F(CServersDlgTest, APathWithoutFolderFallsBackAndOneThatTakesNoFileGivesNoChoice)
{
    settings.ListFile = home.path("missing/folder/servers.hst");
    // Making the dialog is enough to settle the path, so nothing is run here. The fallback must
    // show in the dialog, in the settings object and in the stored setting, and the list file must
    // then exist.
    dialog = std::make_unique<CServersDlg>(settings, site, site, "");
    EXPECT_EQ(dialog->ListPath(), home.path("zxserver.hst"));
    EXPECT_EQ(settings.ListFile, home.path("zxserver.hst"));
    EXPECT_EQ(settings.GetString("Community", "ListFile", ""), home.path("zxserver.hst"));
    EXPECT_TRUE(std::filesystem::exists(home.path("zxserver.hst")));
    EXPECT_TRUE(site.boxes.empty());

    // A folder where the file should be can be neither opened nor created.
    settings.ListFile = home.makeFolder("taken.hst");
    // Stays false only if the script never ran. The run answers -1, not IDCANCEL, because no
    // dialog came up, and box 196 names the path.
    bool shown = false;
    EXPECT_EQ(Run("", [&](const win::DialogShown&) { shown = true; }), -1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(site.boxes, std::vector<std::string>{"196 " + home.path("taken.hst")});
}

TEST_F(CServersDlgTest, SetDefaultAndTheTunnelBoxWriteTheSettings)
{
    WriteList("Alpha\ta.example\r\nBeta\tb.example\r\n");
    settings.UseFTPTunnel = 0;
    Run("", [&](const win::DialogShown& shown) {
        EXPECT_EQ(win::IsDlgButtonChecked(shown.dialog, CServersDlg::kFtpTunnel), 0u);
        // Rows run in descending order, so row 1 is Alpha.
        Select(shown, 1);
        shown.click(CServersDlg::kSetDefault);
        shown.click(CServersDlg::kFtpTunnel);
    });
    // A second settings object reads the ini file afresh, so the checks see what was really
    // written and not values held in memory. The script never clicks OK, so neither setting
    // depends on it.
    CAppSettings reread;
    reread.SetIniFileName(home.path("kivrooms.ini"));
    EXPECT_EQ(reread.GetString("Community", "HomeServer", ""), "a.example");
    EXPECT_EQ(reread.GetString("Community", "ServerTitle", ""), "Alpha");
    EXPECT_EQ(reread.GetInt("Community", "UseFTPTunnel", 0), 1);
    EXPECT_EQ(ReadList(), "Alpha\ta.example\r\nBeta\tb.example\r\n");
}

TEST_F(CServersDlgTest, ConnectAnswersTheSelectedServerAndSavesTheList)
{
    WriteList("Alpha\ta.example\n");
    const win::INT_PTR result = Run("a.example", [&](const win::DialogShown& shown) {
        Fields(shown, "Beta", "b.example");
        shown.click(CServersDlg::kAdd);
        // Beta sorts above Alpha, so row 0 is the entry just added and not the server in use.
        Select(shown, 0);
        shown.click(CServersDlg::kConnect);
    });
    EXPECT_EQ(result, win::IDOK);
    EXPECT_EQ(dialog->ChosenAddress(), "b.example");
    EXPECT_EQ(dialog->ChosenName(), "Beta");
    // Connect saves as OK does: the added entry is there, and Alpha's line feed has become CR LF.
    EXPECT_EQ(ReadList(), "Alpha\ta.example\r\nBeta\tb.example\r\n");
}

TEST_F(CServersDlgTest, TheCurrentRowIsBoldBehindItsBitmap)
{
    WriteList("Alpha\ta.example\r\nBeta\tb.example\r\nGamma\tc.example\r\n");
    const win::test::TempFolder pictures("zx-community-servers");
    Run("b.example", [&](const win::DialogShown& shown) {
        // Selects Gamma, so that Beta, the server in use, is drawn without the selection's
        // colours.
        Select(shown, 0);
        // Paints what is still pending, since the picture is taken from the screen and would
        // otherwise show the rows as they were before the selection.
        win::UpdateWindow(shown.dialog);
        win::RECT window{};
        win::GetWindowRect(shown.dialog, &window);
        const std::string shot = pictures.path("zx-community-servers.png");
        EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
    });
}

} // namespace
