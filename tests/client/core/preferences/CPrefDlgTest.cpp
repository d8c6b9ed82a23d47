// The preference sheet from the resource library's templates, driven as the user would through
// its controls: the OK sequence (validation, apply order, one save per applied page), Cancel,
// each page's own rules, the file choices, and a picture of every page.

#include "client/core/preferences/CPrefDlg.h"
#include "client/core/preferences/IPreferenceUi.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/profile/Profile.h"
#include "tests/client/core/CoreTestKit.h"

#include <array>
#include <filesystem>
#include <functional>

namespace coretest {
namespace {
namespace prefs {

// These are the tab positions passed to GetPage and SetActivePage. They must follow the sheet's
// own page order, which the layout test pins with its list of titles: kGeneral (0) is "General",
// kGestures (5) is "Gestures/Tours".
enum PageIndex
{
    kGeneral,
    kEmoticons,
    kChat,
    kAvatars,
    kVoice,
    kGestures,
    kIMs,
};

// Compared whole with what Boxes() returns, so it holds the box's caption, a colon and the text
// exactly as they are logged once the "box: " prefix is off.
const char* const kObserversBox = "Preferences: Please enter a number of observers between 1 and 200.";

class RecordingPreferenceUi : public IPreferenceUi
{
public:
    // Both calls write to one log, so their relative order can be checked as well as their number.
    // Tests that run several sheets clear it between runs.
    std::vector<std::string> log;
    void ApplyEmoticonSettings() override { log.push_back("ApplyEmoticonSettings"); }
    void PlayWaveFile(const std::string& path) override { log.push_back("PlayWaveFile(" + path + ")"); }
};

// Every save of the settings writes HomeURL only when it differs from edition string 10, so each
// save asks for that string once: the stand-in notes then which pages' values the record holds,
// one letter per page whose marker field the test set (see Marker).
class SaveWatchingEdition : public FakeEdition
{
public:
    // Set by the fixture's SetUp. While it is empty, lookups of string 10 go unrecorded, since
    // calling an empty std::function would throw.
    std::function<std::string()> snapshot;
    // One entry per save, oldest first. Each entry is the whole state at that moment rather than
    // the change, so "G" followed by "GE" means that General was stored before Emoticons; the
    // other order would give "E", then "GE".
    std::vector<std::string> saves;
    std::string GetEditionString(unsigned index) override
    {
        if (index == 10 && snapshot)
            saves.push_back(snapshot());
        // The lookup is still answered by the base class, so watching the saves does not alter
        // what the settings code compares HomeURL with.
        return FakeEdition::GetEditionString(index);
    }
};

// The check box of each page that the order tests turn on, and the field it lands in.
struct Marker
{
    char letter;
    int page;
    int control;
    // A pointer to member lets one loop clear, set and read the marker of whichever page without a
    // switch.
    int32_t CAppSettings::*field;
};
// The table is in the order in which OK applies the pages, which is neither the tab order nor the
// order of visits. The snapshot walks it from the top, so a correct run gives strings that grow at
// the end: "C", "CA", "CAG". Control ids are unique within a page but not across pages: 1238 is a
// box on both Chat and Voice, so an id must always be used together with its page.
constexpr Marker kMarkers[] = {
    {'C', kChat, 1238, &CAppSettings::TimeStamp},
    {'A', kAvatars, 1094, &CAppSettings::ImagesAutoLoad},
    {'G', kGeneral, 1212, &CAppSettings::AntiPair},
    {'E', kEmoticons, 1223, &CAppSettings::DisplayEmoticons},
    {'T', kGestures, 1077, &CAppSettings::GestureSounds},
    {'I', kIMs, 1096, &CAppSettings::ImInternal},
    {'V', kVoice, 1238, &CAppSettings::IgnoreAllCalls},
};

class PrefDlgTest : public CoreTest
{
protected:
    RecordingPreferenceUi ui;
    SaveWatchingEdition savingEdition;

    // The base class runs first because app is used straight afterwards. The neighbours are
    // copied, changed in one member and set back, so the others stay as CoreTest arranged them.
    void SetUp() override
    {
        CoreTest::SetUp();
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.preferences = &ui;
        app->SetNeighbours(neighbours);
        CAppSettings& settings = Settings();
        settings.SetEditionSource(&savingEdition);
        // Reads the live settings through Settings() each time it is called, so it reports the
        // record as it stands in the middle of the OK sequence, between one page's store and the
        // next.
        savingEdition.snapshot = [this] {
            std::string held;
            for (const Marker& m : kMarkers)
                if (Settings().*m.field)
                    held += m.letter;
            return held;
        };
        // The number of observers must lie between 1 and 200 or OK is refused, so tests that do
        // not touch that field depend on a valid value here.
        settings.MaxObservers = 10;
        // The emoticon test expects to see this 5 in the page's edit field and puts it back after
        // each case.
        settings.MaxEmoticonsPerLine = 5;
        // A marker field has to start at 0, or its letter would appear in the snapshots before its
        // page was applied.
        settings.DisplayEmoticons = 0;
        settings.AwayMsg.clear();
    }
    void TearDown() override
    {
        // The scripts are lambdas holding references to locals of functions that have returned by
        // now. They are dropped before the base class tears down, so that no later dialog can call
        // them.
        win::SetPropertySheetScript(nullptr);
        win::SetFileDialogScript(nullptr);
        CoreTest::TearDown();
    }

    CAppSettings& Settings() { return app->GetSettings(); }

    // Runs the Preferences command with script acting on the sheet once it is up.
    void RunSheet(const std::function<void(CPrefDlg&, const win::PropertySheetShown&)>& script)
    {
        // The script runs inside OnPreferences, so a sheet that failed to open would skip every
        // check in it without a sound. The flag turns that into a failure.
        bool ran = false;
        win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
            ran = true;
            auto* sheet = dynamic_cast<CPrefDlg*>(win::CWnd::FromHandlePermanent(shown.sheet));
            // An ASSERT leaves just the lambda it stands in. Here that keeps script from being
            // handed a null sheet, while RunSheet itself goes on.
            ASSERT_NE(sheet, nullptr);
            script(*sheet, shown);
        });
        app->OnPreferences();
        EXPECT_TRUE(ran);
    }

    // The page's window, made when it is not yet (as selecting its tab does).
    static win::CPropertyPage& Visit(CPrefDlg& sheet, int index)
    {
        win::CPropertyPage* page = sheet.GetPage(index);
        // The change of tab can be refused: with a bad number of observers on General,
        // SetActivePage returns false and the expectation here fails. Tests that want the refusal
        // call SetActivePage themselves.
        EXPECT_TRUE(sheet.SetActivePage(index)) << index;
        return *page;
    }

    // A click on a button of a page, as the user gives it.
    static void Click(win::CWnd& page, int id)
    {
        win::CWnd* button = page.GetDlgItem(id);
        // A missing control ends Click but not its caller, so the test goes on and may report
        // further failures that follow from this one.
        ASSERT_NE(button, nullptr) << id;
        button->SendMessage(win::BM_CLICK);
        win::test::Pump();
    }
    static void SetCheck(win::CWnd& page, int id, bool on)
    {
        win::CWnd* box = page.GetDlgItem(id);
        ASSERT_NE(box, nullptr) << id;
        // Clicks only when the state differs, because a click toggles the box. Going through
        // BM_CLICK rather than BM_SETCHECK matters: setting the check directly sends the page no
        // click notification, so fields that depend on the box would not be enabled or disabled.
        if ((box->SendMessage(win::BM_GETCHECK) == win::BST_CHECKED) != on)
            Click(page, id);
    }
    // The command goes to the sheet the way its button would send it: the id in the low word and
    // 0, which is BN_CLICKED, in the high word. SendMessage returns after the command is handled,
    // so results can be checked on the next line.
    static void PressOk(CPrefDlg& sheet) { sheet.SendMessage(win::WM_COMMAND, win::IDOK, 0); }
    static void PressCancel(CPrefDlg& sheet) { sheet.SendMessage(win::WM_COMMAND, win::IDCANCEL, 0); }

    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        // rfind with position 0 matches at the start of the line only, which makes it a prefix
        // test. The prefix is five characters long, hence substr(5).
        for (const std::string& line : fakes.log)
            if (line.rfind("box: ", 0) == 0)
                boxes.push_back(line.substr(5));
        return boxes;
    }
};

TEST_F(PrefDlgTest, OkAppliesThePagesShownInOrderEachSavingOnce)
{
    struct Case
    {
        std::vector<int> visited; // besides General and Emoticons, which are always there
        std::vector<std::string> saves;
    };
    // The first case shows that Emoticons is applied although nobody selected its tab. The last
    // visits the pages in a jumbled order and still expects the fixed apply order, so the order of
    // visits must have no influence.
    const Case cases[] = {
        {{}, {"G", "GE"}},
        {{kVoice}, {"G", "GE", "GEV"}},
        {{kIMs, kChat, kGestures, kAvatars, kVoice},
         {"C", "CA", "CAG", "CAGE", "CAGET", "CAGETI", "CAGETIV"}},
    };
    for (const Case& c : cases) {
        // The previous case left its markers at 1 in the same settings object. Without this reset
        // their letters would already stand in the first snapshot of the next case.
        for (const Marker& m : kMarkers)
            Settings().*m.field = 0;
        savingEdition.saves.clear();
        ui.log.clear();
        bool modalInside = false;
        RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
            modalInside = app->IsModal();
            for (int index : c.visited)
                Visit(sheet, index);
            // Each case presses OK from the same page, whatever it visited before.
            Visit(sheet, kGeneral);
            for (const Marker& m : kMarkers)
                if (win::CWnd* page = sheet.GetPage(m.page); page->m_hWnd)
                    SetCheck(*page, m.control, true);
            EXPECT_TRUE(savingEdition.saves.empty()) << "nothing is stored before OK";
            PressOk(sheet);
        });
        EXPECT_TRUE(modalInside);
        EXPECT_FALSE(app->IsModal());
        EXPECT_EQ(savingEdition.saves, c.saves);
        // One call per OK, however many pages were applied: two in the first case, seven in the
        // last.
        EXPECT_EQ(ui.log, std::vector<std::string>{"ApplyEmoticonSettings"});
    }
    // The last save is in the file.
    const std::string ini = Settings().GetIniFileName();
    // The default of 7 tells a missing key apart from a stored 0 or 1. The two keys belong to the
    // first and the last page applied in the final case.
    EXPECT_EQ(win::GetPrivateProfileInt("Settings", "TimeStamp", 7, ini.c_str()), 1u);
    EXPECT_EQ(win::GetPrivateProfileInt("VoiceCall", "IgnoreAllCalls", 7, ini.c_str()), 1u);
}

TEST_F(PrefDlgTest, CancelChangesNeitherTheRecordNorTheFile)
{
    Settings().HomeServer = "chat.example.net";
    Settings().AwayMsg = "Out";
    RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
        // All seven pages get a window, so that Cancel has a changed control to discard on each of
        // them.
        for (int index : {kChat, kAvatars, kVoice, kGestures, kIMs, kEmoticons, kGeneral})
            Visit(sheet, index);
        for (const Marker& m : kMarkers)
            SetCheck(*sheet.GetPage(m.page), m.control, true);
        sheet.m_general.SetDlgItemText(1099, "other.example.net");
        sheet.m_ims.SetDlgItemText(774, "Gone");
        PressCancel(sheet);
    });
    EXPECT_TRUE(savingEdition.saves.empty());
    EXPECT_TRUE(ui.log.empty());
    for (const Marker& m : kMarkers)
        EXPECT_EQ(Settings().*m.field, 0) << m.letter;
    EXPECT_EQ(Settings().HomeServer, "chat.example.net");
    EXPECT_EQ(Settings().AwayMsg, "Out");
    // Stronger than comparing contents: no save may have happened at all, since the file does not
    // exist yet when the test starts.
    EXPECT_FALSE(std::filesystem::exists(Settings().GetIniFileName()));
}

TEST_F(PrefDlgTest, TheNumberOfObserversMustBeOneToTwoHundred)
{
    struct Case
    {
        const char* text;
        // 0 can stand for a refusal because it is outside the accepted range itself.
        int32_t stored; // 0: refused
    };
    // Leading zeros are accepted; an empty field, a sign or a space between digits is not.
    // 4294967297 is 2^32 + 1 and would pass as 1 if it were cut to 32 bits, and the twenty nines
    // do not fit in 64 bits either.
    const Case cases[] = {
        {"200", 200}, {"1", 1},  {"007", 7}, {"201", 0},        {"0", 0},
        {"", 0},      {"-5", 0}, {"1 0", 0}, {"4294967297", 0}, {"99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        fakes.log.clear();
        savingEdition.saves.clear();
        // An accepted case stores its number, so 10 is put back. It is not among the typed values,
        // which makes an unwanted store visible.
        Settings().MaxObservers = 10;
        RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown& shown) {
            sheet.m_general.SetDlgItemText(1060, c.text);
            PressOk(sheet);
            // After an accepted OK the sheet is closed, and what follows applies to a sheet that
            // stayed open.
            if (c.stored)
                return;
            ASSERT_TRUE(win::IsWindow(shown.sheet)) << c.text << ": the sheet stays open";
            win::HWND edit = win::GetDlgItem(sheet.m_general.m_hWnd, 1060);
            EXPECT_EQ(win::GetFocus(), edit) << c.text;
            // EM_GETSEL packs the start of the selection in the low word and its end in the high
            // word. The whole text must be selected, ready to be overtyped: for "201" that is 0
            // and 3, for the empty text 0 and 0.
            win::DWORD selection = win::DWORD(win::SendMessage(edit, win::EM_GETSEL, 0, 0));
            EXPECT_EQ(win::LOWORD(selection), 0) << c.text;
            EXPECT_EQ(win::HIWORD(selection), std::string(c.text).size()) << c.text;
            // Leaving the page is refused the same way.
            EXPECT_FALSE(sheet.SetActivePage(kChat)) << c.text;
            EXPECT_EQ(sheet.GetActiveIndex(), kGeneral) << c.text;
            PressCancel(sheet);
        });
        EXPECT_EQ(Settings().MaxObservers, c.stored ? c.stored : 10) << c.text;
        if (c.stored) {
            EXPECT_TRUE(Boxes().empty()) << c.text;
        } else {
            // One box comes from OK and one from the attempt to change the tab. A third would mean
            // that Cancel validates too, which it must not.
            EXPECT_EQ(Boxes(), (std::vector<std::string>{kObserversBox, kObserversBox})) << c.text;
            EXPECT_TRUE(savingEdition.saves.empty()) << c.text;
        }
    }
}

TEST_F(PrefDlgTest, GeneralStoresItsFieldsAndFileSendingOnlyWhenTheEditionOffersIt)
{
    for (int sendFile : {1, 0}) {
        savingEdition.sendFile = sendFile;
        // Cleared so that a 1 afterwards can only come from this run of the sheet.
        Settings().EnableSendingFiles = 0;
        bool boxShown = false;
        RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
            // Read while the sheet is up, because the window is gone once OK has closed it.
            boxShown = sheet.m_general.GetDlgItem(1183)->IsWindowVisible() != 0;
            // SetCheck does not look at visibility, so the box is clicked even when the edition
            // hides it. The stored value must still be 0 then.
            SetCheck(sheet.m_general, 1183, true);
            sheet.m_general.SetDlgItemText(1099, "other.example.net");
            sheet.m_general.SetDlgItemText(1100, "http://www.example.net/hall");
            sheet.m_general.SetDlgItemText(1101, "lists/zxserver.hst");
            sheet.m_general.SetDlgItemText(1132, "places.txt");
            SetCheck(sheet.m_general, 1095, true);
            PressOk(sheet);
        });
        EXPECT_EQ(boxShown, sendFile != 0);
        EXPECT_EQ(Settings().EnableSendingFiles, sendFile);
        EXPECT_EQ(Settings().HomeServer, "other.example.net");
        EXPECT_EQ(Settings().HomeURL, "http://www.example.net/hall");
        // The home URL is held in two places, the settings and the application object, and OK has
        // to update both.
        EXPECT_EQ(app->m_homeUrl, "http://www.example.net/hall");
        EXPECT_EQ(Settings().ListFile, "lists/zxserver.hst");
        EXPECT_EQ(Settings().Favorite, "places.txt");
        EXPECT_EQ(Settings().AutoLanding, 1);
    }
}

TEST_F(PrefDlgTest, EmoticonsPageReadsItsNumberAndOffersItsFieldsOnlyWhenShown)
{
    struct Case
    {
        const char* text;
        int32_t stored;
    };
    // Unlike the number of observers, no input is refused here. Leading digits count, so "3x"
    // gives 3, and text without any gives 0. 2147483648 is one more than an int32_t can hold and
    // gives 0 rather than the largest value.
    const Case cases[] = {{"12", 12}, {"abc", 0}, {"", 0}, {"3x", 3}, {"2147483648", 0}, {"99999999999", 0}};
    for (const Case& c : cases) {
        Settings().DisplayEmoticons = 1;
        RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
            win::CWnd& page = Visit(sheet, kEmoticons);
            EXPECT_EQ(page.GetDlgItemText(1224), "5");
            // The setting starts at 1, so false and then true are both real clicks. Ending on true
            // leaves the fields enabled for the typing below and makes the stored DisplayEmoticons
            // 1.
            for (bool show : {false, true}) {
                SetCheck(page, 1223, show);
                for (int id : {1224, 1221, 1222})
                    EXPECT_EQ(page.GetDlgItem(id)->IsWindowEnabled() != 0, show) << id;
            }
            page.SetDlgItemText(1224, c.text);
            page.SetDlgItemText(1221, "faces.emo");
            PressOk(sheet);
        });
        EXPECT_EQ(Settings().MaxEmoticonsPerLine, c.stored) << c.text;
        EXPECT_EQ(Settings().EmoticonPath, "faces.emo");
        EXPECT_EQ(Settings().DisplayEmoticons, 1);
        Settings().MaxEmoticonsPerLine = 5;
    }
}

TEST_F(PrefDlgTest, IMsPageFixesTheAwayMessageAtOk)
{
    struct Case
    {
        bool ignoreAll;
        const char* typed;
        const char* stored;
    };
    // With the box on, an empty message is replaced by the standard sentence and a typed one is
    // kept. With it off, the message is stored empty even though "Busy" was typed.
    const Case cases[] = {
        {true, "", "Not accepting IMs at this time."},
        {true, "Busy", "Busy"},
        {false, "Busy", ""},
    };
    for (const Case& c : cases) {
        RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
            win::CWnd& page = Visit(sheet, kIMs);
            SetCheck(page, 763, c.ignoreAll);
            EXPECT_EQ(page.GetDlgItem(1220)->IsWindowEnabled() != 0, c.ignoreAll);
            // The message field stays enabled in both states; it is control 1220 that follows the
            // box.
            EXPECT_TRUE(page.GetDlgItem(774)->IsWindowEnabled());
            page.SetDlgItemText(774, c.typed);
            PressOk(sheet);
        });
        EXPECT_EQ(Settings().AwayMsg, c.stored) << c.typed;
        EXPECT_EQ(Settings().IgnoreAllIMs, c.ignoreAll ? 1 : 0);
    }
}

TEST_F(PrefDlgTest, ChatPageStoresTheSelectedBalloonDuration)
{
    struct Case
    {
        int32_t before;
        int checkedShown; // control id, 0: none
        int choose;       // control id to click, 0: none
        int32_t stored;
    };
    // The buttons 1043 to 1045 stand for the values 0 to 2, so 1 shows 1044 and choosing 1045
    // stores 2. A value outside that range, such as 7, checks no button, and OK without a choice
    // then stores -1.
    const Case cases[] = {{1, 1044, 0, 1}, {1, 1044, 1045, 2}, {7, 0, 0, -1}, {-1, 0, 1043, 0}};
    for (const Case& c : cases) {
        Settings().BalloonTime = c.before;
        RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
            win::CPropertyPage& page = Visit(sheet, kChat);
            EXPECT_EQ(page.GetCheckedRadioButton(1043, 1045), c.checkedShown) << c.before;
            if (c.choose)
                Click(page, c.choose);
            PressOk(sheet);
        });
        EXPECT_EQ(Settings().BalloonTime, c.stored) << c.before;
    }
}

// The avatar page shows the galleries' folders with "/" between their parts, whatever the settings
// file wrote; OK stores them as shown.
TEST_F(PrefDlgTest, AvatarPageShowsTheGalleryFoldersWithSlashes)
{
    const std::string home = "/home/member/run-home/";
    Settings().Pictures = home + "Exts\\StockAvatars\\";
    Settings().PersonPict = home + "Exts\\Gallery\\";
    RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
        win::CPropertyPage& page = Visit(sheet, kAvatars);
        auto shown = [&](int id) {
            // Zeroed first, so a read that fails yields an empty string and a plain mismatch
            // below.
            char text[512] = {};
            win::GetDlgItemText(page.m_hWnd, id, text, int(sizeof text));
            return std::string(text);
        };
        EXPECT_EQ(shown(1102), home + "Exts/StockAvatars/");
        EXPECT_EQ(shown(1059), home + "Exts/Gallery/");
        PressOk(sheet);
    });
    EXPECT_EQ(Settings().Pictures, home + "Exts/StockAvatars/");
    EXPECT_EQ(Settings().PersonPict, home + "Exts/Gallery/");
}

TEST_F(PrefDlgTest, BrowseButtonsFillTheirFieldAndWaveFilesPlayAtOnce)
{
    struct Case
    {
        int page;
        int button;
        int edit;
        const char* file;
        const char* firstFilter;
        bool readOnlyShown;
        // The settings field that must receive the chosen path, though not before OK.
        std::string CAppSettings::*field;
        bool plays;
    };
    const Case cases[] = {
        {kGeneral, 1092, 1101, "zxserver.hst", "Community List Files (*.hst) ", false,
         &CAppSettings::ListFile, false},
        {kGeneral, 1133, 1132, "places.txt", "Programs (*.txt) ", true, &CAppSettings::Favorite, false},
        {kEmoticons, 1222, 1221, "faces.emo", "Emoticon Files (*.emo) ", false, &CAppSettings::EmoticonPath,
         false},
        {kVoice, 1219, 1216, "ring.wav", "WAV (*.wav) ", false, &CAppSettings::CallRingSound, true},
        {kVoice, 1221, 1218, "bye.wav", "WAV (*.wav) ", false, &CAppSettings::CallHangupSound, true},
        {kIMs, 1217, 1215, "im.wav", "WAV (*.wav) ", false, &CAppSettings::ImSound, true},
    };
    Settings().DisplayEmoticons = 1; // the settings file is offered only while emoticons are shown
    for (const Case& c : cases) {
        folder.write(c.file, "RIFF");
        const std::string path = folder.path(c.file);
        ui.log.clear();
        win::FileDialogShown seen;
        // Takes the place of the user in the file dialog: it keeps a copy of what the dialog was
        // opened with, to be checked after the sheet has closed, and answers with the prepared
        // file.
        win::SetFileDialogScript([&](const win::FileDialogShown& shown) {
            seen = shown;
            win::FileDialogAnswer answer;
            answer.name = path;
            return answer;
        });
        RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown&) {
            win::CWnd& page = Visit(sheet, c.page);
            Click(page, c.button);
            EXPECT_EQ(page.GetDlgItemText(c.edit), path) << c.file;
            EXPECT_NE(Settings().*c.field, path) << c.file << ": stored only at OK";
            if (c.page != kGeneral)
                Visit(sheet, kGeneral);
            PressOk(sheet);
        });
        // Also proves that the button opened a dialog at all. front() on an empty list would be
        // undefined, so the test stops here in that case.
        ASSERT_FALSE(seen.filters.empty()) << c.file;
        EXPECT_EQ(seen.filters.front(), c.firstFilter) << c.file;
        EXPECT_EQ(seen.readOnlyShown, c.readOnlyShown) << c.file;
        EXPECT_EQ(seen.readOnlyChecked, c.readOnlyShown) << c.file;
        EXPECT_EQ(Settings().*c.field, path) << c.file;
        std::vector<std::string> expected;
        // The sound is played when the file is chosen, therefore before the OK entry, and OK must
        // not play it again.
        if (c.plays)
            expected.push_back("PlayWaveFile(" + path + ")");
        expected.push_back("ApplyEmoticonSettings");
        EXPECT_EQ(ui.log, expected) << c.file;
    }
}

// A label, box or button of one line shows its whole text (a note of several lines wraps).
bool TextFits(win::HWND control)
{
    // Longer class names are cut to 15 characters and a terminator. That does no harm, as the two
    // names looked for are shorter and a cut one cannot equal them.
    std::array<char, 16> cls{};
    win::GetClassName(control, cls.data(), int(cls.size()));
    const std::string kind = cls.data();
    const std::string text = win::CWnd::FromHandle(control)->GetWindowText();
    if (text.empty() || (kind != "Static" && kind != "Button"))
        return true;
    win::HDC dc = win::GetDC(control);
    // The control's font, the GUI font when it was given none (as the controls draw).
    auto font = win::HGDIOBJ(win::SendMessage(control, win::WM_GETFONT, 0, 0));
    // The text must be measured in the font the control draws with. The old font is kept because
    // it has to be selected back before the DC is released.
    win::HGDIOBJ old = win::SelectObject(dc, font ? font : win::GetStockObject(win::DEFAULT_GUI_FONT));
    win::SIZE extent{};
    win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &extent);
    win::TEXTMETRIC metrics{};
    win::GetTextMetrics(dc, &metrics);
    win::SelectObject(dc, old);
    win::ReleaseDC(control, dc);
    win::RECT r;
    win::GetClientRect(control, &r);
    // Room for two lines or more counts as wrapping text and is not measured. With a line height
    // of 13, that starts at a client height of 26.
    if (r.bottom - r.top >= 2 * metrics.tmHeight)
        return true;
    // A check box or option button draws its box and a gap before the text.
    const bool box =
        kind == "Button" && (win::GetWindowLong(control, win::GWL_STYLE) & 0xF) != win::BS_PUSHBUTTON;
    return extent.cx + (box ? 16 : 0) <= r.right - r.left;
}

// Every page as the sheet shows it, saved as a picture in the build folder to be looked at; the
// sheet's frame and each page's layout checked: the tabs in order, only OK and Cancel shown,
// every control inside its page and none over another.
TEST_F(PrefDlgTest, EveryPageLaysOutItsControlsInsideThePage)
{
    const std::vector<std::string> titles = {"General", "Emoticons",      "Chat", "Avatars",
                                             "Voice",   "Gestures/Tours", "IMs"};
    RunSheet([&](CPrefDlg& sheet, const win::PropertySheetShown& shown) {
        EXPECT_EQ(shown.caption, "Preferences");
        EXPECT_EQ(shown.pages, titles);
        EXPECT_EQ(shown.current, kGeneral);
        // All four buttons must be present in the sheet's record; Apply and Help are there but
        // hidden.
        for (int id : {win::IDOK, win::IDCANCEL, win::ID_APPLY_NOW, win::IDHELP}) {
            const win::PropertySheetShown::Button* button = shown.find(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->visible, id == win::IDOK || id == win::IDCANCEL) << id;
        }
        win::RECT sheetRect, desktop;
        win::GetWindowRect(shown.sheet, &sheetRect);
        win::GetWindowRect(win::GetDesktopWindow(), &desktop);
        // The sums of opposite edges are twice the centres, which avoids halves. A difference of 1
        // is half a pixel, unavoidable when the sheet's size and the desktop's differ by an odd
        // number.
        EXPECT_LE(std::abs((sheetRect.left + sheetRect.right) - (desktop.left + desktop.right)), 1);
        EXPECT_LE(std::abs((sheetRect.top + sheetRect.bottom) - (desktop.top + desktop.bottom)), 1);

        for (int index = 0; index < int(titles.size()); ++index) {
            win::CWnd& page = Visit(sheet, index);
            win::test::Pump();
            win::UpdateWindow(shown.sheet);
            std::string name = titles[size_t(index)];
            // The slash in "Gestures/Tours" would otherwise be taken as a folder in the picture's
            // path.
            std::replace(name.begin(), name.end(), '/', '-');
            const std::string shot = std::string(ZX_TEST_OUTPUT) + "/preferences-" + name + ".png";
            EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(shown.sheet, shot)) << shot;

            win::RECT area;
            page.GetClientRect(&area);
            std::vector<std::pair<int, win::RECT>> controls;
            for (win::CWnd* child = page.GetWindow(win::GW_CHILD); child; child = child->GetNextWindow()) {
                win::RECT r;
                child->GetWindowRect(&r);
                // Brings the control's rectangle from screen coordinates into those of the page,
                // where area is measured as well.
                page.ScreenToClient(&r);
                EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right &&
                            r.bottom <= area.bottom)
                    << name << " control " << child->GetDlgCtrlID();
                // Compares with the controls already collected, so each pair is tested once.
                // Rectangles that merely share an edge do not intersect. Hidden controls take part
                // too, and a frame drawn around other controls would fail.
                for (const auto& [otherId, other] : controls) {
                    win::RECT both;
                    EXPECT_FALSE(win::IntersectRect(&both, &r, &other))
                        << name << " controls " << otherId << " and " << child->GetDlgCtrlID();
                }
                EXPECT_TRUE(TextFits(child->m_hWnd)) << name << " control " << child->GetDlgCtrlID() << " \""
                                                     << child->GetWindowText() << "\" is cut";
                controls.emplace_back(child->GetDlgCtrlID(), r);
            }
            // Without this, a page that came up with no controls would pass, as the loop above
            // would have nothing to check.
            EXPECT_FALSE(controls.empty()) << name;
        }
        PressCancel(sheet);
    });
}

} // namespace prefs
} // namespace
} // namespace coretest
