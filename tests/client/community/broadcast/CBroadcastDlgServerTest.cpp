// The broadcast dialog over the real place against the loopback test server: a Send before
// sign-on keeps the dialog open with its box, and after sign-on message 7 carries the whole
// dialog state as the server read it, byte for byte.

#include "client/community/broadcast/CBroadcastDlg.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/community/broadcast/BroadcastDlgKit.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using broadcasttest::RecordingBroadcastSite;
using broadcasttest::SetPlacement;
using broadcasttest::WritePicture;
using community_test::kLeftOpen;
using community_test::RunScripted;
using coretest::HexU32;
using identitytest::ScriptedGallery;
using D = CBroadcastDlg;

class CBroadcastDlgServerTest : public coretest::CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        app->SetStoredNickname("Rolf");
        site.send = [this](const ZxBroadcastData& record, bool sendUponConnection) {
            return Place().SetMyPosition(record, sendUponConnection ? 1 : 0);
        };
    }

    // Every field of the dialog set away from its first value.
    win::INT_PTR SendFullState()
    {
        CBroadcastDlg dialog(site, site, gallery, kept, nullptr);
        return RunScripted(dialog, [&](const win::DialogShown& shown) {
            shown.setText(D::kFile, picture);
            shown.setText(D::kGraphicUrl, "http://c.d/");
            shown.setText(D::kText, "Big  sale");
            shown.setText(D::kMessageUrl, "http://a.b/");
            SetPlacement(shown, 1, 1, 1);
            shown.check(D::kNonRectangular, 1);
            shown.check(D::kPermanent, 1);
            shown.check(D::kSendUponConnection, 1);
            shown.setText(D::kBlinkTime, "7");
            shown.setText(D::kDisplayTime, "300");
            shown.click(win::IDOK);
        });
    }

    std::vector<std::string> Broadcasts() { return SentBy(1, "00 07"); }

    RecordingBroadcastSite site;
    ScriptedGallery gallery;
    BroadcastDlgValues kept;
    const std::string picture = WritePicture("zx-broadcast-server.gif", 43);
};

TEST_F(CBroadcastDlgServerTest, SendBeforeSignOnStaysAndAfterItMessage7CarriesTheDialogState)
{
    EXPECT_EQ(SendFullState(), kLeftOpen);
    EXPECT_EQ(site.boxes, std::vector<unsigned>{D::kNotSent});

    ASSERT_TRUE(ConnectAndSignOn());
    pump->settle();
    site.boxes.clear();
    EXPECT_EQ(SendFullState(), win::IDOK);
    EXPECT_TRUE(site.boxes.empty());
    ASSERT_TRUE(Until([&] { return !Broadcasts().empty(); }));

    const std::string expected =
        "00 07 00 " + HexU32(Place().myself()->id()) +
        " 00 0b 68 74 74 70 3a 2f 2f 61 2e 62 2f" // message URL "http://a.b/"
        " 00 08 42 69 67 20 73 61 6c 65"          // text "Big sale", one space left
        " 00 0b 68 74 74 70 3a 2f 2f 63 2e 64 2f" // graphic URL "http://c.d/"
        " 00 00 00 2b"                            // the picture: the file's 43 bytes
        " 47 49 46 38 39 61 01 00 01 00 80 00 00 00 00 00 ff ff ff 21 f9 04 01 00 00 00 00 2c 00 00 00 00"
        " 01 00 01 00 00 02 02 44 01 00 3b"
        " 00 06"       // placement: content and monitor, What's Hot given way
        " 00 00"       // reserved
        " 00 01"       // non-rectangular
        " 00 01"       // blink
        " 00 02"       // display mode: permanent
        " 00 00 00 00" // second block, empty
        " 00 00 00 00" // reserved, reserved
        " 00 07"       // blink time, with the content bit
        " 01 2c"       // display time 300 s
        " 00 00 00 00" // third block, empty
        " 01";         // send upon connection
    EXPECT_EQ(Broadcasts(), std::vector<std::string>{expected});
}

} // namespace
