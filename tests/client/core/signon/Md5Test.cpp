/*
 * Checks the MD5 and HMAC-MD5 code against published vectors, against OpenSSL and for its handling
 * of split input. Hex, Md5Hex and HmacHex turn digests into text, so a failure prints readable
 * digits. A context needs Md5Init once; after that Md5Final and HmacMd5 each leave it ready for
 * the next digest. Several tests depend on this by running many digests through one context.
 */
#include "client/core/signon/Md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Hex(const uint8_t* bytes, size_t n)
{
    std::string out;
    // Two digits and the terminating zero.
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        // The padding to two digits matters: 0x0b must give "0b", or digests would differ in
        // length.
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        out += two;
    }
    return out;
}

// The context is not initialised here: the caller must have done so, and bytes it has already
// passed to Md5Update count towards the digest. The split test uses this to add the second half.
std::string Md5Hex(Md5Context& ctx, const std::string& text)
{
    uint8_t digest[16];
    Md5Update(ctx, text.data(), text.size());
    Md5Final(ctx, digest);
    return Hex(digest, 16);
}

std::string HmacHex(const std::string& text, const std::string& key)
{
    Md5Context ctx;
    // A new context for each call makes the result depend on text and key alone.
    Md5Init(ctx);
    uint8_t digest[16];
    HmacMd5(ctx, text.data(), text.size(), key.data(), key.size(), digest);
    return Hex(digest, 16);
}

TEST(Md5Test, Rfc1321TestSuite)
{
    struct Case
    {
        const char* text;
        const char* digest;
    };
    // The 62-byte text fills its block too far for the padding byte and the 8-byte length (62 + 1
    // + 8 = 71), so the padding needs a second block. The 80-byte text passes the block edge by
    // itself.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    Md5Context ctx;
    Md5Init(ctx);
    // One context for the whole table: each final leaves it ready for the next digest.
    for (const auto& c : cases)
        EXPECT_EQ(Md5Hex(ctx, c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5Test, InputSplitAcrossUpdatesGivesTheSameDigest)
{
    // 200 bytes are three blocks of 64 and 8 bytes more, so the input has both whole blocks and a
    // rest.
    const std::string text(200, 'x');
    Md5Context whole;
    Md5Init(whole);
    const std::string expected = Md5Hex(whole, text);
    // Splits around the 56- and 64-byte edges of the padding and the block.
    for (size_t split : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 199u}) {
        Md5Context ctx;
        Md5Init(ctx);
        // At split 0 this is an empty update, which must change nothing. At 65 it passes one whole
        // block and leaves one byte waiting for the next update.
        Md5Update(ctx, text.data(), split);
        EXPECT_EQ(Md5Hex(ctx, text.substr(split)), expected) << split;
    }
}

TEST(Md5Test, FinalLeavesTheContextInitialised)
{
    Md5Context ctx;
    Md5Init(ctx);
    Md5Hex(ctx, "first input that is long enough to fill more than one block of sixty-four bytes....");
    // These are the first and last of MD5's four starting words. With the counts and the index
    // back at zero, no byte of the first input can reach the next digest.
    EXPECT_EQ(ctx.state[0], 0x67452301u);
    EXPECT_EQ(ctx.state[3], 0x10325476u);
    EXPECT_EQ(ctx.count[0], 0u);
    EXPECT_EQ(ctx.count[1], 0u);
    EXPECT_EQ(ctx.index, 0u);
    EXPECT_EQ(Md5Hex(ctx, "abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(HmacMd5Test, Rfc2104And2202Vectors)
{
    struct Case
    {
        std::string key;
        std::string text;
        const char* digest;
    };
    // The keys of 4, 16, 25 and 80 bytes lie on both sides of the 64-byte block: HMAC fills
    // shorter ones up with zeros and replaces longer ones by their digest.
    const Case cases[] = {
        // RFC 2104 appendix and RFC 2202 section 2.
        {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {std::string(
             "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16"
             "\x17\x18\x19",
             25),
         std::string(50, '\xcd'), "697eaf0aca3a3aea3a75164746ffaa79"},
        {std::string(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6f630fad67cda0ee1fb1f562db3aa53e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HmacHex(c.text, c.key), c.digest) << c.text;
}

TEST(HmacMd5Test, KeyOf64BytesIsUsedAsItIsAndOf65BytesIsHashedFirst)
{
    // A 64-byte key fills the block unhashed: it differs from the HMAC under its own digest.
    // From 65 bytes on the key is replaced by its digest, so both give the same result.
    for (size_t length : {64u, 65u}) {
        const std::string key(length, 'k');
        Md5Context ctx;
        Md5Init(ctx);
        uint8_t keyDigest[16];
        Md5Update(ctx, key.data(), key.size());
        Md5Final(ctx, keyDigest);
        // The key is the 16 raw digest bytes, not their hexadecimal text. The explicit length
        // keeps any zero byte among them from ending the string.
        const std::string underDigest = HmacHex("text", std::string(reinterpret_cast<char*>(keyDigest), 16));
        if (length == 64)
            EXPECT_NE(HmacHex("text", key), underDigest);
        else
            EXPECT_EQ(HmacHex("text", key), underDigest);
    }
}

TEST(HmacMd5Test, ContextIsLeftInitialisedForReuse)
{
    Md5Context ctx;
    Md5Init(ctx);
    uint8_t digest[16];
    // The temporary key string lives until the end of this statement, so its pointer holds for the
    // whole call.
    HmacMd5(ctx, "Hi There", 8, std::string(16, '\x0b').data(), 16, digest);
    // The plain digest of "abc" comes out right only if nothing of the keyed hashing is left in
    // the context.
    EXPECT_EQ(Md5Hex(ctx, "abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(DigestReferenceTest, AgreesWithOpenSslOnRandomInputs)
{
    // The fixed seed gives the same inputs on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(1321);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    Md5Context ctx;
    Md5Init(ctx);
    for (int round = 0; round < 300; ++round) {
        // Texts have 0 to 300 bytes. The remainder keeps keys to 0 to 139 bytes, which covers keys
        // shorter and longer than a block.
        std::vector<uint8_t> text(length(random)), key(length(random) % 140);
        for (auto& b : text)
            b = uint8_t(byte(random));
        for (auto& b : key)
            b = uint8_t(byte(random));

        uint8_t ours[16], theirs[16];
        unsigned theirLength = 0;
        // ctx goes through all 300 rounds without another Md5Init, so anything left behind by one
        // digest would show up as a mismatch in the next.
        Md5Update(ctx, text.data(), text.size());
        Md5Final(ctx, ours);
        ASSERT_EQ(EVP_Digest(text.data(), text.size(), theirs, &theirLength, EVP_md5(), nullptr), 1);
        ASSERT_EQ(Hex(ours, 16), Hex(theirs, theirLength)) << "md5, length " << text.size();

        HmacMd5(ctx, text.data(), text.size(), key.data(), key.size(), ours);
        // HMAC returns null when it fails, and theirs would then hold no result to compare.
        ASSERT_NE(
            HMAC(EVP_md5(), key.data(), int(key.size()), text.data(), text.size(), theirs, &theirLength),
            nullptr);
        ASSERT_EQ(Hex(ours, 16), Hex(theirs, theirLength))
            << "hmac, text " << text.size() << ", key " << key.size();
    }
}

} // namespace
