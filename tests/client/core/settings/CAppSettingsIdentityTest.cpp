/*
 * Pins down how CAppSettings keeps an identity: saving writes registry subkeys below a host and a
 * nickname, and loading looks there first, then in the ini section of the host, and otherwise
 * leaves the record as it was. Round trips save with one record and load with a fresh one attached
 * to the same fixture, so what comes back must have passed through the store. The fixture's host
 * and the record's nickname pick the key, so a test sets them before it saves or loads. The last
 * tests use unattached records to check the face selection and the removal of blanks.
 */
#include "client/core/settings/CAppSettings.h"

#include "platform/profile/Profile.h"
#include "tests/client/core/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CAppSettingsIdentityTest = SettingsFixture;

// The default value of subkey below HKEY_CURRENT_USER\path; nothing when the key is missing.
std::optional<std::string> RegistryText(const std::string& path, const std::string& subkey)
{
    win::HKEY key;
    if (win::RegOpenKey(win::HKEY_CURRENT_USER, path.c_str(), &key) != win::ERROR_SUCCESS)
        return std::nullopt;
    char value[4096];
    win::LONG size = sizeof value;
    // The size goes in as the room in the buffer. The result is kept so that the key is closed on
    // the failing path too, before the status is looked at.
    const win::LONG result = win::RegQueryValue(key, subkey.c_str(), value, &size);
    win::RegCloseKey(key);
    if (result != win::ERROR_SUCCESS)
        return std::nullopt;
    return std::string(value);
}

// Names of the direct subkeys of path. A missing key and a key without subkeys both give an empty
// list, so a caller cannot tell them apart.
std::vector<std::string> Subkeys(const std::string& path)
{
    std::vector<std::string> names;
    win::HKEY key;
    if (win::RegOpenKey(win::HKEY_CURRENT_USER, path.c_str(), &key) != win::ERROR_SUCCESS)
        return names;
    char name[1024];
    // The index rises until the call reports anything but success, which is how the end of the
    // list shows itself.
    for (win::DWORD i = 0; win::RegEnumKey(key, i, name, sizeof name) == win::ERROR_SUCCESS; ++i)
        names.push_back(name);
    win::RegCloseKey(key);
    return names;
}

// Gives the text fields values that differ from one another, so that two swapped fields show in a
// comparison. The face is 3 because 1 is what a missing or invalid selection becomes, and a lost
// value would then go unnoticed.
void FillIdentity(CAppSettings& s)
{
    s.Name = "Bob Smith";
    s.Address = "Lisbon";
    s.Email = "bob@example.org";
    s.PictureNormal = "/pics/normal.gif";
    s.PictureHappy = "happy.gif";
    s.PictureAngry = "angry.gif";
    s.PictureSad = "sad.gif";
    s.SelFace = 3;
    s.Gender = "m";
    s.Hobbies = "chess";
    s.Occupation = "pilot";
    s.PersQuote = "carpe diem";
}

// Flattens the identity into one list for a single comparison, with the selected face last as
// decimal text. Expected lists written out by hand, as in IniFallbackValues, must follow this
// order.
std::vector<std::string> Identity(const CAppSettings& s)
{
    return {s.Name,       s.Address, s.Email,   s.PictureNormal, s.PictureHappy, s.PictureAngry,
            s.PictureSad, s.Gender,  s.Hobbies, s.Occupation,    s.PersQuote,    std::to_string(s.SelFace)};
}

TEST_F(CAppSettingsIdentityTest, RoundTripPerHostAndNickname)
{
    settings.LoadAllSettings(0, 0);
    settings.nickname = "Bob Smith";
    FillIdentity(settings);
    settings.SaveAllSettings(1, 1);

    // The same host and the nickname without its blanks find it.
    CAppSettings back;
    Attach(back);
    // The blank is gone here on purpose: both spellings lead to the key BobSmith.
    back.nickname = "BobSmith";
    back.LoadAllSettings(1, 1);
    EXPECT_EQ(Identity(back), Identity(settings));
    EXPECT_EQ(back.SelFace, 3); // the selected face is kept as it was

    // Another host has an identity of its own.
    app.host = "other.example.org";
    CAppSettings other;
    Attach(other);
    other.nickname = "Bob Smith";
    // A marker value: a load that finds no identity for this host must leave it standing, where
    // one that clears the fields would not.
    other.Name = "before";
    other.LoadAllSettings(1, 1);
    EXPECT_EQ(other.Name, "before");
}

TEST_F(CAppSettingsIdentityTest, RegistryLayout)
{
    settings.nickname = "Bob Smith";
    FillIdentity(settings);
    settings.SaveIdentitySettings();
    // The host and the nickname without its blank are two key levels. Below them each value is a
    // subkey of its own, holding its text as the default value.
    const std::string key = "Software\\VOzeda\\Identity\\chat.example.net\\BobSmith";
    const std::vector<std::pair<const char*, const char*>> values = {
        {"Name", "Bob Smith"},
        {"Address", "Lisbon"},
        {"Email", "bob@example.org"},
        {"PictureNormal", "/pics/normal.gif"},
        {"PictureHappy", "happy.gif"},
        {"PictureAngry", "angry.gif"},
        {"PictureSad", "sad.gif"},
        {"SelFace", "3"},
        {"Gender", "m"},
        {"Hobbies", "chess"},
        {"Occupation", "pilot"},
        {"PersQuote", "carpe diem"},
    };
    for (const auto& [subkey, text] : values)
        EXPECT_EQ(RegistryText(key, subkey), std::optional<std::string>(text)) << subkey;
    // The loop above finds missing or wrong values; the count finds subkeys that should not be
    // there.
    EXPECT_EQ(Subkeys(key).size(), values.size());
    // The nickname is kept in the settings file only, and only through SetServerNickName.
    EXPECT_EQ(ReadIni().find("Bob"), std::string::npos);
}

TEST_F(CAppSettingsIdentityTest, SelectedFaceIsStoredAsItsNumber)
{
    struct Case
    {
        int selFace;
        const char* stored;
    };
    // 1 to 4 are stored as they are. A number outside that range is stored as 1, so 0 and 9 both
    // give "1".
    const Case cases[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {0, "1"}, {9, "1"}};
    settings.nickname = "Ann";
    for (const auto& c : cases) {
        settings.SelFace = c.selFace;
        settings.SaveIdentitySettings();
        EXPECT_EQ(RegistryText("Software\\VOzeda\\Identity\\chat.example.net\\Ann", "SelFace"),
                  std::optional<std::string>(c.stored))
            << c.selFace;
    }
}

TEST_F(CAppSettingsIdentityTest, OldStoresHoldingZeroOrOneStillRead)
{
    for (const char* stored : {"0", "1"}) {
        win::HKEY key;
        ASSERT_EQ(win::RegCreateKey(win::HKEY_CURRENT_USER,
                                    "Software\\VOzeda\\Identity\\chat.example.net\\Ann", &key),
                  win::ERROR_SUCCESS);
        // Written straight to the registry, since SaveIdentitySettings would turn the 0 into 1
        // before storing it. The lengths count the characters without the terminator: 1 for the
        // digit, 5 for "n.gif".
        win::RegSetValue(key, "SelFace", win::REG_SZ, stored, 1);
        win::RegSetValue(key, "PictureNormal", win::REG_SZ, "n.gif", 5);
        win::RegCloseKey(key);
        CAppSettings record;
        Attach(record);
        record.nickname = "Ann";
        record.LoadAllSettings(1, 1);
        EXPECT_EQ(record.GetSelectedFacePicture(), "n.gif") << stored;
        // Checked after GetSelectedFacePicture, which itself sets an invalid selection to 1, so a
        // stored 0 and a stored 1 end alike here.
        EXPECT_EQ(record.SelFace, 1) << stored;
    }
}

TEST_F(CAppSettingsIdentityTest, LookupCountsLetterCaseAndFallsBackToTheIniSection)
{
    settings.nickname = "BobSmith";
    FillIdentity(settings);
    settings.SaveIdentitySettings();
    WriteIni("[Identity-chat.example.net]\nName=From the file\n");

    CAppSettings record;
    Attach(record);
    // The key was saved as BobSmith, so this spelling misses it and the load goes on to the ini
    // section. That section has no Sel, which gives face 1.
    record.nickname = "bobsmith";
    record.LoadAllSettings(1, 1);
    EXPECT_EQ(record.Name, "From the file");
    EXPECT_EQ(record.SelFace, 1);
}

TEST_F(CAppSettingsIdentityTest, IniFallbackValues)
{
    WriteIni("[Identity-chat.example.net]\nNickName=Ann\nName=Ann Lee\nAddress=Porto\nEmail=ann@example.org\n"
             "Normal=faces\\n.gif\nHappy=faces\\h.gif\nAngry=c:\\a.gif\nSad=\nSel=2\nGender=f\n"
             "Hobbies=golf\nOccupation=nurse\nPersonal Quote=hi there\n");
    settings.nickname = "Ann";
    // Sad= is present but empty in the file, so it must overwrite this old value with an empty
    // text; an empty key is not treated as a missing one.
    settings.PictureSad = "old sad";
    settings.LoadAllSettings(1, 1);
    // Only the relative Normal path gets the home folder put in front. The relative Happy path
    // stays as written, and so does Angry with its drive letter.
    const std::vector<std::string> expected = {"Ann Lee",
                                               "Porto",
                                               "ann@example.org",
                                               Home() + "faces\\n.gif",
                                               "faces\\h.gif",
                                               "c:\\a.gif",
                                               "",
                                               "f",
                                               "golf",
                                               "nurse",
                                               "hi there",
                                               "2"};
    EXPECT_EQ(Identity(settings), expected);

    // A path starting with a slash is absolute and gets no home folder. Sel is missing now, so the
    // 2 of the first load must fall back to 1 and not linger.
    WriteIni("[Identity-chat.example.net]\nNormal=/abs/n.gif\n");
    settings.LoadAllSettings(1, 1);
    EXPECT_EQ(settings.PictureNormal, "/abs/n.gif");
    EXPECT_EQ(settings.SelFace, 1);
}

TEST_F(CAppSettingsIdentityTest, IniFallbackForHostsOfAnyLength)
{
    // "Identity" and the suffix "-<host>" make section names on both sides of the length the
    // record builds without allocating.
    for (const size_t length : {size_t(1), size_t(118), size_t(119), size_t(120), size_t(300)}) {
        app.host = std::string(length, 'h');
        WriteIni("[Identity-" + app.host + "]\nName=n" + std::to_string(length) + "\nSel=3\n");
        CAppSettings record;
        Attach(record);
        // The identity step of a load with no identity stored (a registry key name this long
        // would be refused before it).
        record.sectionSuffix = "-" + app.host;
        record.ReadIdentitySection();
        EXPECT_EQ(record.Name, "n" + std::to_string(length)) << length;
        EXPECT_EQ(record.SelFace, 3) << length;
    }
}

TEST_F(CAppSettingsIdentityTest, NothingStoredKeepsTheBlock)
{
    settings.nickname = "Nobody";
    FillIdentity(settings);
    const std::vector<std::string> before = Identity(settings);
    // The section of this host exists but holds no keys, which counts as nothing stored. If it
    // were read as an identity, the missing Sel would turn the selected face from 3 into 1. The
    // other host's section must not be taken instead.
    WriteIni("[Identity-other.example.org]\nName=not this one\n[Identity-chat.example.net]\n");
    settings.LoadAllSettings(1, 1);
    EXPECT_EQ(Identity(settings), before);
}

TEST_F(CAppSettingsIdentityTest, ServerNickNames)
{
    WriteIni("[Identity-a.example.org]\nName=x\n[Identity-b.example.org]\n");
    settings.nickname = "Current";
    EXPECT_EQ(settings.IdentitySectionExists("a.example.org"), 1);
    EXPECT_EQ(settings.IdentitySectionExists("b.example.org"), 0); // a section without keys
    EXPECT_EQ(settings.IdentitySectionExists("c.example.org"), 0);
    EXPECT_EQ(settings.GetServerNickName("a.example.org"), ""); // section without NickName
    // The record's own nickname stands in only where the host has no section. A section lacking
    // NickName gives an empty text, as checked just above.
    EXPECT_EQ(settings.GetServerNickName("c.example.org"), "Current");

    settings.SetServerNickName("Ann", "c.example.org");
    EXPECT_EQ(settings.GetServerNickName("c.example.org"), "Ann");
    EXPECT_EQ(settings.GetServerNickName("C.EXAMPLE.ORG"), "Ann"); // sections match without case
    EXPECT_NE(ReadIni().find("[Identity-c.example.org]\nNickName=Ann\n"), std::string::npos);
}

TEST_F(CAppSettingsIdentityTest, EmptyHostKeepsTheNicknameKeyDirectlyBelowIdentity)
{
    app.host = "";
    settings.nickname = "Ann";
    settings.Name = "Ann Lee";
    settings.SaveAllSettings(1, 1);
    // An empty host drops its key level altogether, so Ann sits where a host's key would otherwise
    // be.
    EXPECT_EQ(RegistryText("Software\\VOzeda\\Identity\\Ann", "Name"), std::optional<std::string>("Ann Lee"));

    CAppSettings back;
    Attach(back);
    back.nickname = "Ann";
    back.LoadAllSettings(1, 1);
    EXPECT_EQ(back.Name, "Ann Lee");
}

TEST_F(CAppSettingsIdentityTest, EmptyNicknameStoresNothing)
{
    // Removing the blanks leaves an empty name. Storing under it would put the values directly
    // into the host's key, where they would look like nicknames.
    settings.nickname = "   ";
    settings.Name = "nobody";
    settings.SaveIdentitySettings();
    EXPECT_EQ(Subkeys("Software\\VOzeda\\Identity\\chat.example.net"), std::vector<std::string>{});
}

TEST_F(CAppSettingsIdentityTest, HostileHostOrNicknameCannotEscapeTheStore)
{
    struct Case
    {
        const char* host;
        const char* nickname;
        const char* hostKey;
        const char* nicknameKey;
    };
    // Characters that separate keys or sections become a percent sign and two hex digits: a
    // backslash gives %5C, a slash %2F, a closing bracket %5D and a line feed %0A. The percent
    // sign itself becomes %25, so an escaped name cannot be confused with a literal one. Names
    // that are just "." or ".." are escaped whole, while dots inside a longer name stay, as in
    // a%5C..%5C..%5Cb.
    const Case cases[] = {
        {"..", "..", "%2E%2E", "%2E%2E"},
        {".", "a\\..\\..\\b", "%2E", "a%5C..%5C..%5Cb"},
        {"h\\..\\..\\Evil", "n/x", "h%5C..%5C..%5CEvil", "n%2Fx"},
        {"h]\n[Settings]", "n\x01", "h%5D%0A[Settings%5D", "n%01"},
        {"50%", "ok_name-1.2", "50%25", "ok_name-1.2"},
    };
    for (const auto& c : cases) {
        app.host = c.host;
        CAppSettings record;
        Attach(record);
        record.nickname = c.nickname;
        record.Name = std::string("name of ") + c.nickname;
        record.SaveAllSettings(1, 1);
        record.SetServerNickName(c.nickname, c.host);

        const std::string key =
            std::string("Software\\VOzeda\\Identity\\") + c.hostKey + "\\" + c.nicknameKey;
        EXPECT_EQ(RegistryText(key, "Name"), std::optional<std::string>(record.Name)) << c.host;
        // Each level may hold its one expected child after every case, so a name that climbed out
        // of Identity would show up here as an extra key.
        EXPECT_EQ(Subkeys("Software"), std::vector<std::string>{"VOzeda"}) << c.host;
        EXPECT_EQ(Subkeys("Software\\VOzeda"), std::vector<std::string>{"Identity"}) << c.host;

        CAppSettings back;
        Attach(back);
        back.nickname = c.nickname;
        back.LoadAllSettings(1, 1);
        EXPECT_EQ(back.Name, record.Name) << c.host;
        // The caller passes the plain host again; the escaping of the section name happens inside
        // both the setter and the getter.
        EXPECT_EQ(back.GetServerNickName(c.host), std::string(c.nickname)) << c.host;
    }
    const std::string file = ReadIni();
    // Unescaped, the line feed in the fourth host would end the section line early and put the
    // nickname under a [Settings] section.
    EXPECT_EQ(file.find("\n[Settings]\nNickName"), std::string::npos);
    EXPECT_NE(file.find("[Identity-h%5D%0A[Settings%5D]\nNickName="), std::string::npos);
}

TEST_F(CAppSettingsIdentityTest, ALongValueIsCutSoTheRestStillReads)
{
    settings.nickname = "Ann";
    FillIdentity(settings);
    settings.Hobbies = std::string(3000, 'h'); // read before Name, Occupation and the pictures
    settings.SaveIdentitySettings();
    CAppSettings back;
    Attach(back);
    back.nickname = "Ann";
    back.LoadAllSettings(1, 1);
    // Of 3000 characters 1023 come back. The fields checked next prove that the load went on past
    // the long value.
    EXPECT_EQ(back.Hobbies, std::string(1023, 'h'));
    EXPECT_EQ(back.Name, "Bob Smith");
    EXPECT_EQ(back.PictureSad, "sad.gif");
    EXPECT_EQ(back.SelFace, 3);
}

TEST_F(CAppSettingsIdentityTest, FacePictures)
{
    struct Case
    {
        int selFace;
        const char* picture;
        int selFaceAfter;
    };
    // The numbers 1 to 4 pick normal, happy, angry and sad. Any other number picks the normal
    // picture, and the call also writes 1 back into SelFace, so asking for the picture can change
    // the record.
    const Case cases[] = {{1, "n", 1}, {2, "h", 2}, {3, "a", 3}, {4, "s", 4},
                          {0, "n", 1}, {5, "n", 1}, {-1, "n", 1}};
    for (const auto& c : cases) {
        CAppSettings s;
        s.PictureNormal = "n";
        s.PictureHappy = "h";
        s.PictureAngry = "a";
        s.PictureSad = "s";
        s.SelFace = c.selFace;
        EXPECT_EQ(s.GetSelectedFacePicture(), c.picture) << c.selFace;
        EXPECT_EQ(s.SelFace, c.selFaceAfter) << c.selFace;
    }
}

TEST_F(CAppSettingsIdentityTest, RemovingFaces)
{
    CAppSettings s;
    // Restores all four pictures before each step, because the removal before it has emptied some
    // of them.
    auto set = [&s](int sel) {
        s.PictureNormal = "n";
        s.PictureHappy = "h";
        s.PictureAngry = "a";
        s.PictureSad = "s";
        s.SelFace = sel;
    };
    set(3);
    // With 3 selected only the angry picture goes, and the selection returns to 1 so that it does
    // not point at an empty picture.
    s.RemoveSelectedFace();
    EXPECT_EQ((std::vector<std::string>{s.PictureNormal, s.PictureHappy, s.PictureAngry, s.PictureSad}),
              (std::vector<std::string>{"n", "h", "", "s"}));
    EXPECT_EQ(s.SelFace, 1);
    set(1);
    s.RemoveSelectedFace(); // the normal face selected: all go
    EXPECT_EQ((std::vector<std::string>{s.PictureNormal, s.PictureHappy, s.PictureAngry, s.PictureSad}),
              (std::vector<std::string>{"", "", "", ""}));
    set(4);
    // Unlike RemoveSelectedFace, this is called with the sad face selected, and the selection must
    // still end at 1.
    s.ClearFacePictures();
    EXPECT_EQ(s.PictureSad, "");
    EXPECT_EQ(s.SelFace, 1);
}

TEST_F(CAppSettingsIdentityTest, ShowFaceChoices)
{
    struct Case
    {
        const char* normal;
        const char* happy;
        const char* angry;
        const char* sad;
        int shown;
    };
    // The answer is 0 in a single case, when the normal picture is the only one set. No picture at
    // all gives 1, and so does a happy one without a normal one.
    const Case cases[] = {
        {"", "", "", "", 1},   {"n", "", "", "", 0},  {"n", "h", "", "", 1},
        {"n", "", "a", "", 1}, {"n", "", "", "s", 1}, {"", "h", "", "", 1},
    };
    for (const auto& c : cases) {
        CAppSettings s;
        s.PictureNormal = c.normal;
        s.PictureHappy = c.happy;
        s.PictureAngry = c.angry;
        s.PictureSad = c.sad;
        EXPECT_EQ(s.ShowFaceChoices(), c.shown) << c.normal << c.happy << c.angry << c.sad;
    }
}

TEST_F(CAppSettingsIdentityTest, RemoveBlanks)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    // Only the space counts as a blank, so the tab stays. The result holds at most 255 bytes: 300
    // letters become 255, and 254 letters with a two-byte character, 256 bytes in all, are cut to
    // 254 to avoid splitting that character.
    const std::vector<Case> cases = {
        {"Bob Smith", "BobSmith"},
        {"  a  b  ", "ab"},
        {"tab\there", "tab\there"},
        {"", ""},
        {std::string(300, 'x'), std::string(255, 'x')},
        {std::string(254, 'x') + "\xC3\xA9", std::string(254, 'x')},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        CAppSettings::RemoveBlanks(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

} // namespace
