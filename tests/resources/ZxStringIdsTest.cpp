// The names of the library's strings that several parts of kivrooms show: each name's number is a
// string of the library with the text its users expect, every name of the header is in the table
// below and every name of the table in the header, and no number is written down twice.

#include "resources/ZxStringIds.h"

#include "testing/support/StringIdTable.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

namespace {

const win::test::NamedString kNamed[] = {
    ZX_NAMED_STRING(kStrBlank, " "),
    ZX_NAMED_STRING(kStrProgramError, "Pomerly Chat Error"),
    ZX_NAMED_STRING(kStrSendFile, "Send File"),
    ZX_NAMED_STRING(kStrProgramName, "Pomerly Chat"),
    ZX_NAMED_STRING(kStrProgramVersion, "Pomerly Version 1.2"),
    ZX_NAMED_STRING(kStrPreferences, "Preferences"),
    ZX_NAMED_STRING(kStrGuest, "Guest"),
    ZX_NAMED_STRING(kStrHttpPrefix, "http://"),
    ZX_NAMED_STRING(kStrIndication, "INDICATION"),
    ZX_NAMED_STRING(kStrDirectory, "Directory"),
    ZX_NAMED_STRING(kStrEventManagement, "Event_Management"),
    ZX_NAMED_STRING(kStrTour, "Raruviz Tour"),
    ZX_NAMED_STRING(kStrPrivateRoom, "Private Room"),
    ZX_NAMED_STRING(kStrParticipate, "PARTICIPATE"),
    ZX_NAMED_STRING(kStrFileNotFound, "File not found."),
    ZX_NAMED_STRING(kStrBrowserNotStarted, "The web browser could not be started to open %s."),
    ZX_NAMED_STRING(kStrGifTooBig, "GIF too big."),
    ZX_NAMED_STRING(kStrFaceFileUnreadable, "Unable to change the avatar. File %s corrupted or not found."),
    ZX_NAMED_STRING(kStrUserNotFound, "User %s not found."),
    ZX_NAMED_STRING(kStrPossessive, "'s "),
    ZX_NAMED_STRING(kStrIgnored, "ignored"),
    ZX_NAMED_STRING(kStrDisconnected, "Disconnected"),
    ZX_NAMED_STRING(kStrWarn, "Warn"),
    ZX_NAMED_STRING(kStrGag, "Gag"),
    ZX_NAMED_STRING(kStrBanAvatar, "Ban Avatar"),
    ZX_NAMED_STRING(kStrEjectFromCommunity, "Eject from Community"),
    ZX_NAMED_STRING(kStrInviteToStage, "Invite to Stage"),
    ZX_NAMED_STRING(kStrAuditoriumInactive, "This Auditorium is not active. Try again later."),
    ZX_NAMED_STRING(kStrTranscriptUnavailable, "The Event Transcript service is not available."),
    ZX_NAMED_STRING(kStrNotAHost, "You are not configured as a host."),
    ZX_NAMED_STRING(kStrPleaseEnterYour, "Please enter your %s."),
    ZX_NAMED_STRING(kStrAbleToSpeak, " is now able to speak to the auditorium."),
    ZX_NAMED_STRING(kStrSpeakLoud, "Speak Loud"),
    ZX_NAMED_STRING(kStrJoinRow, "Join Row"),
    ZX_NAMED_STRING(kStrSection, "Section"),
};

using ZxStringIdsTest = win::test::ZxResTestBase;

TEST_F(ZxStringIdsTest, EachNameIsTheStringItsUsersExpect)
{
    win::test::ExpectStringsAre(m_lib, kNamed);
}

TEST_F(ZxStringIdsTest, TheTableHoldsEveryNameAndEachNumberIsWrittenOnce)
{
    win::test::ExpectHeaderIsTheTable(ZX_SOURCE_DIR "/resources/ZxStringIds.h", "unsigned", kNamed);
}

} // namespace
