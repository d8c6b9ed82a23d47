// A message window's participant records: one per member, copies, and the lookups.

#include "buddylist/messages/ParticipantList.h"

#include <gtest/gtest.h>

namespace {

// Positions run from 0 in the order of adding, and adding returns the position. A second record
// for member 7 returns the existing 0 and changes nothing, so the name is still "Ann" later.
TEST(ParticipantList, KeepsOneCopyPerMemberAndAnswersLookups)
{
    ParticipantList list;
    ParticipantRecord ann{7, 1, "Ann", "ann@buddy"};
    EXPECT_EQ(list.AddParticipantRecord(ann), 0);
    ann.name = "changed";
    EXPECT_EQ(list.GetParticipant(0)->name, "Ann") << "the record is a copy";
    EXPECT_EQ(list.AddParticipantRecord(ParticipantRecord{9, 0, "Bo", "bo@buddy"}), 1);
    EXPECT_EQ(list.AddParticipantRecord(ParticipantRecord{7, 5, "Other", "x"}), 0) << "same member";
    EXPECT_EQ(list.GetParticipantCount(), 2);

    EXPECT_EQ(list.FindParticipant(9), 1);
    EXPECT_EQ(list.FindParticipant(8), -1);
    EXPECT_EQ(list.GetParticipantName(7), "Ann");
    // Each lookup has its own answer for a miss: "NoName" for a name, 0 for a member, -1 for a
    // position and null for a record.
    EXPECT_EQ(list.GetParticipantName(8), "NoName");
    EXPECT_EQ(list.GetParticipantByKey("bo@buddy"), 9u);
    EXPECT_EQ(list.GetParticipantByKey("nobody"), 0u);
    EXPECT_EQ(list.FindParticipantByKey("nobody"), nullptr);
    EXPECT_EQ(list.GetParticipantByName("Ann"), 7u);
    EXPECT_EQ(list.GetParticipant(2), nullptr);
    EXPECT_EQ(list.GetParticipant(-1), nullptr);

    list.RemoveParticipantRecord(8);
    EXPECT_EQ(list.GetParticipantCount(), 2) << "a member without a record removes nothing";
    list.RemoveParticipantRecord(7);
    EXPECT_EQ(list.GetParticipantCount(), 1);
    // Removing member 7 moves Bo from position 1 to 0, so a position must not be kept across a
    // removal.
    EXPECT_EQ(list.FindParticipant(9), 0);
    list.Clear();
    EXPECT_EQ(list.GetParticipantCount(), 0);
}

} // namespace
