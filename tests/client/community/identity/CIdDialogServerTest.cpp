// The identity sheet while connected to the loopback test server: which place operations its OK
// sends (the identity with the changed fields, the face and the flips' removal), what it stores
// beside them, the tour name it rebuilds, the box of an unreadable face, and the panel under the
// server's avatar service.

#include "client/community/identity/CIdDialog.h"
#include "tests/client/community/identity/IdentitySheetKit.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using coretest::HexU32;
using namespace identitytest;

// A text as the wire carries it: u16 length, then the bytes.
std::string WireText(const std::string& text)
{
    return zxserver::hexText(zxserver::WireWriter().str(text).take());
}

class IdSheetServerTest : public coretest::CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        edition.strings[528] = "'s";
        edition.strings[444] = "tour";
        CAppSettings& s = Settings();
        s.Name = "Rolf Stone";
        s.Address = "Harbour";
        s.Email = "rolf@example.org";
    }

    // Starts the server (with the avatar service or without), signs on as Rolf and enters its
    // room; the identity the sheet compares with is what the member's info holds.
    void Enter(bool avatarService = false)
    {
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        if (avatarService)
            config.services.push_back({9, 325, 1, {}});
        StartServer(config);
        app->SetStoredNickname("Rolf");
        places->model()->definePlace("room.htm", 20);
        ASSERT_TRUE(ConnectAndSignOn());
        pump->settle();
        Place().navigate("room.htm", "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        pump->settle();
        RunPosted();
        me = Place().myself()->id();
        fakes.log.clear();
        // Signing on loaded the settings again.
        Settings().Pictures = folder.path() + "/stock/";
        std::filesystem::create_directories(Settings().Pictures);
    }

    CAppSettings& Settings() { return app->GetSettings(); }
    std::vector<std::string> Sent(uint16_t opcode)
    {
        return SentOperations(places->model()->connectionOf("Rolf"), me, opcode);
    }
    // The operations of the opcode the server has read, once it has read that many.
    std::vector<std::string> SentOnce(uint16_t opcode, size_t count)
    {
        EXPECT_TRUE(Until([&] { return Sent(opcode).size() >= count; })) << opcode;
        pump->settle();
        return Sent(opcode);
    }

    ScriptedGallery gallery;
    NoticeLog notices;
    uint32_t me = 0;
};

// OK sends the identity only when name, location or e-mail differs from the stored values, with
// the member's other fields as they stand; a changed name rebuilds a tour name that is still the
// default one and leaves a name the member gave.
TEST_F(IdSheetServerTest, OkSendsTheChangedIdentity)
{
    struct Case
    {
        const char* what;
        std::string name, location;
        int tourNameIsDefault;
        std::string tourBefore;
        bool sent;
        std::string tourAfter;
    };
    const Case cases[] = {
        {"no change", "Rolf Stone", "Harbour", 1, "Rolf Stone's tour", false, "Rolf Stone's tour"},
        {"location", "Rolf Stone", "Dock 9", 1, "Rolf Stone's tour", true, "Rolf Stone's tour"},
        {"name, default tour name", "Neo", "Harbour", 1, "Rolf Stone's tour", true, "Neo's tour"},
        {"name, own tour name", "Neo", "Harbour", 0, "old tour", true, "old tour"},
    };
    Enter();
    app->m_signOn.namesDisplay = 1;
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAppSettings& s = Settings();
        s.Name = "Rolf Stone";
        s.Address = "Harbour";
        // The member's identity as the stored values say, at the server too.
        Place().myself()->setIdentity(&s.Name, &s.Address, &s.Email);
        count = SentOnce(23, count + 1).size();
        fakes.log.clear();
        s.TourName = c.tourBefore;
        s.tourNameIsDefault = c.tourNameIsDefault;
        notices.log.clear();
        CIdDialog sheet(*app, notices, gallery);
        RunSheet(sheet, [&](CIdDialog& d) {
            SetText(d.BasicInfo(), CBasicInfo::kName, c.name);
            SetText(d.BasicInfo(), CBasicInfo::kLocation, c.location);
            PressOk(d);
        });
        const std::vector<std::string> sent = SentOnce(23, count + (c.sent ? 1 : 0));
        ASSERT_EQ(sent.size(), count + (c.sent ? 1 : 0));
        count = sent.size();
        if (c.sent) {
            EXPECT_EQ(sent.back(), HexU32(me) + " 00 17 " + WireText(c.name) + " " + WireText(c.location) + " " +
                                       WireText("rolf@example.org"));
        }
        EXPECT_EQ(fakes.Take(), c.sent ? "RedrawPeople()" : "");
        EXPECT_EQ(notices.log, c.sent ? std::vector<std::string>{"NotifyIdentity(Rolf)"} : std::vector<std::string>{});
        EXPECT_EQ(s.TourName, c.tourAfter);
        EXPECT_EQ(s.Name, c.name);
        EXPECT_EQ(s.Address, c.location);
    }
}

// A new face while connected goes as the member's face (operation 22 with the file's bytes) and
// the flips go (operation 20, key 30); the identity values store the face set with the normal
// face chosen, and the avatar's window is repainted.
TEST_F(IdSheetServerTest, ChangedFaceGoesToTheServer)
{
    Enter();
    const std::string face = Settings().Pictures + "mana.gif";
    WriteFace(face, {200, 40, 40});
    WriteFace(Settings().Pictures + "manc.gif", {200, 40, 40});
    gallery.chosenPath = face;
    Settings().SelFace = 3;
    CIdDialog sheet(*app, notices, gallery);
    RunSheet(sheet, [&](CIdDialog& d) {
        Click(d.Panel(), CAvatarPanel::kChange);
        PressOk(d);
    });
    const std::vector<uint8_t> bytes = FaceBytes({200, 40, 40});
    const std::vector<std::string> faces = SentOnce(22, 1);
    ASSERT_EQ(faces.size(), 1u);
    // Element, opcode, the picture kind counted up from 0, a present flag, then the file's bytes
    // as a block.
    const std::string block = zxserver::hexText(zxserver::WireWriter().u32(uint32_t(bytes.size())).take()) + " " +
                              zxserver::hexText(std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(faces[0] == HexU32(me) + " 00 16 01 01 " + block) << faces[0].substr(0, 60);
    EXPECT_EQ(SentOnce(20, 1), std::vector<std::string>{HexU32(me) + " 00 14 00 1e"});
    EXPECT_EQ(fakes.Take(), "RefreshWindow(\"Rolf\")");
    EXPECT_EQ(notices.log, std::vector<std::string>{"NotifyFace(Rolf)"});

    CAppSettings& s = Settings();
    s.PictureNormal = s.PictureHappy = s.PictureAngry = s.PictureSad = "";
    s.SelFace = 0;
    s.LoadIdentitySettings();
    EXPECT_EQ(s.PictureNormal, face);
    EXPECT_EQ(s.PictureHappy, "");
    EXPECT_EQ(s.PictureAngry, Settings().Pictures + "manc.gif");
    EXPECT_EQ(s.PictureSad, "");
    EXPECT_EQ(s.SelFace, 1);
}

// A face file that cannot be read (gone, or bytes that are no picture) shows box 202 with its
// path after the pages' values were stored; the face and its settings stay as they were.
TEST_F(IdSheetServerTest, UnreadableFaceShowsTheBox)
{
    Enter();
    const std::string face = Settings().Pictures + "mana.gif";
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "not a picture" : "gone");
        WriteFace(face, {200, 40, 40});
        gallery.chosenPath = face;
        Settings().PictureNormal = "old.gif";
        Settings().Address = "Harbour";
        CIdDialog sheet(*app, notices, gallery);
        RunSheet(sheet, [&](CIdDialog& d) {
            Click(d.Panel(), CAvatarPanel::kChange);
            SetText(d.BasicInfo(), CBasicInfo::kLocation, "Dock 9");
            if (present)
                std::ofstream(face, std::ios::binary) << "not a picture";
            else
                std::filesystem::remove(face);
            PressOk(d);
        });
        EXPECT_EQ(fakes.Take(), "RedrawPeople() | box:  Unable to change the avatar. File " + face +
                                    " corrupted or not found.");
        pump->settle();
        EXPECT_TRUE(Sent(22).empty());
        EXPECT_TRUE(Sent(20).empty());
        EXPECT_EQ(Settings().Address, "Dock 9");
        EXPECT_EQ(Settings().PictureNormal, "old.gif");
    }
}

// With the avatar service of the edition and the server, the panel's buttons are disabled and it
// shows the face the server holds for the member, not the chosen file.
TEST_F(IdSheetServerTest, AvatarServiceShowsTheServersFace)
{
    edition.useAvatarService = 1;
    Enter(true);
    Settings().PictureNormal = Settings().Pictures + "mine.gif";
    WriteFace(Settings().PictureNormal, {200, 40, 40});
    const std::vector<uint8_t> held = FaceBytes({30, 60, 220});
    Place().myself()->info()->setPicture(new TmblBuffer(uint32_t(held.size()), held.data(), true));
    CIdDialog sheet(*app, notices, gallery);
    win::COLORREF shown = 0;
    std::vector<bool> enabled;
    RunSheet(sheet, [&](CIdDialog& d) {
        for (int id : {CAvatarPanel::kChange, CAvatarPanel::kStock, CAvatarPanel::kPersonal})
            enabled.push_back(d.Panel().GetDlgItem(id)->IsWindowEnabled() != FALSE);
        shown = FacePixel(d);
        Click(d, win::IDCANCEL);
    });
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown, win::RGB(30, 60, 220));
}

} // namespace
