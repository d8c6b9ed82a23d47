/*
 * Checks the secret store, which keeps names and arbitrary bytes in secrets.txt through Set, Get
 * and Erase. The fixture collects trace lines from SetUp on, so tests can check what is reported
 * and that no secret text gets into it. The later tests prepare the file behind the store's back,
 * with a wider mode, another owner, damaged text or a symbolic link. They then check the result,
 * GetLastError and that a refused file keeps its bytes.
 */
#include "platform/profile/Profile.h"

#include "platform/base/Trace.h"

#include "ProfileFixture.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace win::testing {
namespace {

using namespace std::string_literals;

class SecretStoreTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        trace::SetCallback([this](std::string_view line) { m_trace.emplace_back(line); });
    }

    // The callback holds this, so it has to be removed before the fixture object is destroyed.
    void TearDown() override
    {
        trace::SetNone();
        ProfileFixture::TearDown();
    }

    bool traced(const std::string& text) const
    {
        for (const auto& line : m_trace)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> m_trace;
};

TEST_F(SecretStoreTest, SecretsRoundTripAnyBytesInAFileOfMode0600)
{
    // The s suffix keeps the bytes after the embedded NUL; a plain C string would lose "end".
    const std::string password = "p\xC3\xA4ss \"w%rd\"\n\0end"s;
    ASSERT_TRUE(secrets::Set("jane@chat.example", password));
    ASSERT_TRUE(secrets::Set("other", "x"));
    EXPECT_EQ(modeOf("secrets.txt"), 0600u);
    EXPECT_EQ(readFile("secrets.txt"), "zxsecrets 1\n"
                                       "secret \"jane@chat.example\" \"p%C3%A4ss %22w%25rd%22%0A%00end\"\n"
                                       "secret \"other\" \"x\"\n");
    EXPECT_EQ(secrets::Get("jane@chat.example"), password);
    EXPECT_EQ(secrets::Get("JANE@chat.example"), std::nullopt) << "secret names keep their case";

    ASSERT_TRUE(secrets::Set("other", "changed"));
    EXPECT_EQ(secrets::Get("other"), "changed");
    ASSERT_TRUE(secrets::Erase("other"));
    EXPECT_EQ(secrets::Get("other"), std::nullopt);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Erasing an absent name counts as success, since the wanted state is already there, whereas
    // Get reports it as not found.
    EXPECT_TRUE(secrets::Erase("never there"));
    EXPECT_EQ(secrets::Get("jane@chat.example"), password);
    EXPECT_TRUE(m_trace.empty()) << "nothing about secrets is traced in normal use";
}

TEST_F(SecretStoreTest, AWiderModeOfOurOwnFileIsSetBackTo0600)
{
    writeFile("secrets.txt", "zxsecrets 1\nsecret \"a\" \"hidden-value\"\n");
    ASSERT_EQ(::chmod(path("secrets.txt").c_str(), 0644), 0);
    EXPECT_EQ(secrets::Get("a"), "hidden-value");
    EXPECT_EQ(modeOf("secrets.txt"), 0600u);
    EXPECT_TRUE(traced("mode"));
    EXPECT_FALSE(traced("hidden-value"));

    // Reading repaired the mode above; here the same must hold on the path through Set.
    ASSERT_EQ(::chmod(path("secrets.txt").c_str(), 0666), 0);
    ASSERT_TRUE(secrets::Set("b", "2"));
    EXPECT_EQ(modeOf("secrets.txt"), 0600u);
}

TEST_F(SecretStoreTest, AFileOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const std::string bytes = "zxsecrets 1\nsecret \"a\" \"theirs\"\n";
    writeFile("secrets.txt", bytes);
    // The tests run as user 0 at this point, so this id makes the file somebody else's.
    ASSERT_EQ(::chown(path("secrets.txt").c_str(), 65534, 65534), 0);

    EXPECT_EQ(secrets::Get("a"), std::nullopt);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(secrets::Set("a", "mine"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(secrets::Erase("a"));
    EXPECT_EQ(readFile("secrets.txt"), bytes);
    EXPECT_TRUE(traced("another user"));
}

TEST_F(SecretStoreTest, ADamagedOrLinkedFileIsLeftAsItIs)
{
    const std::string damaged = "zxsecrets 1\nsecret \"a\" \"unterminated\n";
    writeFile("secrets.txt", damaged);
    ::chmod(path("secrets.txt").c_str(), 0600);
    EXPECT_EQ(secrets::Get("a"), std::nullopt);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    // Set refuses to write, because a fresh file would destroy whatever can still be recovered
    // from the damaged one.
    EXPECT_FALSE(secrets::Set("b", "new"));
    EXPECT_EQ(readFile("secrets.txt"), damaged);
    EXPECT_FALSE(traced("unterminated"));

    ASSERT_EQ(::unlink(path("secrets.txt").c_str()), 0);
    // The target is a valid, empty store, so the refusal below can come from the link alone.
    writeFile("elsewhere.txt", "zxsecrets 1\n");
    ASSERT_EQ(::symlink(path("elsewhere.txt").c_str(), path("secrets.txt").c_str()), 0);
    EXPECT_FALSE(secrets::Set("b", "new"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFile("elsewhere.txt"), "zxsecrets 1\n");
}

} // namespace
} // namespace win::testing
