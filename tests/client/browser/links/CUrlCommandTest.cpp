// Web-page action links carried out on a recording place.

#include "client/browser/links/CUrlCommand.h"
#include "client/browser/links/IActionPlace.h"
#include "lib/tmbl/TmblBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs action links against a recording place and compares the calls they cause, with data blocks
// written as byte lists such as {4,7}. The fixture parses and executes a link and keeps the
// command, because a guest lookup stays pending until OnLookupMembers delivers the answer. The
// stage flag and the event service number belong to the place and have to be set before the link
// runs.
std::string BlockBytesOf(const TmblBuffer& data)
{
    std::string out = "{";
    for (uint32_t i = 0; i < data.length(); ++i)
        out += (i ? "," : "") + std::to_string(data.data()[i]);
    return out + "}";
}

struct RecordingActionPlace : IActionPlace
{
    bool IsOnStage() override { return onStage; }
    std::string GetPlaceName() override { return "Hall"; }
    void Say(uint16_t kind, const std::string& text, const TmblBuffer& data) override
    {
        calls.push_back("say " + std::to_string(kind) + " '" + text + "' " + BlockBytesOf(data));
    }
    void Whisper(uint32_t target, const std::string& text, const TmblBuffer& data) override
    {
        calls.push_back("whisper " + std::to_string(target) + " '" + text + "' " + BlockBytesOf(data));
    }
    uint32_t SendRequest(const std::string& text, uint32_t b, uint32_t c, uint32_t d) override
    {
        // The three numbers are joined without a separator, so "010" means b 0, c 1 and d 0.
        calls.push_back("request '" + text + "' " + std::to_string(b) + std::to_string(c) + std::to_string(d));
        // A fixed number that the lookup test reads back through GetRequestNumber.
        return 17;
    }
    uint32_t FindEventService() override { return eventService; }
    void SendToService(uint32_t a, uint32_t serviceId, uint16_t kind, const std::string& text,
                       const TmblBuffer& data) override
    {
        calls.push_back("service " + std::to_string(a) + " " + std::to_string(serviceId) + " " +
                        std::to_string(kind) + " '" + text + "' " + BlockBytesOf(data));
    }
    void ShowMessageBox(unsigned id) override { calls.push_back("box " + std::to_string(id)); }
    void PostMessageBox(unsigned id, const std::string&) override
    {
        // "posted" keeps these apart from boxes shown at once. The text argument is not recorded,
        // so the tests do not depend on it.
        calls.push_back("posted box " + std::to_string(id));
    }
    void PostInfoBox(unsigned id, const std::string& text) override
    {
        calls.push_back("posted info " + std::to_string(id) + " " + text);
    }

    bool onStage = true;
    // 0 means that no event service was found and leads to box 316.
    uint32_t eventService = 900;
    std::vector<std::string> calls;
};

class CUrlCommandTest : public ::testing::Test
{
protected:
    // Parses and executes; "pending" when the command waits for an answer.
    std::string run(const std::string& link)
    {
        // Held in the fixture so that a pending command outlives this call and can still receive
        // its answer.
        command = std::make_unique<CUrlCommand>(place, "@kwo");
        if (!command->Parse(link))
            return "not an action link";
        return command->Execute() ? "finished" : "pending";
    }
    RecordingActionPlace place;
    // Declared after place, so it is destroyed before the place it was given.
    std::unique_ptr<CUrlCommand> command;
};

TEST_F(CUrlCommandTest, ParseReadsAndDecodesTheFields)
{
    // Action 0 does nothing, which leaves the parsed fields to look at. Message and answer are
    // decoded in full, the guest name not at all. In the ids only the encoded comma takes effect:
    // "1%2C2+%41" splits into "1" and "2+%41".
    ASSERT_EQ(run("zxm://x/?actn=0&msg=a+b%21%3C%2C%3Ec&intrctionId=1%2C2+%41&guestName=G%20H&answer=y%2B"),
              "finished");
    CUrlCommand& c = *command;
    EXPECT_EQ(c.GetMessage(), "a b!<,>c");
    EXPECT_EQ(c.GetGuestName(), "G%20H");
    EXPECT_EQ(c.GetAnswer(), "y+");
    std::string message, id, type, sender;
    ASSERT_TRUE(c.TakeNextItem(message, id, type, sender));
    EXPECT_EQ(id, "1");
    ASSERT_TRUE(c.TakeNextItem(message, id, type, sender));
    EXPECT_EQ(id, "2+%41");
    EXPECT_EQ(run("http://x/?actn=1"), "not an action link");
    EXPECT_TRUE(place.calls.empty());
}

TEST_F(CUrlCommandTest, ActionsOnAFakePlace)
{
    struct Case { const char* link; bool onStage; uint32_t service; const char* result; std::vector<std::string> calls; };
    // Actions 1, 3, 4 and 5 need the stage and otherwise show box 61260. "@kwo" is cut from a
    // guest name only at its end, so "A@kwoB" is looked up whole. Action 4 says the question with
    // block {4,6} and the answer with an empty one. Unknown, negative and missing actions finish
    // without a call.
    const Case cases[] = {
        {"ZXM://x/?actn=1&msg=Hi+all", true, 900, "finished", {"say 5 'Hi all' {}"}},
        {"ZXM://x/?actn=5&msg=Hi", false, 900, "finished", {"box 61260"}},
        {"ZXM://x/?actn=2&guestName=Ann@kwo", true, 900, "pending", {"request 'Ann' 010"}},
        {"ZXM://x/?actn=2&guestName=A@kwoB", true, 900, "pending", {"request 'A@kwoB' 010"}},
        {"ZXM://x/?actn=3&guestName=Ann", true, 900, "pending", {"request 'Ann' 010"}},
        {"ZXM://x/?actn=3&guestName=Ann", false, 900, "finished", {"box 61260"}},
        {"ZXM://x/?actn=4&msg=Q&answer=A", true, 900, "finished", {"say 5 'Q' {4,6}", "say 5 'A' {}"}},
        {"ZXM://x/?actn=4&msg=Q&answer=A", false, 900, "finished", {"box 61260"}},
        {"ZXM://x/?actn=6&msg=vote+1", true, 900, "finished", {"service 0 900 5 'vote 1' {}"}},
        {"ZXM://x/?actn=6&msg=vote", true, 0, "finished", {"box 316"}},
        {"ZXM://x/?actn=7", true, 900, "finished", {}},
        {"ZXM://x/?actn=-1", true, 900, "finished", {}},
        {"ZXM://x/?msg=x", true, 900, "finished", {}},
    };
    for (const auto& c : cases) {
        place.calls.clear();
        place.onStage = c.onStage;
        place.eventService = c.service;
        EXPECT_EQ(run(c.link), c.result) << c.link;
        EXPECT_EQ(place.calls, c.calls) << c.link;
        // The action number stays set only while an answer is awaited and is 0 once the command
        // has finished.
        EXPECT_EQ(command->GetAction() != 0, std::string(c.result) == "pending") << c.link;
    }
}

TEST_F(CUrlCommandTest, LookupAnswersWhisperItemsOrTheAnswer)
{
    // Both members have the same place and flags and differ in the second value: a plain guest
    // name picks the 2, a name ending in "@kwo" the 3.
    const std::vector<LookupMember> members = {
        {5, 2, 0x801, "Hall", 0}, {6, 3, 0x801, "Hall", 0}};
    struct Case { const char* link; std::vector<LookupMember> members; std::vector<std::string> calls; };
    // Action 2 whispers one line per id; one type and one sender serve all ids, but a third id
    // without a message gets an empty one. Bob finds only a member with 3 and so gets info 208.
    // Action 3 says the question to all and whispers the answer to the guest, provided the
    // member's place is "Hall", bit 0x800 is set and the last value is 0; otherwise box 61261 is
    // posted.
    const Case cases[] = {
        {"ZXM://x/?actn=2&guestName=Ann&intrctionId=a,b,c&intrctionType=T&sndr=S&msg=m1%3C%2C%3Em2",
         members,
         {"whisper 5 'ITEM T,a,S,m1' {4,7}", "whisper 5 'ITEM T,b,S,m2' {4,7}", "whisper 5 'ITEM T,c,S,' {4,7}"}},
        {"ZXM://x/?actn=2&guestName=Ann@kwo&intrctionId=a", members, {"whisper 6 'ITEM ,a,,' {4,7}"}},
        {"ZXM://x/?actn=2&guestName=Bob&intrctionId=a", {{6, 3, 0x801, "Hall", 0}}, {"posted info 208 Bob"}},
        {"ZXM://x/?actn=3&guestName=Ann&msg=Q&answer=A", members, {"say 5 'Q' {}", "whisper 5 'A' {4,8}"}},
        {"ZXM://x/?actn=3&guestName=Ann&msg=Q&answer=A", {{5, 2, 0x801, "Lobby", 0}}, {"posted box 61261"}},
        {"ZXM://x/?actn=3&guestName=Ann&msg=Q&answer=A", {{5, 2, 0x801, "Hall", 1}}, {"posted box 61261"}},
        {"ZXM://x/?actn=3&guestName=Ann&msg=Q&answer=A", {{5, 2, 0x001, "Hall", 0}}, {"posted box 61261"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(c.link), "pending") << c.link;
        EXPECT_EQ(command->GetRequestNumber(), 17u);
        // Drops the recorded lookup request, so that only the calls caused by the answer are
        // compared.
        place.calls.clear();
        command->OnLookupMembers(c.members);
        EXPECT_EQ(place.calls, c.calls) << c.link;
        EXPECT_EQ(command->GetAction(), 0);
    }
}

TEST_F(CUrlCommandTest, OneLinkWhispersAtMostFiftyItems)
{
    std::string ids;
    // Ids 0 to 59, ten more than one link may whisper.
    for (int i = 0; i < 60; ++i)
        ids += (i ? "," : "") + std::to_string(i);
    ASSERT_EQ(run("ZXM://x/?actn=2&guestName=Ann&intrctionId=" + ids), "pending");
    place.calls.clear();
    command->OnLookupMembers({{5, 2, 0x801, "Hall", 0}});
    ASSERT_EQ(place.calls.size(), 50u);
    // Ids are taken from the front, so the fiftieth and last whisper carries id 49 and the rest
    // are dropped.
    EXPECT_EQ(place.calls.back(), "whisper 5 'ITEM ,49,,' {4,7}");
}

TEST(CUrlCommandItemsTest, TakeNextItem)
{
    struct Case { const char* link; std::vector<std::string> items; };
    // The ids decide the number of items, so T3 is never used. An empty id between commas counts
    // as an item, but a trailing comma adds none. A message is used once, while a single type or
    // sender is repeated.
    const Case cases[] = {
        {"ZXM://?intrctionId=a,b&intrctionType=T1,T2,T3&sndr=S1%3C%2C%3ES2&msg=m1", {"m1|a|T1|S1", "|b|T2|S2"}},
        {"ZXM://?intrctionId=a,,b&intrctionType=T&sndr=S", {"|a|T|S", "||T|S", "|b|T|S"}},
        {"ZXM://?intrctionId=a,", {"|a||"}},
        {"ZXM://?msg=m", {}},
    };
    RecordingActionPlace place;
    for (const auto& c : cases) {
        CUrlCommand command(place, "@kwo");
        ASSERT_TRUE(command.Parse(c.link));
        std::vector<std::string> items;
        // Filled beforehand so that the check after the loop proves the failing call empties all
        // four, even when there was no item.
        std::string message = "x", id = "x", type = "x", sender = "x";
        while (command.TakeNextItem(message, id, type, sender))
            items.push_back(message + "|" + id + "|" + type + "|" + sender);
        EXPECT_EQ(items, c.items) << c.link;
        EXPECT_EQ(message + id + type + sender, "") << c.link;
    }
}

} // namespace
