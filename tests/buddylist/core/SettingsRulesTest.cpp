/*
 * Checks how stored settings turn into the values the program uses: ranges, cuts, defaults, and
 * file names derived from the member's name. Most tests write kesto.ini, often with a person file
 * it points to, and then construct a LoadedSettings, whose constructor does the load. Files must
 * therefore be in place before the object is made, and a fresh object is needed to see a changed
 * file. The last test instead keeps one object and moves it between members by saving and loading.
 */
#include "buddylist/core/CIniSettings.h"

#include "buddylist/core/PasswordScrambler.h"
#include "platform/profile/Profile.h"
#include "tests/buddylist/core/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestotest::LoadedSettings;

class SettingsRulesTest : public kestotest::SettingsFixture
{
protected:
    // A main file naming the member and a person file holding the given person lines.
    void PersonFile(const std::string& member, const std::string& personLines)
    {
        // The main file names the member and maps that name to p.txt under Persons. Both files are
        // written anew on each call, so a table of cases can reuse them.
        Write("kesto.ini", "[SignOn]\nLastName=" + member + "\n[Persons]\nNum=1\n" + member + "=" +
                               KestoPath("p.txt") + "\n");
        Write("p.txt", personLines);
    }
};

// Only two values come out of a load. Anything below 2 becomes 0, including 1 and -1, and anything
// from 2 up becomes 2, so 5 loads as 2.
TEST_F(SettingsRulesTest, InvisibleStartsActiveOrHidden)
{
    struct Case
    {
        const char* stored;
        int32_t loaded;
    };
    for (const Case& c : {Case{"0", 0}, {"1", 0}, {"2", 2}, {"5", 2}, {"-1", 0}}) {
        PersonFile("joe@buddy", std::string("[Settings]\nInvisible=") + c.stored + "\n");
        EXPECT_EQ(LoadedSettings(program.path()).GetInvisible(), c.loaded) << c.stored;
    }
}

// The person file sets neither value, so both are derived. The nickname is the part before the @,
// cut to eight bytes; the away address is the whole member name.
TEST_F(SettingsRulesTest, NickNameAndAwayAddressComeFromTheMemberName)
{
    struct Case
    {
        const char* member;
        const char* nick;
    };
    // The last name has five two-byte characters before the @, ten bytes in all, and the cut at
    // eight leaves four whole characters.
    const std::vector<Case> cases = {
        {"jo@buddy", "jo"},
        {"abcdefghijk@buddy", "abcdefgh"},
        {"abcdefghijklm", "abcdefgh"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9@buddy", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
    };
    for (const auto& c : cases) {
        PersonFile(c.member, "[Messages]\nAwayMessage=x\n");
        LoadedSettings settings(program.path());
        EXPECT_EQ(settings.GetInviteNickName(), c.nick) << c.member;
        EXPECT_EQ(settings.GetAwayEmail(), c.member) << c.member;
    }
}

// The short name is the first eight characters without a dot left at the end: "joesmit.h" is cut
// to "joesmit." and then to "joesmit", while "j.o.smit" is exactly eight and stays. The list file
// name adds ".dat".
TEST_F(SettingsRulesTest, ShortAndListFileNames)
{
    struct Case
    {
        const char* member;
        const char* shortName;
    };
    const std::vector<Case> cases = {
        {"joesmith@buddy", "joesmith"}, {"joe", "joe"},           {"joesmit.h", "joesmit"},
        {"a.b.c.d.e", "a.b.c.d"},       {"j.o.smit", "j.o.smit"}, {"abcdefg.", "abcdefg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSettings::ShortName(c.member), c.shortName) << c.member;
        EXPECT_EQ(CSettings::ListFileNameFor(c.member), std::string(c.shortName) + ".dat") << c.member;
    }

    EXPECT_EQ(LoadedSettings(program.path()).GetListFileName(), "") << "no member, no Users entry";
    Write("kesto.ini", "[SignOn]\nLastName=joesmit.h\n");
    EXPECT_EQ(LoadedSettings(program.path()).GetListFileName(), "joesmit.dat");
    // The entry for this member beats the derived name joesmit.dat, but only its last path part is
    // used.
    Write("kesto.ini", "[SignOn]\nLastName=joesmit.h\n[Users]\njoesmit.h=../../elsewhere/Mine.dat\n");
    EXPECT_EQ(LoadedSettings(program.path()).GetListFileName(), "Mine.dat")
        << "Users wins, inside kesto's folder";
}

TEST_F(SettingsRulesTest, TextsAreCutAndEmptyTextsReadAsDefaults)
{
    const std::string euro = "\xe2\x82\xac";
    struct Case
    {
        const char* what;
        std::string stored;
        std::string loaded;
    };
    // The limit is 254 bytes and a cut never splits a character. The euro sign takes three bytes:
    // after 253 letters it would end at 256 and is dropped whole, after 251 it ends exactly at 254
    // and stays, and the b behind it goes.
    const std::vector<Case> cases = {
        {"300 bytes", std::string(300, 'a'), std::string(254, 'a')},
        {"a character across the cut", std::string(253, 'a') + euro + "b", std::string(253, 'a')},
        {"a character up to the cut", std::string(251, 'a') + euro + "b", std::string(251, 'a') + euro},
        {"empty", "", "I'm temporarily away from my computer"},
    };
    for (const auto& c : cases) {
        // The alert file is stored empty in each case, to show that an empty entry counts as no
        // entry and gives the default sound in kesto's folder.
        PersonFile("joe@buddy", "[Messages]\nAwayMessage=" + c.stored + "\n[Alerts]\nMessageAlertFile=\n");
        LoadedSettings settings(program.path());
        EXPECT_EQ(settings.GetAwayMessage(), c.loaded) << c.what;
        EXPECT_EQ(settings.GetMessageAlertFile(), home.path("kesto/ImAlert.wav")) << c.what;
    }
}

TEST_F(SettingsRulesTest, IdleMinutesAndThePersonCountComeFromTheMainFile)
{
    // No kesto.ini exists yet, so this is the value for a missing entry.
    EXPECT_EQ(LoadedSettings(program.path()).m_idleMinutes, 0);
    Write("kesto.ini", "[Timer]\nIdle=15\n[Persons]\nNum=4\n");
    LoadedSettings settings(program.path());
    EXPECT_EQ(settings.m_idleMinutes, 15);
    // The count is the stored Num, not a count of entries: the section lists no person and still
    // gives 4.
    EXPECT_EQ(settings.GetPersonCount(), 4);
    EXPECT_EQ(settings.GetProtocolHandler(), "zxbuddy://razerer");
}

TEST_F(SettingsRulesTest, WriteIntWritesSignedDecimal)
{
    LoadedSettings settings(program.path());
    // Points the write at a file of its own, so the whole content can be compared.
    settings.SetCurrentFile(KestoPath("n.ini"));
    settings.WriteInt("S", "K", -1);
    EXPECT_EQ(Read("n.ini"), "[S]\nK=-1\n");
    // The default passed is 5, so getting -1 shows that the sign survived the way through the
    // file.
    EXPECT_EQ(settings.GetInt("S", "K", 5), -1);
}

// The same cases go through the emoticon file and an alert sound, since both follow the same rules
// for finding a file.
TEST_F(SettingsRulesTest, EmoticonAndSoundFilesResolve)
{
    Write("inkesto.emo", "x");
    Write("sets/InBoth.emo", "x");
    program.write("sets/inboth.emo", "x");
    program.write("beside.emo", "x");
    struct Case
    {
        const char* stored;
        std::string resolved;
    };
    // Absolute paths, with a slash or a drive letter, stay as stored. Other names get forward
    // slashes and are looked up without regard to case, in kesto's folder before the program's:
    // inboth.emo is in both, and kesto's spelling InBoth.emo wins. A name found in neither
    // resolves to kesto's folder, and each ".." becomes "_." so the path cannot climb out.
    const std::vector<Case> cases = {
        {"/x.emo", "/x.emo"},
        {"C:\\x.emo", "C:\\x.emo"},
        {"sets\\x.emo", KestoPath("sets/x.emo")},
        {"SETS\\inboth.emo", KestoPath("sets/InBoth.emo")},
        {"InKesto.emo", KestoPath("inkesto.emo")},
        {"beside.emo", program.path("beside.emo")},
        {"..\\..\\up.emo", KestoPath("_./_./up.emo")},
    };
    for (const auto& c : cases) {
        PersonFile("joe@buddy", std::string("[Emoticons]\nEmoFile=") + c.stored +
                                    "\n[Alerts]\nPeopleEntryAlertFile=" + c.stored + "\n");
        // The program's folder named with or without its closing slash: one slash before the name.
        for (const std::string& folder : {program.path(), program.path() + "/"}) {
            LoadedSettings settings(folder);
            EXPECT_EQ(settings.GetEmoFile(), c.resolved) << c.stored << " in " << folder;
            EXPECT_EQ(settings.GetPeopleEntryAlertFile(), c.resolved) << c.stored << " in " << folder;
        }
    }
}

TEST_F(SettingsRulesTest, AMemberChangeSwitchesToTheNewPersonFile)
{
    LoadedSettings settings(program.path());
    settings.SetLastName("ann@buddy");
    settings.SetAwayMessage("ann away");
    settings.Save();
    settings.SetLastName("bob@buddy");
    // Writes the new member's name to the main file first, because the load that follows takes the
    // member from there and picks the person file by it.
    settings.SaveSignOn();
    settings.Load();
    EXPECT_TRUE(settings.IsNewPerson());
    settings.SetAwayMessage("bob away");
    settings.Save();
    // The file name uses the short name, which cuts at eight characters and not at the @:
    // "bob@buddy" has nine and becomes "bob@budd".
    EXPECT_EQ(settings.GetCurrentFile(), KestoPath("bob@budd.txt"));

    settings.SetLastName("ann@buddy");
    settings.SaveSignOn();
    settings.Load();
    EXPECT_EQ(settings.GetCurrentFile(), KestoPath("ann@budd.txt"));
    EXPECT_EQ(settings.GetAwayMessage(), "ann away");
    // Going back to a known member finds the existing entry and adds none, so the count stays at
    // two.
    EXPECT_EQ(settings.GetPersonCount(), 2);
}

} // namespace
