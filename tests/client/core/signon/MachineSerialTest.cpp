/*
 * Checks how a disk serial is read, accepted and chosen, and how an adapter address becomes text.
 * SerialFromWords turns IDENTIFY words into text, WordsFromSerialText lays a kernel text out as
 * such words, and TakeSerial decides whether a serial is good enough to keep. ReadMachineSerial
 * tries the kernel texts first and the identify data only when none of them is taken. The readers
 * are fakes except in the last test, which asks the real machine.
 */
#include "client/core/signon/MachineSerial.h"

#include "tests/client/core/signon/FakeMachineIdReaders.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// IDENTIFY words whose serial field (words 10-19) holds the 20 characters given, two to a word,
// the first of each pair in the high byte.
IdentifyWords Identify(const std::string& serial20)
{
    IdentifyWords words{};
    words[0] = 0x0040;
    // 'A' and 'B' become 0x41 << 8 | 0x42 = 0x4142. The cast to uint8_t keeps characters above
    // 0x7f from spreading sign bits into the high byte, and at() throws if a row is shorter than
    // 20 characters.
    for (size_t i = 0; i < 10; ++i)
        words[10 + i] = uint16_t(uint8_t(serial20.at(2 * i)) << 8 | uint8_t(serial20.at(2 * i + 1)));
    words[27] = 0x4142; // model text beside the serial: never part of it
    return words;
}

TEST(MachineSerialTest, SerialFromWordsTable)
{
    struct Case
    {
        const char* words;
        const char* serial;
    };
    // Only the end is trimmed: blanks at the front or in the middle belong to the serial.
    const Case cases[] = {
        {"WD-WCC4E1234567ABCDE", "WD-WCC4E1234567ABCDE"},
        {"  ABC               ", "  ABC"}, // leading spaces stay, trailing ones go
        {"S1 2                ", "S1 2"},
        {"                    ", " "}, // the first character is never removed
        {"     Z12345678901234", "     Z12345678901234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialFromWords(Identify(c.words)), c.serial) << '"' << c.words << '"';
}

TEST(MachineSerialTest, SerialFromWordsTakesTheHighByteFirst)
{
    IdentifyWords words{};
    // 0x2020 is two spaces, so every word not set below is blank.
    for (auto& w : words)
        w = 0x2020;
    words[10] = 0x4142; // "AB"
    words[11] = 0x3300; // "3", then a zero byte
    // A zero byte is not a blank, so trimming stops at it and four characters remain. The explicit
    // length keeps that zero in the expected string.
    EXPECT_EQ(SerialFromWords(words), std::string("AB3\0", 4));
    // The two numbers are the first and the last word to read, both included, so only word 10
    // counts.
    EXPECT_EQ(SerialFromWords(words, 10, 10), "AB");
}

TEST(MachineSerialTest, TakeSerialAcceptance)
{
    struct Case
    {
        const char* words;
        bool taken;
        const char* serial;
    };
    // A serial is taken when its first or its twentieth character is a letter or digit; those
    // between do not count, as " ABCDEFGHIJKLMNOPQR-" shows. The twentieth is judged before
    // trimming, but the text stored is the trimmed one.
    const Case cases[] = {
        {"ABC                 ", true, "ABC"},                  // first character alphanumeric
        {"     WD-WCC4E1234567", true, "     WD-WCC4E1234567"}, // twentieth alphanumeric
        {"                    ", false, ""},                    // all spaces: neither
        {"-ABC-               ", false, ""},
        {"  ABC               ", false, ""}, // space first, space twentieth
        {" ABCDEFGHIJKLMNOPQR-", false, ""},
        {"z                  .", true, "z                  ."},
    };
    for (const auto& c : cases) {
        std::string buffer;
        EXPECT_EQ(TakeSerial(buffer, 0, Identify(c.words)), c.taken) << '"' << c.words << '"';
        EXPECT_EQ(buffer, c.serial) << '"' << c.words << '"';
    }
}

TEST(MachineSerialTest, TakeSerialKeepsTheFirstSerialFound)
{
    std::string buffer;
    EXPECT_TRUE(TakeSerial(buffer, 0, Identify("FIRST               ")));
    // It is the filled buffer that causes the refusal: the next test passes the same 1 with an
    // empty buffer and succeeds.
    EXPECT_FALSE(TakeSerial(buffer, 1, Identify("SECOND              ")));
    EXPECT_EQ(buffer, "FIRST");
}

TEST(MachineSerialTest, TakeSerialRefusesATextThatAZeroByteEmpties)
{
    // The 9 in twentieth place would pass the rule for accepted characters, so only the zero byte
    // can be the cause of the refusal.
    IdentifyWords words = Identify("                   9");
    words[10] = 0x0041; // a zero byte first: the text it stands for is empty
    std::string buffer;
    EXPECT_FALSE(TakeSerial(buffer, 0, words));
    EXPECT_EQ(buffer, "");
    // The refusal left the buffer empty, so a later disk can still fill it.
    EXPECT_TRUE(TakeSerial(buffer, 1, Identify("NEXT                ")));
    EXPECT_EQ(buffer, "NEXT");
}

TEST(MachineSerialTest, KernelTextsStandInForTheSerialWords)
{
    // A short text has to be padded with blanks, since SerialFromWords would keep zero bytes. A
    // long one is cut: of the 24 characters below, the first 20 remain.
    EXPECT_EQ(SerialFromWords(WordsFromSerialText("ABC")), "ABC");
    EXPECT_EQ(SerialFromWords(WordsFromSerialText("  XY")), "  XY");
    EXPECT_EQ(SerialFromWords(WordsFromSerialText("0123456789ABCDEFGHIJKLMN")), "0123456789ABCDEFGHIJ");
}

TEST(MachineSerialTest, ReadMachineSerialOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> kernelTexts;
        std::vector<IdentifyWords> identify;
        const char* serial;
        std::vector<std::string> calls;
    };
    // In the first row the empty and the blank text are refused, KSER-2 is taken and the identify
    // data is never asked for. " K1" fails because its first character is a blank and so is the
    // twentieth, which is padding.
    const Case cases[] = {
        {"kernel text of the first disk that has one",
         {"", "   ", "KSER-2", "KSER-3"},
         {Identify("IDSER               ")},
         "KSER-2",
         {"texts"}},
        {"a short kernel text that starts with a blank fails the rule",
         {" K1"},
         {},
         "",
         {"texts", "identify"}},
        {"identify data when no kernel text is taken",
         {"", "-"},
         {Identify("                    "), Identify("IDSER               ")},
         "IDSER",
         {"texts", "identify"}},
        {"nothing anywhere", {}, {}, "", {"texts", "identify"}},
    };
    for (const auto& c : cases) {
        FakeMachineIdReaders readers;
        readers.kernelTexts = c.kernelTexts;
        readers.identify = c.identify;
        EXPECT_EQ(ReadMachineSerial(readers), c.serial) << c.name;
        // The lists also show that the install id and the adapters are not asked for here.
        EXPECT_EQ(readers.calls, c.calls) << c.name;
    }
}

TEST(MachineSerialTest, AdapterTextTable)
{
    const AdapterAddress first = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    const AdapterAddress second = {0xde, 0xad, 0xbe, 0xef, 0x00, 0x01};
    // These bytes spell DEST. Were the entry not skipped, it would be written as 444553540000.
    const AdapterAddress dest = {'D', 'E', 'S', 'T', 0, 0};
    struct Case
    {
        std::vector<AdapterAddress> adapters;
        const char* text;
    };
    const Case cases[] = {
        {{first}, "001A2B3C4D5E"},
        {{first, second}, "DEADBEEF0001"}, // the last adapter wins
        {{first, dest}, "001A2B3C4D5E"},   // the placeholder entry is skipped
        {{dest, second}, "DEADBEEF0001"},
        {{dest}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        FakeMachineIdReaders readers;
        readers.adapters = c.adapters;
        // The old content shows that the text is cleared even when no adapter can be used.
        std::string text = "stale";
        // The function returns the very string it was given, so the addresses are compared.
        EXPECT_EQ(&AdapterText(text, readers), &text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(MachineSerialTest, RealReadersAreStableAcrossRuns)
{
    std::string adapterOne, adapterTwo;
    // The values depend on the computer, so the test can only ask that two readings agree.
    const std::string serialOne = ReadMachineSerial();
    AdapterText(adapterOne);
    const std::string serialTwo = ReadMachineSerial();
    AdapterText(adapterTwo);
    EXPECT_EQ(serialOne, serialTwo);
    EXPECT_EQ(adapterOne, adapterTwo);
    // Two empty readings agree without proving anything, so the test then counts as skipped rather
    // than passed.
    if (serialOne.empty() && adapterOne.empty())
        GTEST_SKIP() << "this machine shows no disk serial and no network adapter";
    std::cout << "serial \"" << serialOne << "\", adapter \"" << adapterOne << "\"\n";
}

} // namespace
