// The test server's reading of the sign-on by the chat client's mapping, pinned by literal bytes:
// a message that breaks the mapping is still read, only not mapped.

#include "server/wire/HexText.h"
#include "server/wire/WireReader.h"
#include "server/session/SignOnRequest.h"

#include <gtest/gtest.h>

namespace {

using zxserver::hexBytes;

TEST(SignOnReadingTest, MappingOfTheEnterMessage)
{
    struct Case
    {
        const char* body;
        bool mapped;
        const char* name = "";
        uint8_t network = 0;
        const char* token = "";
        const char* proof = "";
    };
    const Case cases[] = {
        // Member with a stored password: token ":" proof in a protocol string inside the blob.
        {"00 00 | 00 04 'Rolf' | 02 | 01 00 | 00 00 00 2f | 00 2d "
         "'AAAAAAAAAAAAAAAAAAAAAB:gAAAAAAAAAAAAAAAAAAAA/'",
         true, "Rolf", 2, "AAAAAAAAAAAAAAAAAAAAAB", "gAAAAAAAAAAAAAAAAAAAA/"},
        // Guest: the token alone.
        {"00 00 | 00 03 'Ann' | 01 | 01 00 | 00 00 00 18 | 00 16 'abcdefghijklmnopqrstu+'", true, "Ann", 1,
         "abcdefghijklmnopqrstu+", ""},
        // Partner service member without a password.
        {"00 01 | 00 08 'anna@kwo' | 03 | 01 00 | 00 00 00 18 | 00 16 'AAAAAAAAAAAAAAAAAAAAAA'", true,
         "anna@kwo", 3, "AAAAAAAAAAAAAAAAAAAAAA", ""},
        // A guest never sends a proof.
        {"00 00 | 00 03 'Ann' | 01 | 01 00 | 00 00 00 2f | 00 2d "
         "'AAAAAAAAAAAAAAAAAAAAAB:gAAAAAAAAAAAAAAAAAAAA/'",
         false},
        // A token of 21 characters, a foreign character, a wrong separator, a short proof.
        {"00 00 | 00 03 'Ann' | 01 | 01 00 | 00 00 00 17 | 00 15 'AAAAAAAAAAAAAAAAAAAAA'", false},
        {"00 00 | 00 03 'Ann' | 01 | 01 00 | 00 00 00 18 | 00 16 'AAAAAAAAAAAAAAAAAAAAA-'", false},
        {"00 00 | 00 04 'Rolf' | 02 | 01 00 | 00 00 00 2f | 00 2d "
         "'AAAAAAAAAAAAAAAAAAAAAB;gAAAAAAAAAAAAAAAAAAAA/'",
         false},
        {"00 00 | 00 04 'Rolf' | 02 | 01 00 | 00 00 00 2e | 00 2c "
         "'AAAAAAAAAAAAAAAAAAAAAB:gAAAAAAAAAAAAAAAAAAAA'",
         false},
        // Network code 4, bytes after the string inside the blob, a text that is no string.
        {"00 00 | 00 03 'Ann' | 04 | 01 00 | 00 00 00 18 | 00 16 'AAAAAAAAAAAAAAAAAAAAAA'", false},
        {"00 00 | 00 03 'Ann' | 01 | 01 00 | 00 00 00 19 | 00 16 'AAAAAAAAAAAAAAAAAAAAAA' 00", false},
        {"00 00 | 00 03 'Ann' | 01 | 01 00 | 00 00 00 05 | 'hello'", false},
    };
    for (const Case& c : cases) {
        std::string bytes = hexBytes(c.body);
        zxserver::WireReader r(bytes);
        zxserver::SignOnRequest s;
        ASSERT_TRUE(s.read(r)) << c.body;
        EXPECT_EQ(s.mapped, c.mapped) << c.body;
        if (!c.mapped)
            continue;
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.network, c.network);
        EXPECT_EQ(s.memberType, 0x100);
        EXPECT_EQ(s.token, c.token);
        EXPECT_EQ(s.proof, c.proof);
    }
    // A cut blob fails the message itself.
    std::string cut =
        hexBytes("00 00 | 00 03 'Ann' | 01 | 01 00 | 00 00 00 19 | 00 16 'AAAAAAAAAAAAAAAAAAAAAA'");
    zxserver::WireReader r(cut);
    zxserver::SignOnRequest s;
    EXPECT_FALSE(s.read(r));
}

} // namespace
