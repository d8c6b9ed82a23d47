// The Preferences sheet: the connection mode's radios against the stored value and the controls
// each mode shows, the checks OK makes on every page before it writes anything, the message and
// alert values, the password kept out of sight, and a SOCKS5 sign-on set up through it.

#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/KestoSecrets.h"
#include "buddylist/dialogs/CPreference.h"
#include "buddylist/dialogs/ConnectivityRules.h"
#include "lib/tmbl/TmblDebug.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/PropertySheet.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/profile/Profile.h"
#include "tests/buddylist/frame/DanteSocks5.h"
#include "tests/buddylist/frame/FrameKit.h"

#include <functional>

using namespace frametest;

namespace {

using Page = CPreference::Page;

// These tests work the Preferences sheet through its controls and then read the settings object to
// see what OK stored. Run opens the sheet under a script and cancels it if the script leaves it
// up, so values reach the settings only through an accepted OK. The small helpers press, check,
// type and query single controls by id on a given page. SetUp fills the settings with known values
// that differ from what the tests type, which lets a kept value be told from an overwritten one.
// The last test goes further and signs on through a real proxy process with what the sheet stored.
class PreferencesTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ini.SetServer("socks.example");
        ini.SetPort(1080);
        ini.SetHttpsServer("https.example");
        ini.SetHttpsPort(443);
        ini.SetCommunity("chat.example");
        ini.SetAwayMessage("Out to lunch");
        ini.SetAwayEmail("me@example.com");
        ini.SetInviteMsg("Join us");
        ini.SetInviteNickName("Me");
        ini.SetMaxEmo(5);
        ini.SetMessageAlertFile("im.wav");
        ini.SetPeopleEntryAlertFile("in.wav");
    }
    void TearDown() override
    {
        // These scripts hold references to test locals and must not outlive them.
        win::SetPropertySheetScript(nullptr);
        win::SetFileDialogScript(nullptr);
        FrameTest::TearDown();
    }

    // What a script gets to work with. Both members are borrowed from Run and are valid only while
    // the sheet is up.
    struct Shown
    {
        CPreference& sheet;
        win::HWND window;
        win::HWND Page(int index) const { return sheet.GetPage(index)->m_hWnd; }
        // Page( calls the method above, while Page:: still finds the enumeration, because name
        // lookup before :: ignores functions.
        win::HWND Connectivity() const { return Page(Page::ConnectivityPage); }
        win::HWND Messages() const { return Page(Page::MessagesPage); }
        win::HWND Alerts() const { return Page(Page::AlertsPage); }
    };
    // Runs the sheet with the script; answers DoModal's result. stayedOpen: OK left it up.
    win::INT_PTR Run(const std::function<void(Shown&)>& script, int firstPage = Page::AlertsPage)
    {
        // The sheet takes two settings objects: the first receives the connection values. Here
        // both are the same, so every test can read its results from ini.
        CPreference sheet(ini, ini, firstPage);
        win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
            Shown s{sheet, shown.sheet};
            script(s);
            // A script that only looks, or whose OK was refused, leaves the sheet open. Cancelling
            // here lets DoModal return and makes IDCANCEL the result of a refusal.
            if (win::IsWindow(shown.sheet) && win::IsWindowVisible(shown.sheet))
                Press(shown.sheet, win::IDCANCEL);
        });
        return sheet.DoModal();
    }
    // OK pressed; true when the sheet stayed up.
    static bool PressOk(const Shown& s)
    {
        // SendMessage runs the whole OK handling before it returns, so the window's state right
        // after tells whether the sheet was refused.
        Press(s.window, win::IDOK);
        return win::IsWindow(s.window) && win::IsWindowVisible(s.window);
    }
    static void Press(win::HWND window, int id)
    {
        // Sends the notification alone and changes no check mark. That suits push buttons; radios
        // and check boxes go through Click.
        win::SendMessage(window, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(window, id)));
    }
    // A button clicked as the member would: radios and boxes change their check first.
    static void Click(win::HWND page, int id)
    {
        win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0);
    }
    static void Check(win::HWND page, int id, bool on)
    {
        // Clicks only when the state differs, since a second click would turn a check box back.
        // Radios are only ever asked for with true, as clicking one cannot clear it.
        if ((win::IsDlgButtonChecked(page, id) == win::BST_CHECKED) != on)
            Click(page, id);
    }
    static std::string Text(win::HWND window, int id)
    {
        char text[256] = {};
        win::GetDlgItemText(window, id, text, sizeof(text));
        return text;
    }
    static void Type(win::HWND page, int id, const std::string& text)
    {
        // Replaces the whole text and works on hidden or disabled controls too, so a test can fill
        // fields the current mode does not show.
        win::SetDlgItemText(page, id, text.c_str());
    }
    // Shown by the page's own choice: the page itself may be behind another.
    static bool Shows(win::HWND page, int id)
    {
        // IsWindowVisible would also demand visible parents and so fail for each control on a page
        // behind another. The style bit belongs to the control alone.
        return win::GetWindowLongPtr(win::GetDlgItem(page, id), win::GWL_STYLE) & win::WS_VISIBLE;
    }
    static bool Enabled(win::HWND page, int id) { return win::IsWindowEnabled(win::GetDlgItem(page, id)); }
    static bool Checked(win::HWND page, int id)
    {
        return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED;
    }

    CIniSettings ini{"/nowhere"};
};

using P = CConnectivityPage;

TEST_F(PreferencesTest, TheSheetShowsThreePagesWithOnlyOkAndCancel)
{
    std::vector<std::string> pages;
    CPreference sheet(ini, ini, Page::MessagesPage);
    win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
        EXPECT_EQ(shown.caption, "Preferences");
        pages = shown.pages;
        // The sheet opens on the page asked for, here the second of the three.
        EXPECT_EQ(shown.current, int(Page::MessagesPage));
        for (int hidden : {9, 12321})
            EXPECT_TRUE(!shown.find(hidden) || !shown.find(hidden)->visible) << hidden;
        // OK checks all the pages, including ones the member never opened, so their windows have
        // to exist from the start.
        for (int page = 0; page < 3; ++page)
            EXPECT_NE(sheet.GetPage(page)->m_hWnd, nullptr) << "every page exists before OK";
        Press(shown.sheet, win::IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), win::IDCANCEL);
    EXPECT_EQ(pages, (std::vector<std::string>{"Alerts", "Messages/Emoticons", "Connectivity"}));
}

TEST_F(PreferencesTest, EachPageIsPaintedForALook)
{
    // Mode 1 selects SOCKS, the mode that shows the most controls, so the connectivity picture is
    // the fullest one.
    ini.SetUseSocksProxy(1);
    ini.SetProtocol(1);
    ini.Set5NamePassword(1);
    Run([&](Shown& s) {
        const char* const names[] = {"alerts", "messages", "connectivity"};
        for (int page = 0; page < 3; ++page) {
            s.sheet.SetActivePage(page);
            // UpdateWindow paints at once and the pending messages are worked off next; saving
            // earlier could catch the page that was active before.
            win::UpdateWindow(s.window);
            win::test::PumpPending();
            const std::string path =
                std::string(ZX_TEST_OUTPUT) + "/kesto-preferences-" + names[page] + ".png";
            EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(s.window, path)) << path;
        }
    });
}

TEST_F(PreferencesTest, TheModeRadiosMapToTheStoredValueBothWays)
{
    const struct
    {
        // The stored numbers do not follow the order of the radios: 0 is no proxy, 1 SOCKS, 2 FTP
        // and 3 HTTPS. A value outside these, such as 7, shows as FTP and is stored as 2 by the
        // next OK.
        int stored, radio, storedAfterOk;
    } cases[] = {{0, P::kNoProxy, 0}, {1, P::kSocks, 1}, {2, P::kFtp, 2}, {3, P::kHttps, 3}, {7, P::kFtp, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ini.SetUseSocksProxy(c.stored);
        // Remains 0, which matches none of the expected radios, when no radio is checked.
        int checked = 0;
        EXPECT_EQ(Run([&](Shown& s) {
                      for (int radio : {P::kNoProxy, P::kFtp, P::kHttps, P::kSocks})
                          if (Checked(s.Connectivity(), radio))
                              checked = radio;
                      // OK is pressed with nothing touched, so the value stored afterwards comes
                      // purely from the radio that the old value selected.
                      EXPECT_FALSE(PressOk(s));
                  }),
                  win::IDOK);
        EXPECT_EQ(checked, c.radio);
        EXPECT_EQ(ini.GetUseSocksProxy(), c.storedAfterOk);
    }
    // Every index goes back to the value it came from.
    for (int stored : {0, 1, 2, 3})
        EXPECT_EQ(connectivity::SettingFromMode(connectivity::ModeFromSetting(stored)), stored);
}

TEST_F(PreferencesTest, EachModeShowsAndEnablesItsOwnControls)
{
    // Control ids by the layout they belong to. 1081 to 1083 are shared by the SOCKS and HTTPS
    // layouts, so switching between these two must not hide them.
    const std::vector<int> socks = {1081, 1082, 1083, 1028, 1029, 1088, 1032, 1033, 1084, 1036,
                                    1006, 1037, 1085, 1030, 1086, 1031, 1087, 1038, 1039, 1040};
    const std::vector<int> https = {1081, 1082, 1083, 1034, 1035};
    // No proxy and FTP share this layout.
    const std::vector<int> direct = {1105, 1104, 1103};
    // The union of the three lists. Each id in it is looked at in every case, so a control left
    // over from another mode is caught as well as a missing one.
    const std::vector<int> all = {1081, 1082, 1083, 1028, 1029, 1088, 1032, 1033, 1084,
                                  1036, 1006, 1037, 1085, 1030, 1086, 1031, 1087, 1038,
                                  1039, 1040, 1034, 1035, 1105, 1104, 1103};
    const struct
    {
        const char* what;
        int mode;
        // Set in modes that ignore them too: FTP runs with both on, and SOCKS4 with the login box
        // checked, to show that neither brings up or enables anything there.
        bool socks5, namePassword;
        // shown is complete: whatever it omits must be hidden. The other two are samples, and an
        // id in neither is not checked, as 1039 with a SOCKS5 login.
        std::vector<int> shown, enabled, disabled;
    } cases[] = {
        {"no proxy", P::kNoProxy, false, false, direct, {1103}, {}},
        {"FTP", P::kFtp, true, true, direct, {1103}, {}},
        {"HTTPS", P::kHttps, false, false, https, {1034, 1035}, {}},
        {"SOCKS4",
         P::kSocks,
         false,
         true,
         socks,
         {1028, 1029, 1032, 1033, 1036},
         {1037, 1030, 1031, 1038, 1039, 1040}},
        {"SOCKS5 without login", P::kSocks, true, false, socks, {1037, 1038, 1039, 1040}, {1036, 1030, 1031}},
        {"SOCKS5 with login", P::kSocks, true, true, socks, {1037, 1030, 1031, 1038, 1040}, {1036}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run([&](Shown& s) {
            const win::HWND page = s.Connectivity();
            // From another mode, so that the click is what lays the page out.
            Click(page, c.mode == P::kNoProxy ? P::kSocks : P::kNoProxy);
            // The protocol and the login box are set before the final mode click, so that click
            // has to take their state into account when it enables controls. 1036 is enabled for
            // SOCKS4 only and 1037 for SOCKS5 only.
            Check(page, c.socks5 ? P::kSocks5 : P::kSocks4, true);
            Check(page, P::kNamePassword, c.namePassword);
            Click(page, c.mode);
            for (int id : all) {
                const bool expected = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
                EXPECT_EQ(Shows(page, id), expected) << id;
            }
            for (int id : c.enabled)
                EXPECT_TRUE(Enabled(page, id)) << id;
            for (int id : c.disabled)
                EXPECT_FALSE(Enabled(page, id)) << id;
        });
    }
}

TEST_F(PreferencesTest, OkChecksTheProxyInUseAndStoresWhatPassed)
{
    // Given for a port that is filled in but is no number from 1 to 65535: 0, -1, x and 65536 are
    // all refused, while 65535 passes.
    const std::string portBox = "Please enter a port number from 1 to 65535.";
    // An empty server or an empty port gives this message instead, so a missing port is told
    // differently from a bad one.
    const std::string proxyBox = "Please enter proxy Server and Port number";
    // Asked for only under SOCKS5 with the login box checked, when either half is empty. The
    // SOCKS4 case with the same box checked passes with both empty.
    const std::string loginBox =
        "Please enter user name and password or uncheck the User Name/ Password checkbox";
    const struct
    {
        const char* what;
        int mode;
        bool socks5, namePassword;
        std::string server, port, name, password;
        // Empty when OK accepts the input.
        std::string box;
        // For a refused case the mode is the 0 set before the run, and the port is not looked at.
        // Without a proxy the port text goes unchecked, and "x" is stored as 0.
        int storedMode, storedPort;
    } cases[] = {
        {"SOCKS 1080", P::kSocks, false, false, "proxy", "1080", "", "", "", 1, 1080},
        {"SOCKS 65535", P::kSocks, false, false, "proxy", "65535", "", "", "", 1, 65535},
        {"SOCKS 65536", P::kSocks, false, false, "proxy", "65536", "", "", portBox, 0, 0},
        {"SOCKS 0", P::kSocks, false, false, "proxy", "0", "", "", portBox, 0, 0},
        {"SOCKS x", P::kSocks, false, false, "proxy", "x", "", "", portBox, 0, 0},
        {"SOCKS -1", P::kSocks, false, false, "proxy", "-1", "", "", portBox, 0, 0},
        {"SOCKS without port", P::kSocks, false, false, "proxy", "", "", "", proxyBox, 0, 0},
        {"SOCKS without server", P::kSocks, false, false, "", "1080", "", "", proxyBox, 0, 0},
        {"SOCKS5 without password", P::kSocks, true, true, "proxy", "1080", "joe", "", loginBox, 0, 0},
        {"SOCKS5 without name", P::kSocks, true, true, "proxy", "1080", "", "pw", loginBox, 0, 0},
        {"SOCKS4 with the box checked", P::kSocks, false, true, "proxy", "1080", "", "", "", 1, 1080},
        {"HTTPS 8080", P::kHttps, false, false, "web", "8080", "", "", "", 3, 8080},
        {"HTTPS 70000", P::kHttps, false, false, "web", "70000", "", "", portBox, 0, 0},
        {"HTTPS without server", P::kHttps, false, false, "", "8080", "", "", proxyBox, 0, 0},
        {"no proxy keeps unchecked values", P::kNoProxy, false, false, "", "x", "", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Accepted cases write into the shared ini, so each case starts again from the values that
        // the refusal checks compare with.
        ini.SetUseSocksProxy(0);
        ini.SetPort(1080);
        ini.SetHttpsPort(443);
        // Boxes() is compared with this case's message alone, so what earlier cases left behind
        // has to be out of the way.
        Take();
        bool stayed = false;
        const auto result = Run([&](Shown& s) {
            const win::HWND page = s.Connectivity();
            Click(page, c.mode);
            Check(page, c.socks5 ? P::kSocks5 : P::kSocks4, true);
            Check(page, P::kNamePassword, c.namePassword);
            // HTTPS has its own server and port fields. The other modes type into the SOCKS ones,
            // also when there is no proxy and those fields are hidden.
            const bool https = c.mode == P::kHttps;
            Type(page, https ? P::kHttpsServer : P::kServer, c.server);
            Type(page, https ? P::kHttpsPort : P::kPort, c.port);
            Type(page, P::kSocks5Name, c.name);
            Type(page, P::kSocks5Password, c.password);
            stayed = PressOk(s);
        });
        EXPECT_EQ(Boxes(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        EXPECT_EQ(stayed, !c.box.empty());
        // A refused sheet is still open when the script ends, and Run cancels it.
        EXPECT_EQ(result, c.box.empty() ? win::IDOK : win::IDCANCEL);
        EXPECT_EQ(ini.GetUseSocksProxy(), c.storedMode);
        if (c.box.empty()) {
            // Each proxy kind keeps its own port setting, so the one read back depends on the
            // mode.
            EXPECT_EQ(c.mode == P::kHttps ? ini.GetHttpsPort() : ini.GetPort(), c.storedPort);
        } else {
            EXPECT_EQ(ini.GetPort(), 1080) << "a refusal writes nothing";
        }
    }
}

TEST_F(PreferencesTest, TheSocks5PasswordIsMaskedAndGoesToTheSecretStore)
{
    ini.Set5Password("old secret");
    Run([&](Shown& s) {
        const win::HWND page = s.Connectivity();
        // ES_PASSWORD makes the edit control draw a placeholder for each character.
        EXPECT_TRUE(win::GetWindowLongPtr(win::GetDlgItem(page, P::kSocks5Password), win::GWL_STYLE) &
                    win::ES_PASSWORD);
        Type(page, P::kSocks5Password, "new secret");
        EXPECT_FALSE(PressOk(s));
    });
    EXPECT_TRUE(ini.Get5Password() == "new secret");
    // The settings file is looked at after Save, when anything that goes into it has been written.
    // The password must turn up in the secret store and nowhere in the file.
    ini.Save();
    const auto stored = win::secrets::Get(std::string(kesto::kSocks5PasswordSecret));
    // Get may find nothing, so the result is tested before it is dereferenced.
    EXPECT_TRUE(stored && *stored == "new secret");
    EXPECT_EQ(win::test::ReadWholeFile(CIniSettings::MainSettingsFile()).find("new secret"),
              std::string::npos);
}

TEST_F(PreferencesTest, MessageFieldsLeftEmptyKeepTheirValuesAndABadLimitIsTold)
{
    using M = CMessagesPage;
    const auto result = Run([&](Shown& s) {
        const win::HWND page = s.Messages();
        EXPECT_EQ(Text(page, M::kAwayMessage), "Out to lunch");
        EXPECT_EQ(win::SendDlgItemMessage(page, M::kAwayMessage, win::EM_GETLIMITTEXT, 0, 0), 70);
        EXPECT_EQ(win::SendDlgItemMessage(page, M::kNickname, win::EM_GETLIMITTEXT, 0, 0), 8);
        // These three are emptied and must keep their old values after OK: an empty field here
        // means no change, not an empty setting.
        for (int id : {M::kAwayMessage, M::kAwayEmail, M::kNickname})
            Type(page, id, "");
        Type(page, M::kInvitation, "Come along");
        // Not a number, so the limit stays 5. Unlike a bad port this does not hold the sheet open:
        // the message appears and the other values are still stored.
        Type(page, M::kMaxEmoticons, "abc");
        Check(page, M::kShowAwayMsg, false);
        EXPECT_FALSE(PressOk(s)) << "the bad limit is told and OK goes on";
    });
    EXPECT_EQ(result, win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(ini.GetMaxEmo(), 5);
    EXPECT_EQ(ini.GetAwayMessage(), "Out to lunch");
    EXPECT_EQ(ini.GetAwayEmail(), "me@example.com");
    EXPECT_EQ(ini.GetInviteNickName(), "Me");
    EXPECT_EQ(ini.GetInviteMsg(), "Come along");
    EXPECT_EQ(ini.GetShowAwayMsg(), 0);

    // The second run gives a proper number, to show that the limit is stored once it can be read.
    Take();
    Run([&](Shown& s) {
        Type(s.Messages(), M::kMaxEmoticons, "12");
        PressOk(s);
    });
    EXPECT_EQ(ini.GetMaxEmo(), 12);
}

TEST_F(PreferencesTest, AnAlertThatPlaysNeedsAFileExceptForConferences)
{
    using A = CAlertsPage;
    // The table is indexed by the kind of alert and holds the ids of its play box, file field and
    // browse button.
    const auto& entry = A::kControls[A::PeopleEntry];
    const auto& message = A::kControls[A::NewMessage];
    const auto& conference = A::kControls[A::ConfMessage];
    const struct
    {
        const char* what;
        int play, file;
        // Empty for conferences, which may be set to play without a file.
        std::string box;
    } cases[] = {
        {"people entry", entry.play, entry.file, "Please select a sound to play for people entry alert."},
        {"new message", message.play, message.file, "Please select a sound to play for new message alert."},
        {"conference", conference.play, conference.file, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Take();
        bool stayed = false;
        Run([&](Shown& s) {
            // Only an alert that plays needs a file, so the box has to be on before an empty field
            // counts as an error.
            Check(s.Alerts(), c.play, true);
            EXPECT_TRUE(Enabled(s.Alerts(), c.file)) << "a sound that plays can be chosen";
            Type(s.Alerts(), c.file, "");
            stayed = PressOk(s);
        });
        EXPECT_EQ(Boxes(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        EXPECT_EQ(stayed, !c.box.empty());
    }
    // The conference case is the last and the only one accepted, so these are the values its OK
    // stored: sound on and no file.
    EXPECT_EQ(ini.GetBeepConfIM(), 1);
    EXPECT_EQ(ini.GetConfMessageAlertFile(), "");
}

TEST_F(PreferencesTest, CancelAfterARefusedAlertLeavesEverySettingAsItWas)
{
    using A = CAlertsPage;
    // A known mode to start from, so that the SOCKS choice below would show up if it were stored.
    ini.SetUseSocksProxy(0);
    Run([&](Shown& s) {
        // Changes are made on the other two pages as well, and both are valid by themselves. If a
        // page wrote its values before the alerts were checked, they would survive the Cancel, and
        // the server would read "elsewhere".
        Click(s.Connectivity(), P::kSocks);
        Type(s.Connectivity(), P::kServer, "elsewhere");
        Type(s.Messages(), CMessagesPage::kAwayMessage, "Gone fishing");
        Check(s.Alerts(), A::kControls[A::PeopleEntry].play, true);
        Type(s.Alerts(), A::kControls[A::PeopleEntry].file, "");
        // The alert without a file holds the sheet open, and nothing may have been written at this
        // point.
        EXPECT_TRUE(PressOk(s));
        Press(s.window, win::IDCANCEL);
    });
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Please select a sound to play for people entry alert."});
    EXPECT_EQ(ini.GetUseSocksProxy(), 0);
    EXPECT_EQ(ini.GetServer(), "socks.example");
    EXPECT_EQ(ini.GetAwayMessage(), "Out to lunch");
    EXPECT_EQ(ini.GetPeopleEntryAlertFile(), "in.wav");
}

TEST_F(PreferencesTest, PlaySoundEnablesTheFileAndBrowseOffersWavFiles)
{
    using A = CAlertsPage;
    const auto& entry = A::kControls[A::PeopleEntry];
    home.write("sounds/door.wav", "RIFF");
    std::vector<std::string> filters;
    win::SetFileDialogScript([&](const win::FileDialogShown& shown) {
        filters = shown.filters;
        win::FileDialogAnswer answer;
        // The button is left at its default, which counts as accepting the file.
        answer.name = home.path("sounds/door.wav");
        return answer;
    });
    Run([&](Shown& s) {
        const win::HWND page = s.Alerts();
        // Turned off first and then on, so both changes are seen whatever the stored value was.
        Check(page, entry.play, false);
        EXPECT_FALSE(Enabled(page, entry.file));
        EXPECT_FALSE(Enabled(page, entry.browse));
        Check(page, entry.play, true);
        EXPECT_TRUE(Enabled(page, entry.browse));
        for (int id : {1078, 1074, 1075, 1077, 1076})
            EXPECT_FALSE(Shows(page, id)) << "People Exit stays hidden: " << id;
        // The file dialog runs and is answered within this call, so the field already holds the
        // chosen path on the next line.
        Press(page, entry.browse);
        EXPECT_EQ(Text(page, entry.file), home.path("sounds/door.wav"));
        PressOk(s);
    });
    // Stays empty if Browse never opened a dialog, and the next line reads the first entry.
    ASSERT_FALSE(filters.empty());
    EXPECT_EQ(filters[0], "WAV Files (*.wav)");
    EXPECT_EQ(ini.GetPeopleEntryAlertFile(), home.path("sounds/door.wav"));
}

TEST_F(PreferencesTest, AfterOkASocks5SignOnGoesThroughTheProxy)
{
    // A local of the test, because the proxy has to keep running until the sign-on at the end is
    // through.
    ProxyProcess proxy;
    uint16_t proxyPort = 0;
    std::string password;
    // Starts the proxy and fills in the port it listens on and the password it expects; both are
    // typed into the sheet below.
    StartDante(proxy, proxyPort, password);
    // A fatal failure inside a helper only leaves that helper, so the test has to stop itself.
    if (HasFatalFailure())
        return;
    // The callback changes no setting, so the proxy values used below come from the sheet.
    StartFrame(true, {}, [](CSettings&) {});
    // The sheet as the program opens it: the frame's settings take the connection values.
    editPreferences = [&](CSettings& frameSettings) {
        // Two different objects this time: the connection values go to the frame's settings, which
        // the sign-on uses, and the rest to ini.
        CPreference sheet(frameSettings, ini, Page::ConnectivityPage);
        win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
            const win::HWND page = sheet.GetPage(Page::ConnectivityPage)->m_hWnd;
            // Proxy mode first, then the protocol, then the login box, the order in which a member
            // meets them on the page.
            Click(page, P::kSocks);
            Click(page, P::kSocks5);
            Check(page, P::kNamePassword, true);
            Type(page, P::kServer, "127.0.0.1");
            Type(page, P::kPort, std::to_string(proxyPort));
            Type(page, P::kSocks5Name, kSocksUser);
            Type(page, P::kSocks5Password, password);
            Click(page, P::kResolveLocally);
            Press(shown.sheet, win::IDOK);
        });
        // Tells the frame whether the member accepted the sheet.
        return sheet.DoModal() == win::IDOK;
    };
    panelState.exists = true; // the command is offered while the list panel exists
    // The command is sent and not posted, so the sheet has been opened, filled and closed when
    // this returns, and its results can be checked at once.
    frame->SendMessage(win::WM_COMMAND, CMainFrame::kPreferencesCommand, 0);
    ASSERT_TRUE(Logged("preferences"));
    EXPECT_EQ(settings->GetUseSocksProxy(), 1);
    // Through a proxy the server's port is the library's own setting.
    home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    // The library may have read its debug settings before the port was written to the file, so
    // what it remembers is dropped ahead of the sign-on.
    tmblResetDebugCache();
    // 0 only means that the sign-on got under way. The connection through the proxy is made
    // afterwards, which is why the service is waited for below.
    ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0) << proxy.output();
    // dante lets nobody through without the account's name and password.
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); })) << proxy.output();
}

} // namespace
