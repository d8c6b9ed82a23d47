// A message window's line colours and names, and the alerts of incoming lines by the settings.

#include "buddylist/messages/MessageLineStyle.h"

#include <gtest/gtest.h>

namespace {

// A colour value holds red in its lowest byte and blue in its third, so a blue of 198 (0xc6) reads
// 0x00c60000. Incoming lines keep the name they came with and are black.
TEST(MessageLineStyle, OutgoingLinesShowTheInvitationNameInBlue)
{
    CIniSettings settings("/nowhere");
    settings.SetInviteNickName("Me Myself");
    const MessageLineStyle out = StyleMessageLine(settings, "joe", /*outgoing=*/true);
    EXPECT_EQ(out.shownName, "Me Myself");
    EXPECT_EQ(out.colour, 0x00c60000u) << "RGB(0, 0, 198)";
    const MessageLineStyle in = StyleMessageLine(settings, "joe", /*outgoing=*/false);
    EXPECT_EQ(in.shownName, "joe");
    EXPECT_EQ(in.colour, 0u);
}

// The conference flag picks which pair of settings counts, and the "ignores" cases turn the other
// pair on to show that it has no effect. Sound and blinking are decided separately; an empty sound
// name means no sound. The outgoing cases have everything on, so only the direction can be what
// silences them.
TEST(MessageLineStyle, OnlyIncomingLinesAlertByTheirWindowsSettings)
{
    struct Case
    {
        const char* what;
        bool outgoing, conference;
        int beepIM, blinkIM, beepConf, blinkConf;
        MessageAlert expected;
    };
    const Case cases[] = {
        {"incoming, all on", false, false, 1, 1, 1, 1, {"im.wav", true}},
        {"incoming, sound off", false, false, 0, 1, 1, 1, {"", true}},
        {"incoming, blink off", false, false, 1, 0, 1, 1, {"im.wav", false}},
        {"incoming ignores the conference settings", false, false, 0, 0, 1, 1, {"", false}},
        {"conference, all on", false, true, 1, 1, 1, 1, {"conf.wav", true}},
        {"conference ignores the message settings", false, true, 1, 1, 0, 0, {"", false}},
        {"conference, blink only", false, true, 0, 0, 0, 1, {"", true}},
        {"outgoing never alerts", true, false, 1, 1, 1, 1, {"", false}},
        {"outgoing in a conference never alerts", true, true, 1, 1, 1, 1, {"", false}},
    };
    for (const Case& c : cases) {
        // New settings for each case, so no value is carried over from the one before.
        CIniSettings settings("/nowhere");
        settings.SetMessageAlertFile("im.wav");
        settings.SetConfMessageAlertFile("conf.wav");
        settings.SetBeepIM(c.beepIM);
        settings.SetBlinkOnMessage(c.blinkIM);
        settings.SetBeepConfIM(c.beepConf);
        settings.SetBlinkOnConfMessage(c.blinkConf);
        const MessageAlert got = AlertForLine(settings, c.outgoing, c.conference);
        EXPECT_EQ(got.sound, c.expected.sound) << c.what;
        EXPECT_EQ(got.blink, c.expected.blink) << c.what;
    }
}

} // namespace
