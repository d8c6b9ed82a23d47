// The answers of the frame's profile and room searches: a profile shows dialog 150 with the
// answer's values, a room takes the chat client there, both only after the notification, and
// answers of other searches are left to their askers.

#include "buddylist/im/MemberInfoAnswer.h"

#include "platform/base/SuitePrograms.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "testing/support/UiThread.h"
#include "tests/client/core/app/RecordingProgramWindow.h"

#include <memory>

namespace {

// The fixture is its own dialog: what the answer shows lands in shown. It takes effect only after
// SetDialog(this), so a test can also cover the time before a dialog exists.
class MemberInfoAnswerTest : public win::test::ProgramsFixture, public IMemberInfoDialog
{
protected:
    // The folder for programs is a fresh, empty one, so no chat client can be found there and
    // started.
    MemberInfoAnswerTest() : win::test::ProgramsFixture("infoanswer") { programs.SetFolder(folder.path()); }

    void ShowMemberInfo(const MemberInfo& info) override { shown.push_back(info); }
    // Runs what the answer posted, as the frame's queue would.
    void RunPosted()
    {
        // Takes the whole batch out first. A job that posts another would otherwise change the
        // vector being walked through; the new job waits for the next call.
        auto jobs = std::move(posted);
        posted.clear();
        for (auto& job : jobs)
            job();
    }
    // Only the tag and the room vary. The member number 42 and the closing 3 reappear in the
    // expected values, the latter as "rep=3" in a room's address.
    static zxapi::LocateEntry Entry(uint32_t tag, const char* room)
    {
        return {1, 1, tag, 42, "bob", "Bob Brown", "bob@example.com", 7, room, 3};
    }

    win::test::TempFolder folder{"infoanswerprograms"};
    SuitePrograms programs;
    std::vector<std::function<void()>> posted;
    std::vector<std::string> boxes;
    std::vector<MemberInfo> shown;
    // Declared after the members it uses: it is given programs, and its callbacks reach posted and
    // boxes through this. They post a job, show a box and supply a window, here none.
    MemberInfoAnswer answer{programs,
                            {[this](std::function<void()> job) { posted.push_back(std::move(job)); },
                             [this](const std::string& text) { boxes.push_back(text); },
                             [] { return nullptr; }}};
};

TEST_F(MemberInfoAnswerTest, AProfileShowsDialog150WithTheAnswersValuesAfterTheNotification)
{
    // Tag 0 marks a profile search and tag 1 a room search. Take says true as soon as the answer
    // is its own, even if no dialog is there to show it.
    EXPECT_TRUE(answer.Take(Entry(0, "Main Lobby")));
    EXPECT_TRUE(posted.size() == 1 && shown.empty()) << "nothing opens inside the notification";
    RunPosted();
    EXPECT_TRUE(shown.empty()) << "no dialog yet: nothing shown";
    answer.SetDialog(this);
    EXPECT_TRUE(answer.Take(Entry(0, "Main Lobby")));
    RunPosted();
    EXPECT_EQ(shown, (std::vector<MemberInfo>{{42, "bob", "Bob Brown", "bob@example.com", "Main Lobby", 3}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MemberInfoAnswerTest, ARoomTakesTheRunningChatClientThereOrSaysWhyNot)
{
    answer.SetDialog(this);
    win::test::UiThread ui;
    std::unique_ptr<coretest::RecordingProgramWindow> chat;
    // The window is created, and later deleted, on the thread of ui, so that it lives apart from
    // the test's own thread as another program's window would.
    ui.call([&] { chat = std::make_unique<coretest::RecordingProgramWindow>("ZXFrame"); });
    ASSERT_TRUE(chat->Published());
    EXPECT_TRUE(answer.Take(Entry(1, "Main Lobby")));
    // Nothing has been handed over yet: the room, like the profile, waits for the posted job.
    EXPECT_TRUE(chat->records.empty());
    RunPosted();
    EXPECT_EQ(chat->records, std::vector<std::string>{"1553 zx:///?rep=3&place=Main+Lobby"});
    EXPECT_TRUE(shown.empty()) << "a room answer shows no dialog";
    // A private room, then no chat client at all.
    EXPECT_TRUE(answer.Take(Entry(1, "")));
    // An empty room name leads to the box about a private room, although the chat client is still
    // running.
    RunPosted();
    // With the window gone and the folder for programs empty, neither way to a chat client is
    // left, which brings up the second box.
    ui.call([&] { chat.reset(); });
    EXPECT_TRUE(answer.Take(Entry(1, "Main Lobby")));
    RunPosted();
    // Exactly two boxes, in this order; the successful hand-over at the start added none.
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "User: bob is either in a private room, or is not online.",
                         "The chat client is not installed on this computer. You can get it from "
                         "http://www.rarozed.example/download/",
                     }));
}

TEST_F(MemberInfoAnswerTest, OtherSearchesAnswersAreLeftToTheirAskers)
{
    answer.SetDialog(this);
    for (uint32_t tag : {2u, 0x1234u})
        EXPECT_FALSE(answer.Take(Entry(tag, "Main Lobby"))) << tag;
    // An answer that is refused must leave no job behind, or a search started elsewhere would open
    // a dialog here as well.
    EXPECT_TRUE(posted.empty());
}

} // namespace
