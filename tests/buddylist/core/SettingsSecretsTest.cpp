/*
 * Checks where passwords are kept and how members are mapped to files of their own. Passwords must
 * end up in the secret store and in no ini or person file, neither plain nor scrambled; scrambled
 * ones found in an older file are moved to the store on load. The other tests give the settings
 * member names that collide or that contain path and ini syntax, then look at the files and
 * sections that result. Objects are often closed in a block of their own, so the next one has to
 * start from what is on disk.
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

// Passwords are compared with EXPECT_TRUE, never printed.
constexpr const char* kPassword = "pa55 w0rd";

class SettingsSecretsTest : public kestotest::SettingsFixture
{
protected:
    // Searches the main and person files anywhere under the home, so a password written to an
    // unexpected place is found too.
    bool AnyIniHolds(const std::string& text) const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
            const std::string name = entry.path().string();
            if (name.ends_with(".ini") || name.ends_with(".txt")) {
                // The secret store's own file also ends in .txt and is the one place where a
                // password belongs.
                if (name.ends_with("secrets.txt"))
                    continue;
                if (win::test::ReadWholeFile(name).find(text) != std::string::npos)
                    return true;
            }
        }
        return false;
    }
    // Compares here and returns a bool, so a failing check does not print the password. A missing
    // secret counts as not stored.
    static bool Stored(const std::string& name, const std::string& value)
    {
        const auto secret = win::secrets::Get(name);
        return secret && *secret == value;
    }
};

TEST_F(SettingsSecretsTest, TheSignOnPasswordLivesInTheSecretStore)
{
    {
        LoadedSettings settings(program.path());
        // The name is brought to one form for the store's key: the blank goes and the letters
        // become lower case, giving joesmith@buddy.
        settings.SetLastName("Joe Smith@buddy");
        settings.SetPassword(kPassword);
        // With 0 the password may be kept. Setting 1 further down makes SaveSignOn remove it from
        // the store again.
        settings.SetShowSignOn(0);
        settings.Set5Password("socks pass");
        settings.Save();
    }
    EXPECT_TRUE(Stored("kesto/joesmith@buddy/Password", kPassword));
    // This key has no member name in it, so the proxy password is shared by all members.
    EXPECT_TRUE(Stored("kesto/Socks5Password", "socks pass"));
    EXPECT_EQ(ModeOf(home.path("secrets.txt")), 0600u);
    EXPECT_FALSE(AnyIniHolds(kPassword));
    // The scrambled form is looked for as well, since it can be turned back into the password.
    EXPECT_FALSE(AnyIniHolds(ScramblePassword(kPassword)));
    EXPECT_FALSE(AnyIniHolds("socks pass"));

    LoadedSettings settings(program.path());
    EXPECT_TRUE(settings.GetPassword() == kPassword);
    EXPECT_TRUE(settings.Get5Password() == "socks pass");

    settings.SetShowSignOn(1);
    settings.SaveSignOn();
    EXPECT_FALSE(win::secrets::Get("kesto/joesmith@buddy/Password").has_value());
    EXPECT_TRUE(settings.GetPassword() == kPassword) << "the copy in memory stays";
}

TEST_F(SettingsSecretsTest, AScrambledPasswordInAnOldFileMovesOnce)
{
    Write("kesto.ini",
          "[Settings]\nShowSignOn=0\n[SignOn]\nLastName=joe\nPassword=" + ScramblePassword(kPassword) +
              "\n[Connectivity]\n5Password=" + ScramblePassword("socks") + "\n");
    {
        LoadedSettings settings(program.path());
        EXPECT_TRUE(settings.GetPassword() == kPassword);
        EXPECT_TRUE(settings.Get5Password() == "socks");
    }
    EXPECT_TRUE(Stored("kesto/joe/Password", kPassword));
    EXPECT_TRUE(Stored("kesto/Socks5Password", "socks"));
    // Loading alone cleans the file: nothing here calls Save, yet the scrambled texts are gone.
    EXPECT_FALSE(AnyIniHolds(ScramblePassword(kPassword)));
    EXPECT_FALSE(AnyIniHolds(ScramblePassword("socks")));

    // A different value in the store shows which source the next load uses. Had the old entry
    // survived, the load could bring back the old password.
    win::secrets::Set("kesto/joe/Password", "newer");
    LoadedSettings again(program.path());
    EXPECT_TRUE(again.GetPassword() == "newer") << "moved once: the store is the source from then on";
}

TEST(PasswordScramblerTest, ScramblesToLettersAndBack)
{
    EXPECT_EQ(ScramblePassword(""), "");
    EXPECT_EQ(UnscramblePassword(""), "");
    // Holds each of the 256 byte values once, zero included, so the text must be handled by length
    // and not up to a terminator.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (const std::string& text : {std::string("a"), std::string(kPassword), all, std::string(40, '\xff')}) {
        const std::string scrambled = ScramblePassword(text);
        // Each byte becomes two letters out of sixteen, four bits to a letter, so the 256-byte
        // text gives 512 letters.
        EXPECT_EQ(scrambled.size(), 2 * text.size());
        EXPECT_EQ(scrambled.find_first_not_of("abcdefghijklmnop"), std::string::npos);
        EXPECT_TRUE(UnscramblePassword(scrambled) == text);
        EXPECT_TRUE(UnscramblePassword(scrambled + "a") == text) << "an unpaired last letter is dropped";
    }
    // The same byte twice gives two different pairs, because the key moves on with the position.
    EXPECT_NE(ScramblePassword("aa").substr(0, 2), ScramblePassword("aa").substr(2, 2)) << "the key runs on";
}

TEST_F(SettingsSecretsTest, MembersSharingAShortNameGetTheirOwnFiles)
{
    LoadedSettings settings(program.path());
    // All three names share their first eight letters if case is ignored. The first gets joesmith,
    // the second joesmith1, and the third, finding both the plain name and 1 taken, JOESMITH2 in
    // its own spelling.
    for (const char* member : {"joesmith@buddy", "joesmith2@buddy", "JOESMITH3"}) {
        settings.SetLastName(member);
        settings.SaveSignOn();
        settings.Load();
        // The member's own name serves as the away message, so each file shows whose settings it
        // holds.
        settings.SetAwayMessage(member);
        settings.Save();
    }
    EXPECT_EQ(Read("joesmith.txt").find("AwayMessage=joesmith@buddy\n") != std::string::npos, true);
    EXPECT_NE(Read("joesmith1.txt").find("AwayMessage=joesmith2@buddy\n"), std::string::npos);
    EXPECT_NE(Read("joesmith1.txt").find("LastFile=joesmith1.dat\n"), std::string::npos);
    EXPECT_NE(Read("JOESMITH2.txt").find("LastFile=JOESMITH2.dat\n"), std::string::npos)
        << "a name that differs in case only is taken too";

    // Coming back must find the file recorded for this member, not derive or number a new one.
    settings.SetLastName("joesmith2@buddy");
    settings.SaveSignOn();
    settings.Load();
    EXPECT_EQ(settings.GetAwayMessage(), "joesmith2@buddy");
    EXPECT_EQ(settings.GetListFileName(), "joesmith1.dat");
}

TEST_F(SettingsSecretsTest, AnOldPersonsEntryKeepsItsFiles)
{
    // The entry holds a full path from another system. Only its last part is used, and the file is
    // looked for in kesto's folder.
    Write("kesto.ini",
          "[SignOn]\nLastName=joesmith@buddy\n[Persons]\nNum=1\njoesmith@buddy=C:\\Program Files\\"
          "Buddy\\joesmith.txt\n");
    Write("joesmith.txt", "[Messages]\nAwayMessage=old\n");
    LoadedSettings settings(program.path());
    EXPECT_EQ(settings.GetAwayMessage(), "old");
    EXPECT_EQ(settings.GetCurrentFile(), KestoPath("joesmith.txt"));
    // The person file names no list file, so the name is derived from the member's short name.
    EXPECT_EQ(settings.GetListFileName(), "joesmith.dat");
}

TEST_F(SettingsSecretsTest, HostileMemberNamesStayInsideTheFolderAndTheirKeys)
{
    // Each name contains something with a meaning of its own: path parts and slashes, the equals
    // sign, brackets and semicolon of an ini file, or line breaks that would start a new section.
    const std::vector<std::string> members = {"../x", "a/b", "a=b",
                                              "[x]",  ";x",  "ev\r\n[SignOn]\r\nLastName=il"};
    for (const auto& member : members) {
        // The fixture makes its home once, so each round empties and recreates it to see only the
        // files of one member.
        std::filesystem::remove_all(home.path());
        std::filesystem::create_directories(home.path());
        {
            LoadedSettings settings(program.path());
            settings.SetLastName(member);
            settings.Save();
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
            const std::string name = entry.path().string();
            EXPECT_TRUE(name == home.path("kesto") || name.starts_with(home.path("kesto/")))
                << member << ": " << name;
        }
        char sections[1024];
        const auto n =
            win::GetPrivateProfileSectionNames(sections, sizeof sections, KestoPath("kesto.ini").c_str());
        // The names come back separated by zero bytes, so the expected text needs its length: 9,
        // 13, 7 and 8 characters with their zeros make 37. An extra section made by a name would
        // change the list.
        EXPECT_EQ(std::string(sections, n), std::string("Settings\0Connectivity\0SignOn\0Persons\0", 37))
            << member;
        char persons[1024];
        const auto p =
            win::GetPrivateProfileSection("Persons", persons, sizeof persons, KestoPath("kesto.ini").c_str());
        // Each entry in the buffer ends with a zero byte, so counting those counts the entries.
        EXPECT_EQ(std::count(persons, persons + p, '\0'), 2) << member << ": Num and one member";
        // A value ends at its line break, so the name with one comes back cut and is new.
        LoadedSettings reloaded(program.path());
        EXPECT_EQ(reloaded.IsNewPerson(), member.find('\n') != std::string::npos) << member;
    }
}

} // namespace
