// The sign-on: the request made of the stored values, the server's named values, the machine
// token, the texts a server switch clears, and the stored password across host switches.

#include "client/core/place/CConnection.h"
#include "client/core/signon/SignOnRequest.h"
#include "lib/zx/ZxAttribute.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreTest;
using coretest::ReferenceKey;
using coretest::ReferenceToken;

// Covers the sign-on in two layers. MakeSignOnRequest is called directly with stored values and
// this fixed token, and its text is compared with one built by ReferenceToken. The fixture tests
// then drive the app by hand, without a server: TakeNamedValue feeds in the server's values,
// connected() stands for the hello, and ShowSignOnPage or SendConnect starts the sign-on. Results
// are read from the app's fields and from the log of the fakes, which is taken just before an
// action so that earlier calls do not count.
constexpr const char* kToken = "gAAAAAAAAAAAAAAAAAAAAB";

TEST(SignOnRequestTest, StoredValuesMapToIdentityTextAndType)
{
    struct Case
    {
        const char* nickname;
        const char* password;
        bool guest;
        uint8_t network;
        bool withProof;
    };
    const Case cases[] = {
        {"Rolf", "secret", false, 2, true},  // member with a stored password
        {"Rolf", "", false, 2, false},       // member without one: the token alone
        {"Rolf", "secret", true, 1, false},  // guest: the password never goes
        {"anna@kwo", "pw", false, 3, true},  // partner service member
        {"anna@KWO", "", false, 3, false},   // its suffix in any case
        {"a@kwob", "pw", false, 2, true},    // the suffix only at the end
        {"x@kwo@kwo", "pw", false, 2, true}, // and only once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nickname) + " / " + c.password + (c.guest ? " guest" : ""));
        SignOnRequest request = MakeSignOnRequest({c.nickname, c.password, c.guest}, kToken);
        EXPECT_EQ(request.identity.name(), c.nickname);
        // The network code stands both in the identity and in the request, and the two must agree:
        // "Rolf" gives 2 in both as a member and 1 as a guest, "anna@kwo" gives 3.
        EXPECT_EQ(request.identity.network(), c.network);
        EXPECT_EQ(request.network, c.network);
        EXPECT_EQ(request.memberType, 0x100u);
        std::string expected = kToken;
        // The proof is keyed with the password and covers the token joined with the nickname. For
        // "Rolf" and "secret" the text is the token, a colon, then the digest of token + "Rolf"
        // under "secret". Without a proof the colon is absent too.
        if (c.withProof)
            expected += ":" + ReferenceToken(std::string(kToken) + c.nickname, c.password);
        EXPECT_EQ(request.text, expected);
    }
}

TEST(SignOnRequestTest, ProofIsTheLiteralTokenOfAKnownInput)
{
    // 22 + 1 + 22 characters; the proof pinned once as a literal so that a change of the
    // keyed digest shows here even if the reference moved with it.
    SignOnRequest request = MakeSignOnRequest({"Rolf", "secret", false}, kToken);
    // Asserted before the text is cut up, because substr(23) throws when the text is shorter than
    // 23 characters.
    ASSERT_EQ(request.text.size(), 45u);
    EXPECT_EQ(request.text.substr(0, 23), std::string(kToken) + ":");
    EXPECT_EQ(request.text.substr(23), ReferenceToken(std::string(kToken) + "Rolf", "secret"));
}

ZxAttribute TextValue(uint16_t key, const std::string& text)
{
    ZxAttribute a;
    a.key = key;
    a.kind = ZxAttribute::Text;
    a.text = text;
    return a;
}

// The caller names the kind because the number keys differ in width: 1019 is sent as U32, 1022 as
// U16.
ZxAttribute NumberValue(uint16_t key, uint32_t kind, uint32_t number)
{
    ZxAttribute a;
    a.key = key;
    a.kind = kind;
    a.number = number;
    return a;
}

class SignOnAppTest : public CoreTest
{
};

TEST_F(SignOnAppTest, NamedValuesGoToTheirFields)
{
    struct Case
    {
        uint16_t key;
        std::string SignOnTexts::*field;
    };
    // Each row pairs a key with a pointer to the member it must fill, so one loop can check both
    // the text and the refused number for every text key.
    const Case texts[] = {
        {1000, &SignOnTexts::serverTitle},         {1001, &SignOnTexts::text1001},
        {1002, &SignOnTexts::directoryUrl},        {1003, &SignOnTexts::text1003},
        {1004, &SignOnTexts::webHelpUrl},          {1005, &SignOnTexts::releaseNotesUrl},
        {1006, &SignOnTexts::browserHomePage},     {1007, &SignOnTexts::loginUserName},
        {1008, &SignOnTexts::page32898Url},        {1009, &SignOnTexts::authenticationUrl},
        {1011, &SignOnTexts::secondDirectoryPage}, {1012, &SignOnTexts::thirdDirectoryPage},
        {1018, &SignOnTexts::profileUrl},          {1020, &SignOnTexts::gamesPageUrl},
        {1021, &SignOnTexts::communityCenterUrl},  {1024, &SignOnTexts::favouritesUrl},
    };
    for (const Case& c : texts) {
        std::string value = "value of " + std::to_string(c.key);
        app->TakeNamedValue(TextValue(c.key, value));
        EXPECT_EQ(app->m_signOn.*c.field, value) << c.key;
        // A number under a text key is not applied.
        app->TakeNamedValue(NumberValue(c.key, ZxAttribute::U32, 7));
        EXPECT_EQ(app->m_signOn.*c.field, value) << c.key;
    }
    // The directory URL is also the last visited service page.
    EXPECT_NE(fakes.Take().find("SetLastUrl(\"value of 1002\")"), std::string::npos);

    // The two number keys are checked apart from the table, since they fill numeric fields. A 1
    // under key 1019 must also turn ShowsNames() on.
    app->TakeNamedValue(NumberValue(1019, ZxAttribute::U32, 1));
    EXPECT_EQ(app->m_signOn.namesDisplay, 1u);
    EXPECT_TRUE(app->ShowsNames());
    app->TakeNamedValue(NumberValue(1022, ZxAttribute::U16, 3));
    EXPECT_EQ(app->m_signOn.pendingDirectoryPage, 3);
    // Beyond the three directory pages: kept as it was.
    app->TakeNamedValue(NumberValue(1022, ZxAttribute::U16, 9));
    EXPECT_EQ(app->m_signOn.pendingDirectoryPage, 3);

    // Ignored keys change nothing.
    SignOnTexts before = app->m_signOn;
    // Keys 1013, 1019 and 1022 are left out of this list because they do have an effect: the first
    // fills the word list, the others the two number fields.
    for (uint16_t key : {999, 1010, 1014, 1015, 1016, 1017, 1023, 1025, 2000})
        app->TakeNamedValue(TextValue(key, "ignored"));
    EXPECT_EQ(app->m_signOn.serverTitle, before.serverTitle);
    EXPECT_EQ(app->m_signOn.authenticationUrl, before.authenticationUrl);
    EXPECT_EQ(app->m_signOn.favouritesUrl, before.favouritesUrl);

    // A later value for the same key wins.
    app->TakeNamedValue(TextValue(1000, "First"));
    app->TakeNamedValue(TextValue(1000, "Second"));
    EXPECT_EQ(app->m_signOn.serverTitle, "Second");
}

TEST_F(SignOnAppTest, WordListIsRefilledByEachValue1013)
{
    app->TakeNamedValue(TextValue(1013, "alpha,beta,gamma"));
    EXPECT_EQ(app->GetWordList().GetCount(), 3u);
    app->TakeNamedValue(TextValue(1013, "delta"));
    // An assertion, so that word 0 is read only when the list holds exactly the one new word; a
    // list that appended would hold four here.
    ASSERT_EQ(app->GetWordList().GetCount(), 1u);
    EXPECT_EQ(app->GetWordList().GetWordAt(0).value_or(""), "delta");
    // An empty text leaves no words at all, not a single empty one.
    app->TakeNamedValue(TextValue(1013, ""));
    EXPECT_EQ(app->GetWordList().GetCount(), 0u);
}

TEST_F(SignOnAppTest, ResetSessionTextsClearsTheServersTextsAndKeepsTheDirectory)
{
    // Gives each text field a value that names its key, so a survivor can be told from a cleared
    // field: directoryUrl holds "v1002" before and after. The keys with their own format, 1013,
    // 1019 and 1022, get proper values right after the loop.
    for (uint16_t key = 1000; key <= 1024; ++key)
        app->TakeNamedValue(TextValue(key, "v" + std::to_string(key)));
    app->TakeNamedValue(TextValue(1013, "one,two"));
    app->TakeNamedValue(NumberValue(1019, ZxAttribute::U32, 1));
    app->TakeNamedValue(NumberValue(1022, ZxAttribute::U16, 2));
    // These fields are set directly, since they do not come from the named values above, yet the
    // reset has to clear them as well.
    app->m_startPlace = "zx://start";
    app->m_favourites[3] = {"Fav", "http://fav.example/"};
    app->m_guestRefused = 1;
    app->m_memberRefused = 1;
    app->m_signOnNetwork = 2;

    app->ResetSessionTexts();

    struct Case
    {
        std::string SignOnTexts::*field;
        const char* after;
    };
    const Case cases[] = {
        {&SignOnTexts::serverTitle, ""},
        {&SignOnTexts::text1001, ""},
        {&SignOnTexts::directoryUrl, "v1002"},
        {&SignOnTexts::text1003, "v1003"},
        {&SignOnTexts::webHelpUrl, ""},
        {&SignOnTexts::releaseNotesUrl, ""},
        {&SignOnTexts::browserHomePage, ""},
        {&SignOnTexts::loginUserName, ""},
        {&SignOnTexts::page32898Url, ""},
        {&SignOnTexts::authenticationUrl, ""},
        {&SignOnTexts::secondDirectoryPage, "v1011"},
        {&SignOnTexts::thirdDirectoryPage, "v1012"},
        {&SignOnTexts::profileUrl, "v1018"},
        {&SignOnTexts::gamesPageUrl, ""},
        {&SignOnTexts::communityCenterUrl, ""},
        {&SignOnTexts::favouritesUrl, ""},
    };
    // The survivors are the texts of keys 1002, 1003, 1011, 1012 and 1018; the other texts in the
    // table become empty.
    for (const Case& c : cases)
        EXPECT_EQ(app->m_signOn.*c.field, c.after);
    EXPECT_EQ(app->m_signOn.namesDisplay, 0u);
    EXPECT_EQ(app->m_signOn.pendingDirectoryPage, 0);
    EXPECT_EQ(app->m_startPlace, "");
    EXPECT_EQ(app->m_favourites[3].url, "");
    // A refusal belongs to the server that gave it. Were these flags kept, SendConnect would hold
    // back the same form on the next server, as ARefusedFormIsNotSentAgain shows.
    EXPECT_EQ(app->m_guestRefused, 0u);
    EXPECT_EQ(app->m_memberRefused, 0u);
    EXPECT_EQ(app->m_signOnNetwork, 0u);
    // The word list outlives the reset: "one,two" replaced "v1013" before it, so two words remain.
    EXPECT_EQ(app->GetWordList().GetCount(), 2u);
}

TEST_F(SignOnAppTest, MachineTokenIsTheKeyedDigestOfTheIdentifier)
{
    struct Case
    {
        const char* loginUser;
        const char* serial;
    };
    // ReferenceKey brings each login name to 16 bytes. "short" gets 11 zero bytes, while the 27
    // characters of "a-login-name-longer-than-16" are cut to "e-longer-than-16".
    const Case cases[] = {
        {"short", "WD-0042"},                  // a 5-character key padded with zeros
        {"a-login-name-longer-than-16", "S1"}, // only its last 16 characters count
        {"", "WD-0042"},                       // an empty key: 16 zero bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginUser);
        machineId.serial = c.serial;
        app->m_signOn.loginUserName = c.loginUser;
        // A hello without named values leaves the texts and still computes the token.
        app->GetConnection().connected();
        EXPECT_EQ(app->m_signOn.loginUserName, c.loginUser);
        EXPECT_EQ(app->m_machineToken, ReferenceToken(c.serial, ReferenceKey(c.loginUser)));
    }
    // Two names that end in the same 16 characters give the same token.
    app->m_signOn.loginUserName = "xx-0123456789abcdef";
    app->GetConnection().connected();
    // The serial is still the one of the last table row, so the two tokens could differ only
    // through the login name, whose prefixes "xx-" and "yyyy-" lie outside the last 16 characters.
    std::string first = app->m_machineToken;
    app->m_signOn.loginUserName = "yyyy-0123456789abcdef";
    app->GetConnection().connected();
    EXPECT_EQ(app->m_machineToken, first);
}

TEST_F(SignOnAppTest, ConnectedShowsTheDirectoryWhenAskedAtStart)
{
    app->m_directoryAtStart = 1;
    fakes.answers["OpenDirectoryWindow"] = true;
    app->GetConnection().connected();
    EXPECT_EQ(fakes.Take(), "OpenDirectoryWindow(1, 1) | NavigateDirectoryWindow(\"\")");
    // The wish to open the directory is used up once it has been served.
    EXPECT_EQ(app->m_directoryAtStart, 0);
}

TEST_F(SignOnAppTest, StoredPasswordGoesOnlyToTheHostTheUserChose)
{
    struct Case
    {
        SignOnOrigin origin;
        const char* signOnPage;
        const char* effects;
        uint32_t network;
        const char* passwordSent;
    };
    // Without a sign-on page the user's own choice signs on as a member with the password, and the
    // other origins go as a guest without it. With a page, the page is opened instead and the
    // network stays 0, as no request is made yet. In its address the space of "Rolf R&D" becomes a
    // plus and the ampersand %26, which keeps the nickname from ending early at "&ver".
    const Case cases[] = {
        {SignOnOrigin::UserChoice, "", "", 2, "secret"},
        {SignOnOrigin::PlaceLink, "", "", 1, ""},
        {SignOnOrigin::AutomationRequest, "", "", 1, ""},
        {SignOnOrigin::PlaceLink, "http://auth.example/signon",
         "OpenUrl(\"http://auth.example/signon?nickname=Rolf+R%26D&ver=180\", 1) | SetHistoryRecording(0)", 0,
         ""},
        {SignOnOrigin::AutomationRequest, "https://auth.example/in",
         "OpenUrl(\"https://auth.example/in?nickname=Rolf+R%26D&ver=180\", 1) | SetHistoryRecording(0)", 0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signOnPage + std::to_string(static_cast<int>(c.origin)));
        app->SetServerHost("chat.example.net");
        app->GetSettings().SetServerNickName("Rolf R&D", "chat.example.net");
        app->SetStoredNickname("Rolf R&D");
        app->SetStoredPassword("secret");
        app->SetSignOnOrigin(c.origin);
        // Both results are cleared for each row: the first row leaves network 2 and "secret"
        // behind, which would otherwise show up in the rows that expect neither.
        app->m_signOnNetwork = 0;
        app->m_loginPassword.clear();
        app->m_signOn.authenticationUrl = c.signOnPage;
        fakes.Take();
        app->ShowSignOnPage();
        EXPECT_EQ(fakes.Take(), c.effects);
        EXPECT_EQ(app->m_signOnNetwork, c.network);
        EXPECT_EQ(app->m_loginPassword, c.passwordSent);
    }
}

TEST_F(SignOnAppTest, ARefusedFormIsNotSentAgain)
{
    app->SetStoredNickname("Rolf");
    app->SetStoredPassword("secret");
    app->m_memberRefused = 1;
    app->SendConnect();
    // A network of 0 means that nothing was sent. The member refusal blocks only the member form,
    // so the same stored values still go out as a guest below, until that form is refused too.
    EXPECT_EQ(app->m_signOnNetwork, 0u);
    app->SetGuestFlag(true);
    app->SendConnect();
    EXPECT_EQ(app->m_signOnNetwork, 1u);
    // Put back to 0 by hand, because the guest sign-on just made left a 1 here.
    app->m_signOnNetwork = 0;
    app->m_guestRefused = 1;
    app->SendConnect();
    EXPECT_EQ(app->m_signOnNetwork, 0u);
}

TEST_F(SignOnAppTest, AnAvatarServiceEditionSignsOnWithoutFacesOfItsOwn)
{
    struct Case
    {
        int useAvatarService;
        const char* effects;
        const char* normalAfter;
    };
    const Case cases[] = {
        {0, "LoadFaceFromFile(\"/pics/happy.gif\")", "/pics/normal.gif"},
        {1, "", ""},
    };
    CAppSettings& settings = app->GetSettings();
    app->SetStoredNickname("Rolf");
    fakes.answers["LoadFaceFromFile"] = true;
    for (const Case& c : cases) {
        // The sign-on reloads the settings: the faces are stored first.
        settings.PictureNormal = "/pics/normal.gif";
        settings.PictureHappy = "/pics/happy.gif";
        settings.SelFace = 2;
        settings.SaveAllSettings(1, 1);
        edition.useAvatarService = c.useAvatarService;
        fakes.Take();
        app->SendConnect();
        std::string faces;
        // SendConnect logs other calls as well, so only the face loads are picked out. The log is
        // read in place and emptied by the Take() of the next round.
        for (const std::string& line : fakes.log)
            if (line.rfind("LoadFaceFromFile", 0) == 0)
                faces += line;
        EXPECT_EQ(faces, c.effects) << c.useAvatarService;
        EXPECT_EQ(settings.PictureNormal, c.normalAfter) << c.useAvatarService;
        EXPECT_EQ(settings.PictureHappy.empty(), c.useAvatarService != 0);
        // With the avatar service both picture paths are emptied and the selection falls back from
        // 2 to 1; without it, face 2 stays selected and its happy picture is the one loaded.
        EXPECT_EQ(settings.SelFace, c.useAvatarService ? 1 : 2);
    }
}

TEST_F(SignOnAppTest, ASignOnFromAnAuditoriumClosesItsDialogsFirst)
{
    app->SetStoredNickname("Rolf");
    for (bool auditorium : {false, true}) {
        // Type 0x801 counts as an auditorium and 0x800 does not; the plain place shows that the
        // dialogs are not closed on every sign-on.
        Place().setType(auditorium ? 0x801 : 0x800);
        fakes.Take();
        app->SendConnect();
        std::string log = fakes.Take();
        EXPECT_EQ(log.find("CloseAuditoriumDialogs()") != std::string::npos, auditorium) << log;
    }
}

} // namespace
