// The people area's program part when the chat window's people manager holds no page: the
// entered and left lines still reach the room's transcript while ShowEnterLeave is on, and nobody
// in the audience is let speak.

#include "tests/client/app/ProgramChatWindowKit.h"

#include "client/app/people/ProgramPeople.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Calls a ProgramPeople directly, on top of the chat window kit's application, place and window
// objects. The object is built before the chat window exists, so a test that needs its manager
// calls MakeWindow first. Members are put straight into the place's list, and the results are read
// back from the room page's transcript or from the returned verdicts.
class ProgramPeopleTest : public programtest::ProgramChatWindowTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the next line dereferences the app, members and roomWindows
        // it prepares.
        ProgramChatWindowTest::SetUp();
        people = std::make_unique<ProgramPeople>(*app, chat, *members, roomWindows->WindowSites());
    }
    void TearDown() override
    {
        // Torn down in reverse: the object was built over the kit's objects, so it goes while they
        // still stand.
        people.reset();
        ProgramChatWindowTest::TearDown();
    }
    ZxMember* Member(const std::string& name, uint32_t id)
    {
        auto* member = new ZxMember();
        member->info()->setName(name);
        member->setId(id);
        Place().list0()->addChild(member);
        return member;
    }
    // The room page's presence lines from the index on, their times as "hh:mm:ss".
    static std::vector<std::string> PresenceLines(const CChatInputPage& page, size_t from)
    {
        // Anchored at the line's end, so "[ ann left the room @ 09:05:07 ]" becomes "[ ann left
        // the room @ hh:mm:ss ]"; a time in another form stays as it is and fails the comparison.
        static const std::regex time("@ [0-9]{2}:[0-9]{2}:[0-9]{2} ]$");
        const std::vector<CTranscriptLine>& all = page.transcript.Model().Lines();
        std::vector<std::string> lines;
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].text.find(" the room @ ") != std::string::npos)
                lines.push_back(std::regex_replace(all[i].text, time, "@ hh:mm:ss ]"));
        return lines;
    }

    std::unique_ptr<ProgramPeople> people;
};

TEST_F(ProgramPeopleTest, PresenceLinesAreWrittenWithoutAPageWhileShowEnterLeaveIsOn)
{
    ASSERT_NE(MakeWindow(), nullptr);
    ASSERT_NE(people->Manager(), nullptr);
    ASSERT_EQ(people->Manager()->GetPeoplePage(), nullptr) << "the chat window's site made no page";
    auto* room = dynamic_cast<CChatInputPage*>(chat.TabHost()->GetRoomPage());
    ASSERT_NE(room, nullptr);
    chat.TabHost()->ActivatePage(room, true);
    ZxMember* ann = Member("ann", 7);

    struct Case
    {
        int showEnterLeave;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"[ ann entered the room @ hh:mm:ss ]", "[ ann left the room @ hh:mm:ss ]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showEnterLeave);
        // Taken anew for each case, so lines written earlier do not count towards this one.
        const size_t before = room->transcript.Model().Lines().size();
        app->GetSettings().ShowEnterLeave = c.showEnterLeave;
        people->Entered(*ann);
        people->Left(*ann);
        EXPECT_EQ(PresenceLines(*room, before), c.lines);
    }
}

TEST_F(ProgramPeopleTest, NobodyIsAllowedToChatWithoutAPage)
{
    ZxMember* ann = Member("ann", 7);
    EXPECT_FALSE(people->IsAllowedToChat(ann->id(), "ann")) << "before the chat window";
    ASSERT_NE(MakeWindow(), nullptr);
    ASSERT_NE(people->Manager(), nullptr);
    EXPECT_FALSE(people->IsAllowedToChat(ann->id(), "ann"));
    // The manager is asked directly too, so a refusal by ProgramPeople alone cannot hide a
    // different answer underneath.
    EXPECT_FALSE(people->Manager()->IsAllowedToChat(ann->id()));
}

} // namespace
