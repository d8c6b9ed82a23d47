/*
 * Drives the settings object against real files in a test home folder and checks what it leaves on
 * disk and what it reads back. A test usually sets values through a LoadedSettings, calls Save,
 * then compares whole files or asks for one key through the profile API, and may build a second
 * LoadedSettings over the same folder to see what survived. Values are split between kesto.ini,
 * shared by all members, and a file for the signed-on member, so a member name has to be set
 * before the personal values have a place to go. Two groups behave differently: the people-exit
 * values reach no file, and three dialog flags go to the file at once without Save.
 */
#include "buddylist/core/CIniSettings.h"

#include "platform/profile/Profile.h"
#include "tests/buddylist/core/SettingsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestotest::LoadedSettings;

// Adds the helpers that let a test look at the files without the settings object. If a getter and
// a setter agreed on a wrong key, a test that used only those two would still pass.
class CIniSettingsTest : public kestotest::SettingsFixture
{
protected:
    // A member signed on and saved once, so that the person file exists.
    void SignOn(const std::string& member)
    {
        // The object ends with this call, so a test that follows builds its own and depends on
        // what Save put in the files, not on values left in memory.
        LoadedSettings settings(program.path());
        settings.SetLastName(member);
        settings.Save();
    }

    // The text with "<kesto>" standing for kesto's folder.
    std::string InKesto(std::string text) const
    {
        // Each pass searches again from the start and the loop ends when no marker is left, so the
        // folder's path must not contain the marker itself. The 7 is the length of "<kesto>":
        // "<kesto>/a.wav" becomes the folder's path followed by "/a.wav".
        for (size_t at; (at = text.find("<kesto>")) != std::string::npos;)
            text.replace(at, 7, home.path("kesto"));
        return text;
    }

    std::string Stored(const std::string& file, const char* section, const char* key) const
    {
        char buffer[1024];
        // The buffer holds 1023 characters and the terminator, far more than the values stored in
        // these tests; a longer value would be cut and the comparison would fail.
        win::GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, KestoPath(file).c_str());
        return buffer;
    }
};

TEST_F(CIniSettingsTest, FirstStartWritesTheMainAndThePersonFile)
{
    // The folder has to be absent here, otherwise the mode checked below could belong to a folder
    // that the settings did not create.
    ASSERT_FALSE(std::filesystem::exists(home.path("kesto")));
    LoadedSettings settings(program.path());
    // The part before the @ names the person file, while the whole name is the key under
    // [Persons]: "joesmith@buddy" leads to joesmith.txt.
    settings.SetLastName("joesmith@buddy");
    // Set so that the expected text means something: the main file below must still show an empty
    // "Password=" line.
    settings.SetPassword("secret");
    settings.SetShowSignOn(0);
    settings.Save();

    // Only the owner may list or enter the folder.
    EXPECT_EQ(ModeOf(home.path("kesto")), 0700u);
    // The whole text is compared, so the order of sections and keys counts as well as the values.
    // ShowSignOn=0 comes from the setter above. CheckSavePass and the [Timer] section are absent
    // from a file made from nothing, although the next test shows that they are kept where they
    // already exist.
    EXPECT_EQ(Read("kesto.ini"), InKesto("[Settings]\n"
                                         "LaunchAtStartup=1\n"
                                         "ShowSignOn=0\n"
                                         "[Connectivity]\n"
                                         "UseSocksProxy=0\n"
                                         "Server=\n"
                                         "Port=1080\n"
                                         "Protocol=0\n"
                                         "4UserId=\n"
                                         "5NamePassword=0\n"
                                         "5Name=\n"
                                         "HttpsServer=\n"
                                         "HttpsPort=80\n"
                                         "5Password=\n"
                                         "5NameResolution=0\n"
                                         "[SignOn]\n"
                                         "Community=chat.rarozed.example\n"
                                         "LastName=joesmith@buddy\n"
                                         "Password=\n"
                                         "[Persons]\n"
                                         "Num=1\n"
                                         "joesmith@buddy=<kesto>/joesmith.txt\n"));
    // AwayEmail and InviteNickName are stored empty here, yet their getters answer
    // "joesmith@buddy" and "joesmith" for such a member, as the table of values further down
    // expects. The fallback is worked out on reading and is not written by Save.
    EXPECT_EQ(Read("joesmith.txt"), InKesto("[Settings]\n"
                                            "Invisible=0\n"
                                            "BeepIM=1\n"
                                            "BeepConfIM=1\n"
                                            "BeepBuddy=1\n"
                                            "AlwaysOnTop=0\n"
                                            "ShowOnlineOnly=0\n"
                                            "StatusBar=1\n"
                                            "LastFile=joesmith.dat\n"
                                            "Left=0\n"
                                            "Top=0\n"
                                            "Right=10\n"
                                            "Bottom=10\n"
                                            "[Messages]\n"
                                            "AwayMessage=I'm temporarily away from my computer\n"
                                            "AwayEmail=\n"
                                            "ShowAwayMsg=1\n"
                                            "InviteMsg=Please join the conference.\n"
                                            "InviteNickName=\n"
                                            "ShowInviteMsg=1\n"
                                            "[General]\n"
                                            "ListChanged=1\n"
                                            "[Alerts]\n"
                                            "MessageAlertFile=<kesto>/ImAlert.wav\n"
                                            "ConfMessageAlertFile=<kesto>/ImAlert.wav\n"
                                            "BlinkOnMessage=1\n"
                                            "BlinkOnConfMessage=1\n"
                                            "PeopleEntryAlertFile=<kesto>/BuddyIn.wav\n"
                                            "BlinkOnPeopleEntry=1\n"
                                            "[Emoticons]\n"
                                            "EmoFile=<kesto>/default.emo\n"
                                            "PlayEmo=1\n"
                                            "MaxEmo=5\n"));
    // Both files are readable and writable by the owner alone, whatever the folder's own mode
    // allows.
    EXPECT_EQ(ModeOf(KestoPath("kesto.ini")), 0600u);
    EXPECT_EQ(ModeOf(KestoPath("joesmith.txt")), 0600u);

    // Taken after the first Save as the reference. If the second Save registered the member again,
    // Num would rise or a second "joesmith@buddy" line would appear, and the texts would differ.
    const std::string main = Read("kesto.ini");
    settings.Save();
    EXPECT_EQ(Read("kesto.ini"), main) << "a second save registers nobody again";
    // The main file belongs inside the kesto folder; nothing may be left beside it in the home
    // folder.
    EXPECT_FALSE(std::filesystem::exists(home.path("kesto.ini")));
}

// Every key of both files, each away from its default: loaded and saved again, both files keep
// every byte.
TEST_F(CIniSettingsTest, FilesWithEveryKeyAreSavedAgainByteForByte)
{
    // CheckSavePass and [Timer] Idle are in this text but not in the one a first start writes, so
    // the comparison also shows that a save leaves keys already in the file where they are.
    const std::string main = InKesto("[Settings]\n"
                                     "LaunchAtStartup=0\n"
                                     "ShowSignOn=0\n"
                                     "CheckSavePass=0\n"
                                     "[Connectivity]\n"
                                     "UseSocksProxy=1\n"
                                     "Server=proxy.example\n"
                                     "Port=1081\n"
                                     "Protocol=2\n"
                                     "4UserId=someone\n"
                                     "5NamePassword=1\n"
                                     "5Name=proxyuser\n"
                                     "HttpsServer=https.example\n"
                                     "HttpsPort=8443\n"
                                     "5Password=\n"
                                     "5NameResolution=1\n"
                                     "[SignOn]\n"
                                     "Community=chat.other.example\n"
                                     "LastName=joesmith@buddy\n"
                                     "Password=\n"
                                     "[Timer]\n"
                                     "Idle=15\n"
                                     "[Persons]\n"
                                     "Num=1\n"
                                     "joesmith@buddy=<kesto>/joesmith.txt\n");
    // A key that was not loaded would be saved as its default and show up as a changed line:
    // MaxEmo=9, for example, would come back as MaxEmo=5.
    const std::string person = InKesto("[Settings]\n"
                                       "Invisible=2\n"
                                       "BeepIM=0\n"
                                       "BeepConfIM=0\n"
                                       "BeepBuddy=0\n"
                                       "AlwaysOnTop=1\n"
                                       "ShowOnlineOnly=1\n"
                                       "StatusBar=0\n"
                                       "LastFile=joesmith.dat\n"
                                       "Left=11\n"
                                       "Top=22\n"
                                       "Right=333\n"
                                       "Bottom=444\n"
                                       "[Messages]\n"
                                       "AwayMessage=Back soon\n"
                                       "AwayEmail=joe@mail.example\n"
                                       "ShowAwayMsg=0\n"
                                       "InviteMsg=Come in.\n"
                                       "InviteNickName=Joe\n"
                                       "ShowInviteMsg=0\n"
                                       "[General]\n"
                                       "ListChanged=0\n"
                                       "[Alerts]\n"
                                       "MessageAlertFile=<kesto>/a.wav\n"
                                       "ConfMessageAlertFile=<kesto>/b.wav\n"
                                       "BlinkOnMessage=0\n"
                                       "BlinkOnConfMessage=0\n"
                                       "PeopleEntryAlertFile=<kesto>/c.wav\n"
                                       "BlinkOnPeopleEntry=0\n"
                                       "[Emoticons]\n"
                                       "EmoFile=<kesto>/other.emo\n"
                                       "PlayEmo=0\n"
                                       "MaxEmo=9\n");
    // Both files must be in place before the settings object is built, since nothing between its
    // construction and Save asks for a load.
    Write("kesto.ini", main);
    Write("joesmith.txt", person);
    LoadedSettings settings(program.path());
    // No setter has been called, so every byte written here must come from what was loaded or from
    // what the files already held.
    settings.Save();
    EXPECT_EQ(Read("kesto.ini"), main);
    EXPECT_EQ(Read("joesmith.txt"), person);
}

// Every value: its section and key, its default, the file that holds it, and a save and a load.
TEST_F(CIniSettingsTest, EveryValueHasItsKeyDefaultAndFile)
{
    // Names the file a value belongs to; the loop turns it into a file name and also derives the
    // other file, where the key must be missing.
    enum File
    {
        Main,
        Person
    };
    // One row describes one value from start to end: the default the getter gives, the change
    // made, the raw text that change leaves in the file, and the way to read it back.
    struct Case
    {
        const char* section;
        const char* key;
        // Compared with the getter's answer before the change. Apart from LastName's row, a member
        // is signed on by then, so defaults that depend on the member already have their final
        // form.
        std::string def;
        File file;
        std::function<void(CIniSettings&)> set;
        std::string stored;
        // Answers as text for numbers too, so that one comparison serves both kinds of value.
        std::function<std::string(CIniSettings&)> get;
    };
    using S = CIniSettings;
    auto n = [](int32_t v) { return std::to_string(v); };
    const std::string folder = home.path("kesto");
    // Each row sets something other than its default, so a setter that did nothing would be
    // noticed. Some numbers go beyond 0 and 1 on purpose of the check: UseSocksProxy is set to 3
    // and must be stored as "3", not reduced to a flag.
    const std::vector<Case> cases = {
        {"SignOn", "LastName", "", Main, [](S& s) { s.SetLastName("joesmith@buddy"); }, "joesmith@buddy",
         [](S& s) { return s.GetLastName(); }},
        {"SignOn", "Community", "chat.rarozed.example", Main, [](S& s) { s.SetCommunity("127.0.0.2"); },
         "127.0.0.2", [](S& s) { return s.GetCommunity(); }},
        {"Settings", "CheckSavePass", "1", Main, [](S& s) { s.SetCheckSavePass(0); }, "<none>",
         [=](S& s) { return n(s.GetCheckSavePass()); }},
        {"Settings", "ShowSignOn", "1", Main, [](S& s) { s.SetShowSignOn(0); }, "0",
         [=](S& s) { return n(s.GetShowSignOn()); }},
        {"Settings", "LaunchAtStartup", "1", Main, [](S& s) { s.SetLaunchAtStartup(0); }, "0",
         [=](S& s) { return n(s.GetLaunchAtStartup()); }},
        {"Connectivity", "UseSocksProxy", "0", Main, [](S& s) { s.SetUseSocksProxy(3); }, "3",
         [=](S& s) { return n(s.GetUseSocksProxy()); }},
        {"Connectivity", "Server", "", Main, [](S& s) { s.SetServer("socks.example"); }, "socks.example",
         [](S& s) { return s.GetServer(); }},
        {"Connectivity", "Port", "1080", Main, [](S& s) { s.SetPort(1081); }, "1081",
         [=](S& s) { return n(s.GetPort()); }},
        {"Connectivity", "Protocol", "0", Main, [](S& s) { s.SetProtocol(1); }, "1",
         [=](S& s) { return n(s.GetProtocol()); }},
        {"Connectivity", "4UserId", "", Main, [](S& s) { s.Set4UserId("me4"); }, "me4",
         [](S& s) { return s.Get4UserId(); }},
        {"Connectivity", "5NamePassword", "0", Main, [](S& s) { s.Set5NamePassword(1); }, "1",
         [=](S& s) { return n(s.Get5NamePassword()); }},
        {"Connectivity", "5Name", "", Main, [](S& s) { s.Set5Name("me5"); }, "me5",
         [](S& s) { return s.Get5Name(); }},
        {"Connectivity", "5NameResolution", "0", Main, [](S& s) { s.Set5NameResolution(2); }, "2",
         [=](S& s) { return n(s.Get5NameResolution()); }},
        {"Connectivity", "HttpsServer", "", Main, [](S& s) { s.SetHttpsServer("proxy.example"); },
         "proxy.example", [](S& s) { return s.GetHttpsServer(); }},
        {"Connectivity", "HttpsPort", "80", Main, [](S& s) { s.SetHttpsPort(8080); }, "8080",
         [=](S& s) { return n(s.GetHttpsPort()); }},
        {"Settings", "Invisible", "0", Person, [](S& s) { s.SetInvisible(2); }, "2",
         [=](S& s) { return n(s.GetInvisible()); }},
        {"Settings", "BeepIM", "1", Person, [](S& s) { s.SetBeepIM(0); }, "0",
         [=](S& s) { return n(s.GetBeepIM()); }},
        {"Settings", "BeepConfIM", "1", Person, [](S& s) { s.SetBeepConfIM(0); }, "0",
         [=](S& s) { return n(s.GetBeepConfIM()); }},
        {"Settings", "BeepBuddy", "1", Person, [](S& s) { s.SetBeepBuddy(0); }, "0",
         [=](S& s) { return n(s.GetBeepBuddy()); }},
        {"Settings", "AlwaysOnTop", "0", Person, [](S& s) { s.SetAlwaysOnTop(1); }, "1",
         [=](S& s) { return n(s.GetAlwaysOnTop()); }},
        {"Settings", "ShowOnlineOnly", "0", Person, [](S& s) { s.SetShowOnlineOnly(1); }, "1",
         [=](S& s) { return n(s.GetShowOnlineOnly()); }},
        {"Settings", "StatusBar", "1", Person, [](S& s) { s.SetStatusBar(0); }, "0",
         [=](S& s) { return n(s.GetStatusBar()); }},
        {"Settings", "Left", "0,0,10,10", Person, [](S& s) { s.SetWindowRect(-5, 6, 700, 800); }, "-5",
         [=](S& s) {
             // Folds the four edges into one string, so the default reads "0,0,10,10" and the
             // changed rectangle "-5,6,700,800". The row looks up only Left in the file; Top,
             // Right and Bottom are covered by the comparison after the reload.
             const auto r = s.GetWindowRect();
             return n(r.left) + "," + n(r.top) + "," + n(r.right) + "," + n(r.bottom);
         }},
        {"Messages", "AwayMessage", "I'm temporarily away from my computer", Person,
         [](S& s) { s.SetAwayMessage("Out"); }, "Out", [](S& s) { return s.GetAwayMessage(); }},
        {"Messages", "AwayEmail", "joesmith@buddy", Person, [](S& s) { s.SetAwayEmail("joe@mail.example"); },
         "joe@mail.example", [](S& s) { return s.GetAwayEmail(); }},
        {"Messages", "ShowAwayMsg", "1", Person, [](S& s) { s.SetShowAwayMsg(0); }, "0",
         [=](S& s) { return n(s.GetShowAwayMsg()); }},
        {"Messages", "InviteMsg", "Please join the conference.", Person, [](S& s) { s.SetInviteMsg("Come"); },
         "Come", [](S& s) { return s.GetInviteMsg(); }},
        {"Messages", "InviteNickName", "joesmith", Person, [](S& s) { s.SetInviteNickName("Joe"); }, "Joe",
         [](S& s) { return s.GetInviteNickName(); }},
        {"Messages", "ShowInviteMsg", "1", Person, [](S& s) { s.SetShowInviteMsg(0); }, "0",
         [=](S& s) { return n(s.GetShowInviteMsg()); }},
        {"General", "ListChanged", "1", Person, [](S& s) { s.SetListChanged(0); }, "0",
         [=](S& s) { return n(s.GetListChanged()); }},
        {"Alerts", "MessageAlertFile", folder + "/ImAlert.wav", Person,
         [](S& s) { s.SetMessageAlertFile("/snd/a.wav"); }, "/snd/a.wav",
         [](S& s) { return s.GetMessageAlertFile(); }},
        {"Alerts", "ConfMessageAlertFile", folder + "/ImAlert.wav", Person,
         [](S& s) { s.SetConfMessageAlertFile("/snd/c.wav"); }, "/snd/c.wav",
         [](S& s) { return s.GetConfMessageAlertFile(); }},
        {"Alerts", "BlinkOnMessage", "1", Person, [](S& s) { s.SetBlinkOnMessage(0); }, "0",
         [=](S& s) { return n(s.GetBlinkOnMessage()); }},
        {"Alerts", "BlinkOnConfMessage", "1", Person, [](S& s) { s.SetBlinkOnConfMessage(0); }, "0",
         [=](S& s) { return n(s.GetBlinkOnConfMessage()); }},
        {"Alerts", "PeopleEntryAlertFile", folder + "/BuddyIn.wav", Person,
         [](S& s) { s.SetPeopleEntryAlertFile("/snd/in.wav"); }, "/snd/in.wav",
         [](S& s) { return s.GetPeopleEntryAlertFile(); }},
        {"Alerts", "BlinkOnPeopleEntry", "1", Person, [](S& s) { s.SetBlinkOnPeopleEntry(0); }, "0",
         [=](S& s) { return n(s.GetBlinkOnPeopleEntry()); }},
        {"Emoticons", "EmoFile", folder + "/default.emo", Person, [](S& s) { s.SetEmoFile("/emo/x.emo"); },
         "/emo/x.emo", [](S& s) { return s.GetEmoFile(); }},
        {"Emoticons", "PlayEmo", "1", Person, [](S& s) { s.SetPlayEmo(0); }, "0",
         [=](S& s) { return n(s.GetPlayEmo()); }},
        {"Emoticons", "MaxEmo", "5", Person, [](S& s) { s.SetMaxEmo(9); }, "9",
         [=](S& s) { return n(s.GetMaxEmo()); }},
    };
    // Every row starts from a removed folder, so no value set by an earlier row can pass for a
    // default or for a saved value in a later one.
    for (const auto& c : cases) {
        // Defaults, with the member signed on before (LastName's own case reads it empty).
        std::filesystem::remove_all(home.path("kesto"));
        // Signing on would store the very name whose empty default this row checks. The other rows
        // need it: AwayEmail's default, for one, is the member's name.
        if (std::string(c.key) != "LastName")
            SignOn("joesmith@buddy");
        {
            // The inner block ends this object's life before the files are examined and before the
            // second one loads them.
            LoadedSettings settings(program.path());
            EXPECT_EQ(c.get(settings), c.def) << c.key << " default";
            // Gives Save a member whose file it can write. In LastName's row the name is still
            // empty at this point, and the row's own setter then sets the same one.
            settings.SetLastName("joesmith@buddy");
            c.set(settings);
            settings.Save();
        }
        const std::string file = c.file == Main ? "kesto.ini" : "joesmith.txt";
        const std::string other = c.file == Main ? "joesmith.txt" : "kesto.ini";
        // Checks the stored text directly, so a wrong section, key or file fails here even where
        // the reload below would still return the right value.
        EXPECT_EQ(Stored(file, c.section, c.key), c.stored) << c.key;
        if (std::string(c.key) != "LastName") {
            // Both files have a [Settings] section, so a value written to both would still load
            // correctly. Only this check would notice the stray copy.
            EXPECT_EQ(Stored(other, c.section, c.key), "<none>") << c.key << " in the other file";
        }
        // A new object has nothing but the files to go by, which makes its answer proof that the
        // value was saved and can be loaded.
        LoadedSettings reloaded(program.path());
        std::string expected = c.stored;
        // The row's stored text is the left edge alone, "-5", while its getter answers with all
        // four edges.
        if (std::string(c.key) == "Left")
            expected = "-5,6,700,800";
        if (std::string(c.key) == "CheckSavePass")
            expected = "1"; // never saved: the sign-in dialog's box starts as the file says
        EXPECT_EQ(c.get(reloaded), expected) << c.key << " after a save and a load";
    }
}

// These values have getters and setters but no key in either expected file above, so a change
// lasts no longer than the object it was made on.
TEST_F(CIniSettingsTest, PeopleExitValuesLiveInMemoryOnly)
{
    LoadedSettings settings(program.path());
    // The start values are an empty path and zeros, unlike the people-entry values, which start
    // with a sound file and with blinking on.
    EXPECT_EQ(settings.GetPeopleExitAlertFile(), "");
    EXPECT_EQ(settings.GetBeepPeopleExit(), 0);
    EXPECT_EQ(settings.GetBlinkOnPeopleExit(), 0);
    settings.SetLastName("joesmith@buddy");
    settings.SetPeopleExitAlertFile("/x.wav");
    settings.SetBeepPeopleExit(1);
    settings.Save();
    // Searches the whole text for the path, since there is no key to ask for; it would be found
    // under whatever name it had been written.
    EXPECT_EQ(Read("joesmith.txt").find("/x.wav"), std::string::npos);
    LoadedSettings reloaded(program.path());
    // The flag was 1 when Save ran, so a 0 here shows that it was not carried over through the
    // files.
    EXPECT_EQ(reloaded.GetBeepPeopleExit(), 0);
}

// Save is not called after a flag is changed here: the setter itself must change the file, and the
// getter must look there each time.
TEST_F(CIniSettingsTest, FlagsOfTheCurrentFileAreReadAndWrittenAtEachCall)
{
    // The flags live in the current member's own file, so a member has to be known first.
    SignOn("joesmith@buddy");
    LoadedSettings settings(program.path());
    using Get = int32_t (CSettings::*)();
    using Set = void (CSettings::*)(int32_t);
    // Holds pointers to member functions so that one loop can put all three flags through the same
    // steps.
    struct Case
    {
        const char* key;
        Get get;
        Set set;
    };
    const std::vector<Case> cases = {
        {"showmininfo", &CSettings::GetShowMinInfo, &CSettings::SetShowMinInfo},
        {"showExitDlg", &CSettings::GetShowExitDlg, &CSettings::SetShowExitDlg},
        {"showSwitchDlg", &CSettings::GetShowSwitchDlg, &CSettings::SetShowSwitchDlg},
    };
    for (const auto& c : cases) {
        // The file that SignOn leaves has none of these keys, so this first answer is the default.
        EXPECT_EQ((settings.*c.get)(), 1) << c.key;
        (settings.*c.set)(-7);
        // The value is reduced to a flag before it is stored: -7 must be found in the file as "1".
        EXPECT_EQ(Stored("joesmith.txt", "Settings", c.key), "1") << c.key << ": any non-zero is 1";
        (settings.*c.set)(0);
        EXPECT_EQ(Stored("joesmith.txt", "Settings", c.key), "0") << c.key;
        // The key is now present with 0, so the default of 1 must no longer be used.
        EXPECT_EQ((settings.*c.get)(), 0) << c.key;
        // From here the file changes without the settings object being told. A further [Settings]
        // heading is appended, and the key must still be found after it is rewritten.
        Write("joesmith.txt", Read("joesmith.txt") + "[Settings]\n");
        win::WritePrivateProfileString("Settings", c.key, "5", KestoPath("joesmith.txt").c_str());
        // The last value set through the object was 0, so an answer kept in memory would fail. The
        // 5 now in the file also shows that reading, like writing, turns a non-zero number into 1.
        EXPECT_EQ((settings.*c.get)(), 1) << c.key << ": read from the file at the call";
    }
}

} // namespace
