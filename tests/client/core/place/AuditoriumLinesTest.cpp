// An auditorium's chat lines as the place shows them: the speaker's balloon in the chat window and
// the line in the place's page, a gesture played and named behind the line, no line while gesture
// sounds are off, and the staff's vote text, which is no line.

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxMember.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using coretest::CoreTest;

class AuditoriumLinesTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        Place().setType(kZxAuditoriumType);
        Place().setId(9);
        host = new ZxMember();
        host->info()->setName("Host");
        host->setType(kHostMemberType);
        Place().list0()->addChild(host);
        CAppSettings& settings = app->GetSettings();
        settings.GestureDirectory = "/gestures";
        settings.BalloonTime = 1;
        fakes.answers["IsWindowVisible"] = true;
        fakes.numbers["GetBalloonLifetime"] = 23;
        fakes.answers["FindGesture"] = true;
        fakes.texts["FindGesture"] = "wave.gst";
        fakes.answers["LoadGesture"] = true;
        fakes.texts["LoadGesture"] = "Waving";
        fakes.quiet.push_back("NotifySay");
        fakes.Take();
    }
    std::string Said(const TmblBuffer& data, const std::string& text = "hi")
    {
        Place().said(host, 5, text, data);
        return fakes.Take();
    }

    ZxMember* host = nullptr;
};

TEST_F(AuditoriumLinesTest, BalloonAndLineWithTheirGesture)
{
    const std::unique_ptr<CMsgBlock> wave = MakeTextBlock("wave");
    const std::string balloon =
        "IsWindowVisible(\"Host\") | GetBalloonLifetime(1) | AddBalloon(\"Host\", 23, \"hi\", ";
    const std::string loaded =
        "FindGesture(\"wave\", \"\") | LoadGesture(\"/gestures\", \"wave.gst\", \"wave\") | ";
    app->GetSettings().GestureSounds = 1;
    EXPECT_EQ(Said(TmblBuffer()), balloon + "\"\") | ShowChatLine(9, \"Host\", \"hi\")");
    // The balloon plays the gesture by the name it was sent under; the line carries the name its
    // file gives.
    EXPECT_EQ(Said(*wave), loaded + balloon + "\"wave\") | ShowChatLine(9, \"Host\", \"hi (Waving)\")");
    app->GetSettings().GestureSounds = 0;
    EXPECT_EQ(Said(*wave), balloon + "\"\")");
}

TEST_F(AuditoriumLinesTest, TheStaffsVoteIsNoLine)
{
    const CMsgBlock vote(4, 6, 0, nullptr);
    EXPECT_EQ(Said(vote, "Stay?"), "ReplaceVoteDialog(\"Stay?\")");
    // An audience member's vote text shows nothing either.
    host->setType(0x100);
    EXPECT_EQ(Said(vote, "Stay?"), "");
}

} // namespace
