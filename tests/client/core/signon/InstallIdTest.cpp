// The machine identifier's sources in their order, and the installation's random identifier:
// made once, kept in the secret store (mode 0600) and used again; the adapter address only when
// it cannot be kept.

#include "client/core/signon/InstallId.h"

#include "client/core/signon/KeyedProof.h"
#include "client/core/signon/LinuxMachineIdReaders.h"
#include "platform/profile/Profile.h"
#include "testing/support/TempFolder.h"
#include "tests/client/core/signon/FakeMachineIdReaders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

TEST(MachineIdentifierTextTest, TheSerialThenTheInstallIdThenTheAdapter)
{
    // Its text form is two upper-case hexadecimal digits for each byte, so 0x00, 0x1a, 0x2b and so
    // on become 001A2B3C4D5E.
    const AdapterAddress adapter = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    struct Case
    {
        const char* what;
        std::vector<std::string> kernelTexts;
        std::optional<std::string> installId;
        const char* text;
        // The identify field is never filled here, so "identify" in a list means that this source
        // was asked and had nothing to give.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a serial wins", {"WD-0042"}, "0123456789ABCDEF0123456789ABCDEF", "WD-0042", {"texts"}},
        {"no serial: the install id",
         {},
         "0123456789ABCDEF0123456789ABCDEF",
         "0123456789ABCDEF0123456789ABCDEF",
         {"texts", "identify", "install id"}},
        {"no install id either: the adapter",
         {},
         std::nullopt,
         "001A2B3C4D5E",
         {"texts", "identify", "install id", "adapters"}},
    };
    for (const Case& c : cases) {
        FakeMachineIdReaders readers;
        readers.kernelTexts = c.kernelTexts;
        readers.installId = c.installId;
        // Every case has an adapter, so a text from an earlier source shows that it took
        // precedence, not that the adapter was missing.
        readers.adapters = {adapter};
        EXPECT_EQ(MachineIdentifierText(readers), c.text) << c.what;
        EXPECT_EQ(readers.calls, c.calls) << c.what;
    }
}

// The secret store's secrets.txt lies in home, and root stands in for /sys and /dev, so the result
// does not depend on the computer running the test.
class InstallIdTest : public ::testing::Test
{
protected:
    win::test::TempHome home{"zxinstall"};
    // A computer whose disk shows no serial and whose one adapter has an address.
    win::test::TempFolder root{"zxinstallsys"};

    void SetUp() override
    {
        // The device folder makes vda count as a real disk and the 0 makes it a fixed one. Type 1
        // is Ethernet, and the device folder of eth0 marks it as backed by hardware.
        root.makeFolder("sys/block/vda/device");
        root.write("sys/block/vda/removable", "0\n");
        root.write("sys/class/net/eth0/type", "1\n");
        root.write("sys/class/net/eth0/address", "00:1a:2b:3c:4d:5e\n");
        root.makeFolder("sys/class/net/eth0/device");
    }
    std::string IdentifierText()
    {
        // New readers for each call remember nothing from the call before.
        LinuxMachineIdReaders readers(root.path() + "/sys", root.path() + "/dev");
        return MachineIdentifierText(readers);
    }
};

TEST_F(InstallIdTest, MadeOnceKeptPrivateAndUsedAgain)
{
    const std::string first = IdentifierText();
    // The length tells the identifier from the adapter address, which is upper-case hexadecimal
    // too but only 12 characters long.
    ASSERT_EQ(first.size(), 32u) << first;
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos) << first;
    EXPECT_EQ(win::secrets::Get("install id"), first);
    struct stat st;
    ASSERT_EQ(::stat(home.path("secrets.txt").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(IdentifierText(), first);
    EXPECT_EQ(StoredInstallId(), first);

    // Another installation draws its own.
    win::test::TempHome other{"zxinstallother"};
    // The computer described in root is unchanged, so a different text shows that the identifier
    // does not come from the hardware.
    EXPECT_NE(IdentifierText(), first);
}

TEST_F(InstallIdTest, AStoreThatCannotKeepItLeavesTheAdapterAddress)
{
    const std::string damaged = "not a secret store\n";
    home.write("secrets.txt", damaged);
    // An identifier that cannot be stored would differ at the next start, so none is given and the
    // stable adapter address is used.
    EXPECT_EQ(StoredInstallId(), std::nullopt);
    EXPECT_EQ(IdentifierText(), "001A2B3C4D5E");
}

} // namespace
