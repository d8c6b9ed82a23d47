/*
 * Checks what LinuxMachineIdReaders finds in small sys and dev trees built in a temporary folder.
 * A test first writes the disks and adapters it needs through the fixture, then calls Readers(),
 * which aims a new object at those trees. Disks and adapters come back in an order set by their
 * names, not by the order in which they were written.
 */
#include "client/core/signon/LinuxMachineIdReaders.h"

#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

class LinuxMachineIdReadersTest : public ::testing::Test
{
protected:
    win::test::TempFolder root{"zxcore"};

    // The device folder is what sets a real disk apart from loop0 or zram0. A null removable
    // leaves that file out, and the disk then counts as fixed.
    void Disk(const std::string& name, const char* removable)
    {
        root.makeFolder("sys/block/" + name + "/device");
        if (removable)
            root.write("sys/block/" + name + "/removable", removable);
    }
    // type and address are given with the line end the file would hold; device says whether
    // hardware backs the adapter.
    void Adapter(const std::string& name, const char* type, const char* address, bool device)
    {
        root.write("sys/class/net/" + name + "/type", type);
        root.write("sys/class/net/" + name + "/address", address);
        if (device)
            root.makeFolder("sys/class/net/" + name + "/device");
    }
    LinuxMachineIdReaders Readers()
    {
        return LinuxMachineIdReaders(root.path() + "/sys", root.path() + "/dev");
    }
};

TEST_F(LinuxMachineIdReadersTest, FixedDisksLeaveOutRemovableAndVirtualDevices)
{
    Disk("sdb", "1\n");
    Disk("sda", "0\n");
    Disk("sdaa", "0\n");
    Disk("nvme0n1", "0\n");
    Disk("vda", nullptr);
    root.write("sys/block/loop0/removable", "0\n"); // nothing behind it
    root.write("sys/block/zram0/removable", "0\n");
    // Shorter names come first and equal lengths go by the alphabet. Plain alphabetical order
    // would put nvme0n1 first and sdaa before vda.
    EXPECT_EQ(Readers().FixedDisks(), (std::vector<std::string>{"sda", "vda", "sdaa", "nvme0n1"}));
}

TEST_F(LinuxMachineIdReadersTest, DiskSerialTextsFromTheKernel)
{
    Disk("sda", "0\n");
    // Unit serial number page: peripheral byte, page code 0x80, length 20, then the serial.
    root.write("sys/block/sda/device/vpd_pg80", "\x00\x80\x00\x14     WD-WCC4E1234567"s);
    // Where both exist, the page wins over this file.
    root.write("sys/block/sda/device/serial", "not this one\n");
    Disk("sdb", "0\n");
    // The literal is split because the letters of abc are hexadecimal digits and would otherwise
    // be read as part of \x03.
    root.write("sys/block/sdb/device/vpd_pg80", "\x00\x83\x00\x03"
                                                "abc"s); // another page: not a serial
    root.write("sys/block/sdb/device/serial", "SDB-1\n");
    Disk("sdc", "0\n"); // shows no serial
    Disk("vda", "0\n");
    // This serial lies beside the device folder, not in it.
    root.write("sys/block/vda/serial", "1056634519923693");
    Disk("sdd", "0\n");
    // The page claims 0x40, that is 64 bytes, but holds 8. Reading stops at the end of the data
    // and the closing zero bytes are dropped.
    root.write("sys/block/sdd/device/vpd_pg80", "\x00\x80\x00\x40"
                                                "SHORT\0\0\0"s); // length past the data
    // sdc keeps its place with an empty text.
    EXPECT_EQ(Readers().DiskSerialTexts(),
              (std::vector<std::string>{"     WD-WCC4E1234567", "SDB-1", "", "SHORT", "1056634519923693"}));
}

TEST_F(LinuxMachineIdReadersTest, IdentifyFailsQuietlyWhereDevicesCannotAnswer)
{
    Disk("sda", "0\n");
    Disk("sdb", "0\n");
    // sda can be opened but refuses the request, and sdb has no node at all; neither leaves an
    // entry behind.
    root.write("dev/sda", "a plain file answers no ioctl");
    EXPECT_TRUE(Readers().DiskIdentifyData().empty());
}

TEST_F(LinuxMachineIdReadersTest, AdaptersPreferThoseBackedByADevice)
{
    Adapter("lo", "772\n", "00:00:00:00:00:00\n", false);
    Adapter("wlan0", "1\n", "de:ad:be:ef:00:02\n", true);
    Adapter("eth0", "1\n", "00:1a:2b:3c:4d:5e\n", true);
    Adapter("docker0", "1\n", "02:42:ac:11:00:01\n", false);
    Adapter("ifb0", "1\n", "36:26:c9:f9:8b:df\n", false);
    // docker0 and ifb0 have usable addresses but no device folder, so they are left out while
    // another adapter has one.
    const std::vector<AdapterAddress> expected = {{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e},
                                                  {0xde, 0xad, 0xbe, 0xef, 0x00, 0x02}};
    EXPECT_EQ(Readers().AdapterAddresses(), expected);
}

TEST_F(LinuxMachineIdReadersTest, AdaptersWithoutDevicesWhenNoneHasOne)
{
    Adapter("lo", "772\n", "00:00:00:00:00:00\n", false);
    Adapter("veth1", "1\n", "02:fc:00:00:00:01\n", false);
    Adapter("tun0", "65534\n", "\n", false);                // no hardware address
    Adapter("sit0", "776\n", "00:00:00:00\n", false);       // not 6 bytes
    Adapter("dummy0", "1\n", "00:00:00:00:00:00\n", false); // identifies nothing
    Adapter("eth0", "1\n", "02:FC:00:00:00:02\n", false);
    // Now the adapters without a device are taken, eth0 before veth1, and upper-case digits in an
    // address read the same as lower-case ones.
    const std::vector<AdapterAddress> expected = {{0x02, 0xfc, 0x00, 0x00, 0x00, 0x02},
                                                  {0x02, 0xfc, 0x00, 0x00, 0x00, 0x01}};
    EXPECT_EQ(Readers().AdapterAddresses(), expected);
}

TEST_F(LinuxMachineIdReadersTest, NothingToReadGivesNothing)
{
    // Not even the sys folder exists here: a missing folder counts as an empty one, not as an
    // error.
    EXPECT_TRUE(Readers().FixedDisks().empty());
    EXPECT_TRUE(Readers().DiskSerialTexts().empty());
    EXPECT_TRUE(Readers().AdapterAddresses().empty());
}

} // namespace
