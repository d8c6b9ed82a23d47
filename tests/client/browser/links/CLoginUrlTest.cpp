// Login links: what they read and exactly what they hand to the application and the settings.

#include "client/browser/links/CLoginUrl.h"
#include "client/browser/links/ILoginTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks login links in two steps: what Parse leaves in the getters, and what Apply then hands to
// an ILoginTarget. The recording target turns each call into one line of text in a shared list, so
// a single comparison covers the values, their order and the absence of further calls. Parse has
// to run before Apply, which passes on what the last link held.
struct RecordingLoginTarget : ILoginTarget
{
    void SetMemberName(const std::string& v) override { calls.push_back("member " + v); }
    void StoreIdentityNickname(const std::string& v) override { calls.push_back("identity " + v); }
    void SetStoredNickname(const std::string& v) override { calls.push_back("nickname " + v); }
    void SetStoredPassword(const std::string& v) override { calls.push_back("password " + v); }
    void SetGuestFlag(bool v) override { calls.push_back("guest " + std::to_string(v)); }
    void SetChatFilterFlag(bool v) override { calls.push_back("filter " + std::to_string(v)); }
    void SetStartPlace(const std::string& v) override { calls.push_back("start " + v); }
    // to_string gives the byte as a decimal number; appending the uint8_t itself would add a
    // character.
    void SetReplicaLocator(uint8_t v) override { calls.push_back("replica " + std::to_string(v)); }
    void StoreLoginParts(const std::array<std::string, 4>& p) override
    {
        // The commas keep empty parts visible: parts 1 and 3 alone read "a,,c,".
        calls.push_back("parts " + p[0] + "," + p[1] + "," + p[2] + "," + p[3]);
    }
    std::vector<std::string> calls;
};

TEST(CLoginUrlTest, ParseReadsTheLink)
{
    struct Case
    {
        const char* link;
        bool login;
        int guest, filter, replica;
        const char* nickname;
        const char* password;
        bool credentials;
    };
    // A nickname is decoded but a password is kept as written, so "a+b%21" stays. A rep outside
    // the byte range falls back to 1 (-5 and 300), while 255 still fits. "n" abbreviates nickname,
    // "name" does not. A refused link leaves guest 1 and replica 1.
    const Case cases[] = {
        {"ZXS://x/?nickname=Jo&pswd=secret&rep=2", true, 0, 0, 2, "Jo", "secret", true},
        {"zxs://x/?Guest=yes", true, 1, 0, 0, "", "", false},
        {"zxs://x/?Guest=", true, 0, 0, 0, "", "", true},
        {"zxs://x/", true, 0, 0, 0, "", "", true},
        {"zxs://x/?f=YES", true, 0, 1, 0, "", "", true},
        {"zxs://x/?f=y", true, 0, 0, 0, "", "", true},
        {"zxs://x/?rep=-5", true, 0, 0, 1, "", "", true},
        {"zxs://x/?rep=300", true, 0, 0, 1, "", "", true},
        {"zxs://x/?rep=255", true, 0, 0, 255, "", "", true},
        {"zxs://x/?nickname=Jo+Ann%21&pswd=a+b%21", true, 0, 0, 0, "Jo Ann!", "a+b%21", true},
        {"zxs://x/?n=Short", true, 0, 0, 0, "Short", "", true},
        {"zxs://x/?name=Long", true, 0, 0, 0, "", "", true},
        {"zx://x/?nickname=Jo", false, 1, 0, 1, "", "", false},
        {"http://zxs://x/?nickname=Jo", false, 1, 0, 1, "", "", false},
    };
    for (const auto& c : cases) {
        CLoginUrl url;
        EXPECT_EQ(url.Parse(c.link), c.login) << c.link;
        EXPECT_EQ(url.GetGuest(), c.guest) << c.link;
        // The filter of a refused link is left open, so the 0 in those rows is only a filler.
        if (c.login) {
            EXPECT_EQ(url.GetFilter(), c.filter) << c.link;
        }
        EXPECT_EQ(url.GetReplica(), c.replica) << c.link;
        EXPECT_EQ(url.GetNickname(), c.nickname) << c.link;
        EXPECT_EQ(url.GetPassword(), c.password) << c.link;
        EXPECT_EQ(url.HasCredentials(), c.credentials) << c.link;
    }
}

TEST(CLoginUrlTest, ApplyWritesExactlyTheListedValues)
{
    CLoginUrl url;
    ASSERT_TRUE(url.Parse("zxs://x/?nickname=Jo%20Ann&pswd=pw&f=yes&Part1=a&Part3=c&place=http%3A//h/p.htm"
                          "&rep=4"));
    RecordingLoginTarget target;
    url.Apply(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{
                                "member Jo Ann", "identity Jo Ann", "nickname Jo Ann", "password pw",
                                "guest 0", "filter 1", "start http://h/p.htm", "replica 4", "parts a,,c,"}));

    // Without a Guest key the stored nickname and password are emptied, and no place keeps the old one.
    ASSERT_TRUE(url.Parse("zxs://x/"));
    // Without this the nine lines of the first Apply would still be in the list. The url object is
    // reused on purpose: password, filter 1 and replica 4 of the first link must not survive the
    // second Parse.
    target.calls.clear();
    url.Apply(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"member ", "identity ", "nickname ", "password ",
                                                      "guest 0", "filter 0", "replica 0", "parts ,,,"}));
}

} // namespace
