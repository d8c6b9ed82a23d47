// Files dropped on members' windows in a room scene: the first file goes whole to the in-place
// transfer, the refusals show their boxes, and windows that do not take files get none.

#include "client/room/avatars/CMyselfWnd.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/client/room/avatars/AvatarActionSceneKit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using roomtest::AvatarActionScene;
using win::present::HeadlessPresenter;

constexpr uint32_t kReceiver = 11, kIgnoredReceiver = 12;

class MemberFileDropTest : public AvatarActionScene
{
public:
    void SetUp() override
    {
        AvatarActionScene::SetUp();
        EnterRoom();
        addMemberAt(kReceiver, 1000, 1000);
        addMemberAt(kIgnoredReceiver, 3000, 1000);
        avatars.ignored.insert("m12");
        settle();
        win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
            boxes.push_back(box.text);
            return win::IDOK;
        });
    }
    // Drops the files on the element's window; false when no window there takes files.
    bool Drop(uint32_t id, const std::vector<std::string>& files)
    {
        const bool taken = HeadlessPresenter::DropFiles(screenPoint(id, 10, 10), files);
        win::test::Pump();
        return taken;
    }

    std::vector<std::string> boxes;
};

// The first dropped file's whole path reaches the Send File dialog, however long it is.
TEST_F(MemberFileDropTest, TheFirstFileGoesWholeToTheTransfer)
{
    std::string path = "/home/ann/";
    path += std::string(200 - path.size() - 4, 'x') + ".txt";
    ASSERT_EQ(path.size(), 200u);
    ASSERT_TRUE(Drop(kReceiver, {path, "/home/ann/second.txt"}));
    EXPECT_EQ(actions.sentFiles, std::vector<std::string>{path + " to 11 m11"});
    EXPECT_TRUE(boxes.empty());
}

// An ignored member, an open Send File dialog and a member on an auditorium's stage each refuse
// the file with their box; nothing reaches the transfer.
TEST_F(MemberFileDropTest, RefusalsShowTheirBoxes)
{
    const struct
    {
        const char* what;
        uint32_t member;
        std::function<void(MemberFileDropTest&)> setUp;
        const char* box;
    } cases[] = {
        {"ignored", kIgnoredReceiver, [](auto&) {},
         "Send File: You can not send a file to someone (m12) you selected to ignore."},
        {"dialog open", kReceiver, [](auto& t) { t.actions.sendFileOpen = true; },
         "Send File: A Send File dialog is already open. Close it to send this file."},
        {"on the stage", kReceiver, [](auto& t) { t.place->setType(0x801); },
         "Send File: You can not send files to the auditorium stage."},
    };
    for (const auto& c : cases) {
        actions.sendFileOpen = false;
        c.setUp(*this);
        boxes.clear();
        ASSERT_TRUE(Drop(c.member, {"/tmp/a.txt"})) << c.what;
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.what;
    }
    EXPECT_TRUE(actions.sentFiles.empty());
}

// The own window never takes files, nor does a member's window made while sending files is off.
TEST_F(MemberFileDropTest, WindowsThatTakeNoFiles)
{
    EXPECT_FALSE(Drop(kMe, {"/tmp/a.txt"}));
    actions.sendingFiles = false;
    addMemberAt(21, 1000, 6000);
    settle();
    EXPECT_FALSE(Drop(21, {"/tmp/a.txt"}));
    EXPECT_TRUE(Drop(kReceiver, {"/tmp/a.txt"})) << "windows made before keep taking files";
    EXPECT_EQ(actions.sentFiles, std::vector<std::string>{"/tmp/a.txt to 11 m11"});
    EXPECT_TRUE(boxes.empty());
}

} // namespace
