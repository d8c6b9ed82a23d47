// The command line of zxtestserver: what each option sets, and a clear error for each bad one.

#include "testing/server/app/ServerOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zxtest {
namespace {

// Returns a pointer into the config's own list, or null when the key is absent. It holds only as
// long as that config lives and its list is not changed. Only the first match is seen, so a
// duplicated key would show in the list's size and not here.
const zxserver::NamedValue* valueOf(const zxserver::ServerConfig& config, uint16_t key)
{
    auto it = std::find_if(config.namedValues.begin(), config.namedValues.end(),
                           [&](const zxserver::NamedValue& v) { return v.key == key; });
    return it == config.namedValues.end() ? nullptr : &*it;
}

TEST(ServerOptionsTest, DefaultsAnnounceTheSampleCommunityAndTheProofService)
{
    ParsedServerOptions parsed = parseServerOptions({});
    // ASSERT, because the next line reads through options, which is empty when parsing failed; the
    // parser's reason is printed instead.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const zxserver::ServerConfig& config = parsed.options->config;
    EXPECT_EQ(config.address, "127.0.0.1");
    // Port 0 lets the system choose a free port when the server binds.
    EXPECT_EQ(config.port, 0);
    // Compared with the library's own list, so adding a sign-on value there needs no change here.
    EXPECT_EQ(config.namedValues.size(), zxserver::signOnNamedValues().size());
    // The size must be certain before services[0] is read.
    ASSERT_EQ(config.services.size(), 1u);
    EXPECT_EQ(config.services[0].id, kProgramProofServiceId);
    EXPECT_EQ(config.services[0].number, 289);
    EXPECT_FALSE(config.hexLog);
    EXPECT_TRUE(parsed.options->hexLogPath.empty());
    EXPECT_TRUE(parsed.options->scenePath.empty());
}

TEST(ServerOptionsTest, OptionsSetWhereAndWhatTheServerAnnounces)
{
    // One command line carries every case. --hex, --sequenced and --always-keys take no value, so
    // the word after each must still be read as an option. --scene is given twice and the later
    // file counts. "1009=" has nothing after its =, which sets an empty text.
    ParsedServerOptions parsed = parseServerOptions(
        {"--address", "127.1.2.3",          "--port",        "1533",       "--value",   "1009=",
         "--value",   "1000=Run Community", "--value",       "1019=65536", "--value",   "1022=9",
         "--value",   "4000=extra",         "--value",       "4000=later", "--hex-log", "run.hex",
         "--hex",     "--sequenced",        "--always-keys", "--scene",    "old.scene", "--scene",
         "run.scene"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const zxserver::ServerConfig& config = parsed.options->config;
    EXPECT_EQ(config.address, "127.1.2.3");
    EXPECT_EQ(config.port, 1533);
    EXPECT_EQ(parsed.options->hexLogPath, "run.hex");
    EXPECT_EQ(parsed.options->scenePath, "run.scene");
    EXPECT_TRUE(config.hexLog);
    EXPECT_TRUE(config.sequenced);
    EXPECT_EQ(config.keys, zxserver::ServerConfig::Keys::Always);
    // The kind decides which of text and number carries the value; the other is expected to stay
    // empty or 0.
    struct Case
    {
        uint16_t key;
        uint8_t kind;
        std::string text;
        uint32_t number;
    };
    // Key 1007 is not on the command line and shows that other defaults stay as they were. 65536
    // for key 1019 would not fit in 16 bits, so it also proves the wider number is kept whole.
    const Case cases[] = {
        {1009, zxserver::ValueKind::Text, "", 0}, // empty, not left out
        {1000, zxserver::ValueKind::Text, "Run Community", 0},
        {1019, zxserver::ValueKind::U32, "", 65536}, // a number value keeps its kind
        {1022, zxserver::ValueKind::U16, "", 9},
        {4000, zxserver::ValueKind::Text, "later", 0}, // a new key is text; the later one wins
        {1007, zxserver::ValueKind::Text, "loopbackuser", 0},
    };
    for (const Case& c : cases) {
        const zxserver::NamedValue* v = valueOf(config, c.key);
        // Stops the test before a missing key is read through a null pointer.
        ASSERT_NE(v, nullptr) << c.key;
        EXPECT_EQ(v->kind, c.kind) << c.key;
        EXPECT_EQ(v->text, c.text) << c.key;
        EXPECT_EQ(v->number, c.number) << c.key;
    }
    // Six --value options add just one entry: 1009, 1000, 1019 and 1022 replace the values already
    // there, and the second 4000 replaces the first.
    EXPECT_EQ(config.namedValues.size(), zxserver::signOnNamedValues().size() + 1);
}

TEST(ServerOptionsTest, BadOptionsAreRefusedWithWhatIsWrong)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* error;
    };
    // An option that ends the command line "needs a value", whereas an empty word after it counts
    // as given and gets that option's own message. The number cases sit just outside the range or
    // hold stray characters, as 65536 and 15x do. A host name is refused even when it is
    // localhost.
    const Case cases[] = {
        {{"--address", "127.0.0.1.5"}, "--address needs a loopback address 127.x.y.z, not \"127.0.0.1.5\""},
        {{"--address", "192.168.1.1"}, "--address needs a loopback address 127.x.y.z, not \"192.168.1.1\""},
        {{"--address", "localhost"}, "--address needs a loopback address 127.x.y.z, not \"localhost\""},
        {{"--port", "65536"}, "--port needs a number from 0 to 65535, not \"65536\""},
        {{"--port", "-1"}, "--port needs a number from 0 to 65535, not \"-1\""},
        {{"--port", "15x"}, "--port needs a number from 0 to 65535, not \"15x\""},
        {{"--port", ""}, "--port needs a number from 0 to 65535, not \"\""},
        {{"--port"}, "--port needs a value"},
        {{"--value", "1009"}, "--value needs KEY=TEXT, not \"1009\""},
        {{"--value", "=x"}, "--value: the key of \"=x\" is not a number from 0 to 65535"},
        {{"--value", "70000=x"}, "--value: the key of \"70000=x\" is not a number from 0 to 65535"},
        {{"--value", "1022=70000"}, "--value: 1022 is a number from 0 to 65535, not \"70000\""},
        {{"--value", "1019=seven"}, "--value: 1019 is a number from 0 to 4294967295, not \"seven\""},
        {{"--hex-log", ""}, "--hex-log needs a file name"},
        {{"--hex-log"}, "--hex-log needs a value"},
        {{"--scene", ""}, "--scene needs a file name"},
        {{"--scene"}, "--scene needs a value"},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"127.0.0.2"}, "unknown option \"127.0.0.2\""},
    };
    // A refusal leaves options empty and help false, so the error text is the only result set. The
    // expected error labels the failing case.
    for (const Case& c : cases) {
        ParsedServerOptions parsed = parseServerOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_FALSE(parsed.help);
        EXPECT_EQ(parsed.error, c.error);
    }
    // Help is recognised after other valid options too, not just as the first word.
    EXPECT_TRUE(parseServerOptions({"--port", "0", "--help"}).help);
}

} // namespace
} // namespace zxtest
