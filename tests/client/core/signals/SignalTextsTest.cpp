/*
 * Checks the rules for texts that arrive in signals: which addresses are accepted, how a file
 * offer is read and written, and how an offered file name becomes a plain one. The address rules
 * come first because an offer starts with an address and is refused along with it. The tests are
 * tables of input and verdict that share no state, so a new rule is best shown as a new row.
 */
#include "client/core/signals/FileOffer.h"
#include "client/core/signals/SafeFileName.h"
#include "client/core/signals/SignalAddress.h"

#include <gtest/gtest.h>

namespace signals {
namespace {

TEST(SignalAddressTest, OnlyAPlainUnicastAddressOfTheSenderIsAccepted)
{
    struct Case
    {
        const char* text;
        // Empty when the sender's address is not known; then the form and range of the address
        // alone decide. Otherwise the address must equal it, and a known sender that is no address
        // matches nothing.
        const char* knownSender;
        bool accepted;
    };
    const Case cases[] = {
        {"192.168.1.20", "", true},
        {"127.0.0.2", "127.0.0.2", true},
        {"127.0.0.2", "127.0.0.3", false}, // another machine than the sender's
        {"10.0.0.1", "not an address", false},
        {"0.0.0.0", "", false},
        {"255.255.255.255", "", false},
        {"224.0.0.1", "", false},
        {"239.255.255.250", "", false},
        {"223.255.255.255", "", true},
        {"240.0.0.1", "", true},
        {"256.1.1.1", "", false},
        {"1.2.3", "", false},
        {"1.2.3.4.5", "", false},
        {"1.2.3.4 ", "", false},
        {" 1.2.3.4", "", false},
        {"1..3.4", "", false},
        {"1.2.3.0004", "", false},
        {"+1.2.3.4", "", false},
        {"0x7f.0.0.1", "", false},
        {"host.example", "", false},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAcceptableSignalAddress(c.text, c.knownSender), c.accepted) << c.text << " from " << c.knownSender;
    // The first part goes into the highest byte. Leading zeros are allowed up to three digits, so
    // 001 reads as 1, while 0004 is refused in the table above.
    EXPECT_EQ(ParseDottedIPv4("1.2.3.4"), 0x01020304u);
    EXPECT_EQ(ParseDottedIPv4("001.002.003.004"), 0x01020304u);
}

// A fallback of a partner the place does not know never leads into this machine or the member's
// own network; where the place knows the partner there, it may.
TEST(SignalAddressTest, AFallbackOfAnUnknownPartnerIsNeverLoopbackOrPrivate)
{
    struct Case
    {
        const char* text;
        const char* knownSender;
        bool accepted;
    };
    const Case cases[] = {
        {"81.2.69.160", "", true},
        {"172.32.0.1", "", true},
        {"172.15.255.255", "", true},
        {"169.253.0.1", "", true},
        {"192.168.1.20", "", false},
        {"192.168.1.20", "192.168.1.20", true},
        {"192.168.1.20", "192.168.1.21", false},
        {"10.0.0.1", "", false},
        {"172.16.0.1", "", false},
        {"172.31.255.255", "", false},
        {"169.254.3.4", "", false},
        {"127.0.0.2", "", false},
        {"127.0.0.2", "127.0.0.2", true},
        {"224.0.0.1", "", false},
        {"nonsense", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAcceptableFallbackAddress(c.text, c.knownSender), c.accepted)
            << c.text << " from " << c.knownSender;
}

TEST(FileOfferTest, OfferIsAddressNameAndSizeInThatOrder)
{
    struct Case
    {
        const char* text;
        bool valid;
        const char* name;
        uint32_t size;
    };
    const Case cases[] = {
        {"10.0.0.5;report.pdf;5242880", true, "report.pdf", 5242880},
        {"10.0.0.5;a;b.txt;300000", true, "a", 300000}, // a ';' in the name cuts it there
        {"10.0.0.5;;131073", true, "", 131073},
        {"10.0.0.5;x;4294967295", true, "x", 4294967295u},
        {"10.0.0.5;x;007", true, "x", 7},
        {"10.0.0.5;report.pdf", false, "", 0},  // one ';'
        {"10.0.0.5", false, "", 0},             // a fallback address, not an offer
        {"", false, "", 0},
        {"10.0.0.5;x;0", false, "", 0},
        {"10.0.0.5;x;4294967296", false, "", 0},
        {"10.0.0.5;x;99999999999", false, "", 0},
        {"10.0.0.5;x;", false, "", 0},
        {"10.0.0.5;x;-5", false, "", 0},
        {"10.0.0.5;x;12 ", false, "", 0},
        {"10.0.0.5;x;12abc", false, "", 0},
        {"10.0.0.5;x;0x10", false, "", 0},
        {"report.pdf;10.0.0.5;300000", false, "", 0}, // the older order: no address first
        {"0.0.0.0;x;300000", false, "", 0},
    };
    for (const Case& c : cases) {
        std::optional<FileOffer> offer = ParseFileOffer(c.text, "");
        // A wrong verdict ends the test here. The name and size of a refused row are placeholders
        // that nothing compares.
        ASSERT_EQ(offer.has_value(), c.valid) << c.text;
        if (offer) {
            EXPECT_EQ(offer->address, "10.0.0.5") << c.text;
            EXPECT_EQ(offer->name, c.name) << c.text;
            EXPECT_EQ(offer->size, c.size) << c.text;
        }
    }
    // A known sender binds the address inside an offer just as it binds an address on its own.
    EXPECT_TRUE(ParseFileOffer("10.0.0.5;x;1", "10.0.0.5"));
    EXPECT_FALSE(ParseFileOffer("10.0.0.6;x;1", "10.0.0.5"));
}

TEST(FileOfferTest, FormattedOfferReadsBack)
{
    // The space in the name and the largest 32-bit size must both survive the round trip.
    FileOffer offer{"127.0.0.9", "big file.bin", 4294967295u};
    EXPECT_EQ(FormatFileOffer(offer), "127.0.0.9;big file.bin;4294967295");
    std::optional<FileOffer> back = ParseFileOffer(FormatFileOffer(offer), "127.0.0.9");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, offer.name);
    EXPECT_EQ(back->size, offer.size);
}

TEST(SafeFileNameTest, OfferedNameBecomesAPlainBaseName)
{
    struct Case
    {
        const char* offered;
        const char* safe;
    };
    // What follows the last slash of either kind is kept, then control characters and leading dots
    // go; if nothing is left the name is "file". The control characters must go before the dots:
    // in "\x01.bashrc" the dot only leads once \x01 is gone. Bytes from 0x80 up stay, so UTF-8
    // names are kept.
    const Case cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../x", "x"},
        {"a\\b", "b"},
        {"C:\\Windows\\system.ini", "system.ini"},
        {"/etc/passwd", "passwd"},
        {".hidden", "hidden"},
        {"...", "file"},
        {"..\\..\\.profile", "profile"},
        {"new\nline\t.txt", "newline.txt"},
        {"\x01.bashrc", "bashrc"},
        {"bell\x7f", "bell"},
        {"", "file"},
        {"dir/", "file"},
        {"a.b.c", "a.b.c"},
        {"caf\xc3\xa9.txt", "caf\xc3\xa9.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeFileName(c.offered), c.safe) << c.offered;
}

} // namespace
} // namespace signals
