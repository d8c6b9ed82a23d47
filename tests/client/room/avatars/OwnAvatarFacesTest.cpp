// Faces and flips of the own avatar in a room scene: the attributes and picture each sends, as
// the bytes of the place operations, the box of a picture file that cannot be read, and the
// commands that reach them.

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/AvatarFaceCommands.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberFlags.h"
#include "tests/client/room/TinyGif.h"
#include "tests/client/room/avatars/AvatarActionSceneKit.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using placetest::WireWriter;
using roomtest::AvatarActionScene;

// Operation 19 of the local member: a text attribute.
std::string SetText(uint16_t key, const std::string& text)
{
    return placetest::hexText(WireWriter().u32(100).u16(19).u8(0).u16(key).str(text).take());
}
// Operation 22 of the local member: the next picture version without a picture.
std::string NoPicture(uint8_t version)
{
    return placetest::hexText(WireWriter().u32(100).u16(22).u8(version).u8(0).take());
}
// Operation 20 of the local member: the flips removed.
const std::string kFlipsRemoved = placetest::hexText(WireWriter().u32(100).u16(20).u16(30).take());

class OwnAvatarFacesTest : public AvatarActionScene
{
public:
    void SetUp() override
    {
        AvatarActionScene::SetUp();
        EnterRoom();
        win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
            boxes.push_back(box.text);
            return win::IDOK;
        });
    }
    CMyselfWnd& own() { return *static_cast<CMyselfWnd*>(windowOf(kMe)); }
    std::string Take()
    {
        std::string out = sentOperations();
        sent.clear();
        return out;
    }
    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = roomHome.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<std::string> boxes;
};

// Each face sends its face picture as attribute 31 and, without a picture file, no picture,
// which also resets the flips; the commands of the menus choose the same faces.
TEST_F(OwnAvatarFacesTest, FacesSendTheirFacePictures)
{
    const struct
    {
        win::UINT command;
        int face;
        const char* picture;
    } cases[] = {
        {kCmdFaceNormal, 1, "481"},
        {kCmdFaceHappy, 2, "483"},
        {kCmdOwnMenuAngry, 3, "482"},
        {kCmdOwnMenuSad, 4, "480"},
    };
    uint8_t version = 0;
    for (const auto& c : cases) {
        own().SetFace(c.face);
        EXPECT_EQ(Take(), SetText(31, c.picture) + " | " + NoPicture(++version) + " | " + kFlipsRemoved)
            << c.face;
        EXPECT_EQ(avatars.selectedFace, c.face);
        ASSERT_TRUE(AvatarFaceCommands::RunForLocalMember(place->myself(), c.command));
        EXPECT_EQ(Take(), SetText(31, c.picture) + " | " + NoPicture(++version) + " | " + kFlipsRemoved)
            << c.command;
    }
    EXPECT_FALSE(AvatarFaceCommands::RunForLocalMember(place->myself(), 32795)) << "not a face command";
    EXPECT_FALSE(AvatarFaceCommands::RunForLocalMember(nullptr, kCmdFaceHappy)) << "no own window";
    EXPECT_TRUE(boxes.empty());
}

// A face with a picture file sends the picture; one whose file cannot be read shows the box,
// forgets the file (the normal face's failure forgets all four) and goes back to the previous
// face for everybody.
TEST_F(OwnAvatarFacesTest, FacePictureFiles)
{
    const std::string happy = WriteFile("happy.gif", roomtest::kTinyGif);
    actions.faceFiles = {"", happy, roomHome.path() + "/gone.gif", "/nowhere/sad.gif"};
    own().SetFace(2);
    EXPECT_EQ(Take(), SetText(31, "483") + " | " +
                          placetest::hexText(
                              WireWriter().u32(100).u16(22).u8(1).u8(1).blob(roomtest::kTinyGif).take()) +
                          " | " + kFlipsRemoved);
    EXPECT_EQ(avatars.selectedFace, 2);

    own().SetFace(3);
    EXPECT_EQ(Take(), SetText(31, "482") + " | " + SetText(31, "483"));
    EXPECT_EQ(avatars.selectedFace, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              " Unable to change the avatar. File " + roomHome.path() + "/gone.gif corrupted or not found.");
    EXPECT_EQ(actions.faceFiles[2], "");
    EXPECT_EQ(actions.faceFiles[1], happy) << "only the failed face's file is forgotten";

    actions.faceFiles[0] = "/nowhere/normal.gif";
    own().SetFace(1);
    EXPECT_EQ(Take(), SetText(31, "481") + " | " + SetText(31, "483"));
    EXPECT_EQ(avatars.selectedFace, 2);
    EXPECT_EQ(actions.faceFiles, (std::array<std::string, 4>{"", "", "", ""}));
    EXPECT_EQ(boxes.size(), 2u);
}

// A member barred from showing a picture changes no face.
TEST_F(OwnAvatarFacesTest, BarredMemberKeepsItsFace)
{
    place->myself()->flags().setBit(2);
    own().SetFace(3);
    ASSERT_TRUE(AvatarFaceCommands::RunForLocalMember(place->myself(), kCmdOwnMenuSad));
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(avatars.selectedFace, 1);
}

// The flips toggle one character of attribute 30 each, "NN" standing for a missing one; a new
// picture resets them.
TEST_F(OwnAvatarFacesTest, FlipsToggleAttribute30)
{
    const struct
    {
        win::UINT command;
        const char* flips;
    } steps[] = {
        {kCmdFlipHorizontally, "YN"}, {kCmdFlipHorizontally, "NN"}, {kCmdFlipHorizontally, "YN"},
        {kCmdFlipVertically, "YY"},   {kCmdFlipVertically, "YN"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(AvatarFaceCommands::Run(own(), step.command));
        EXPECT_EQ(Take(), SetText(30, step.flips));
    }
    setAttribute(kMe, 30, "Y");
    own().SetFlip(1);
    EXPECT_EQ(Take(), SetText(30, "NY")) << "a short attribute counts as NN";

    ASSERT_TRUE(own().SetPictureFromFile(WriteFile("face.gif", roomtest::kTinyGif)));
    EXPECT_EQ(Take(),
              placetest::hexText(WireWriter().u32(100).u16(22).u8(1).u8(1).blob(roomtest::kTinyGif).take()) +
                  " | " + kFlipsRemoved);
    EXPECT_EQ(find(kMe)->info()->findAttribute(30), nullptr);
}

} // namespace
