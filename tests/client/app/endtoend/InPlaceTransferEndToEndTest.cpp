// In-place transfers between the program in this process and Mira, a member program in its
// partner role, through the test server: Mira offers pictures, files and gestures, which the
// program's Receive File dialog previews and saves (its questions answered by the box script, its
// save dialog by the file dialog script); the program sends Mira files from her avatar's Send File
// dialog, in place up to the in-place limit and directly above it.

#include "client/app/KivroomsProgram.h"
#include "client/app/calls/ProgramInPlaceTransfer.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/media/inplace/CInPlaceTransfer.h"
#include "client/media/inplaceui/CReceiveFileDlg.h"
#include "client/media/inplaceui/CSendFileDlg.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/gestures/CGestureEntry.h"
#include "client/room/gestures/CGesturePalette.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/user/wm/WinUserWm.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/FramedGif.h"
#include "tests/client/media/LoopbackAddresses.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace inplacerun {
namespace {

using namespace firstscreen;

// Drives the running program and Mira through whole file transfers and compares the bytes that
// arrive with the bytes sent. Each test writes its file into the temporary folder, calls Start,
// and works the dialogs by sending them WM_COMMAND messages. It then lets the scenario pump with
// Until until a dialog, a box or Mira's output shows the expected state. The scripts installed in
// SetUp answer the questions that would otherwise block, and the save dialog's answer comes from
// the shared saveAs. So saveAs must be set before Save As is sent, and the accessors need a
// started scenario.
constexpr uint16_t kHostType = 274;

class InPlaceTransferEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(MiraFolder());
        // The peer-to-peer warning is answered OK.
        win::SetDialogScript([](const win::DialogShown& shown) { shown.click(win::IDOK); });
        // The script captures the fixture and reads saveAs when the save dialog comes up, not now,
        // so a test can choose the path after Start.
        win::SetFileDialogScript([this](const win::FileDialogShown& shown) {
            saves.push_back(shown);
            win::FileDialogAnswer answer;
            answer.name = saveAs;
            return answer;
        });
    }
    void TearDown() override
    {
        // The scenario is null here when a test has already stopped and reset it, or failed before
        // Start made it.
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        // The program goes before its scripts do, so a dialog shown while it ends still finds an
        // answer. The scripts hold this fixture's pointer and must not stay installed after it.
        scenario.reset();
        win::SetFileDialogScript(nullptr);
        win::SetDialogScript(nullptr);
    }

    // The program in the room with Mira, who takes files into her folder and offers the file at
    // offer (none when empty) once the program stands in the room; in an auditorium Mira hosts
    // on its stage and the program, no host, stands in the audience.
    void Start(const std::string& offer = {}, bool auditorium = false)
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 1;
        // The program takes the loopback address for 20 and Mira the one for 21, which keeps the
        // two ends of a transfer apart on one machine.
        options.debugKeys = {{"ZX_LOCAL_ADDRESS", mediatest::LoopbackAddress(20)}};
        // The offer is captured by value because the callback is stored in the options and must
        // not depend on the caller's string. The index is ignored, as Mira is the one member.
        options.prepareMember = [this, offer](int, MemberSettings& mira) {
            mira.answerFolder = MiraFolder();
            mira.localAddress = mediatest::LoopbackAddress(21);
            if (!offer.empty()) {
                mira.sendName = "Runner";
                mira.sendPath = offer;
            }
        };
        if (auditorium) {
            options.placePage = "auditorium.htm";
            options.auditoriumRows = zxserver::AuditoriumRows{2, 10, "Row"};
            // Only Mira is given the host type, by her name in the server's model; the program's
            // member keeps its own and so lands in the audience.
            options.prepareModel = [](zxserver::PlaceModel& model) { model.setMemberType("Mira", kHostType); };
        }
        scenario = std::make_unique<FirstScreenScenario>(options);
        // A failed ASSERT leaves only this method, not the test that called it. That is why the
        // tests wrap Start in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "") << Report();
    }

    std::string MiraFolder() const { return folder.path() + "/mira-files"; }
    // The first Program() is the runner, which also keeps the boxes; the second is the program's
    // own object. Both need a scenario that has been started and not yet reset.
    KivroomsProgram& Program() { return scenario->Program().Program(); }
    CInPlaceTransfer* Manager() { return Program().InPlaceTransfer().Manager(); }
    std::string MiraOutput() { return scenario->Member(0).Output(); }
    bool MiraReported(const std::string& line)
    {
        return MiraOutput().find("zxmember: Mira " + line + "\n") != std::string::npos;
    }
    // Streamed into the assertions, so it is put together only when one fails, from the boxes and
    // Mira's output up to that moment.
    std::string Report()
    {
        std::string text;
        for (const std::string& box : scenario->Program().Boxes())
            text += "\n  box " + box;
        return text + "\nMira:\n" + MiraOutput();
    }
    bool BoxShown(const std::string& text)
    {
        // A part of the text is enough, since the entries begin with the box's caption. Boxes
        // gather over the run, so one shown earlier matches too.
        const std::vector<std::string>& boxes = scenario->Program().Boxes();
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const std::string& box) { return box.find(text) != std::string::npos; });
    }
    // The top-level dialog of that caption, as its object.
    template <class Dialog> Dialog* Find(const char* caption)
    {
        // The search goes by caption alone. The cast then gives null for a window of another
        // class, just as for no window at all.
        const win::HWND window = win::FindWindowEx(nullptr, nullptr, nullptr, caption);
        return window ? dynamic_cast<Dialog*>(win::CWnd::FromHandlePermanent(window)) : nullptr;
    }
    CReceiveFileDlg* WaitForReceiveDialog()
    {
        CReceiveFileDlg* dialog = nullptr;
        // The predicate also stores the dialog it finds. On a time-out the failure is recorded and
        // null returned, so callers assert on the result. The program owns the dialog: its pointer
        // is good only while it is open.
        EXPECT_TRUE(scenario->Until([&] { return (dialog = Find<CReceiveFileDlg>("Receive File")) != nullptr; }))
            << Report();
        return dialog;
    }
    // The DATA packets Mira's connection carried (block type 6, subtype 1, packet 2).
    size_t MiraDataPackets()
    {
        size_t n = 0;
        // Frames are hex text, and a frame counts once however often the bytes occur in it.
        for (const std::string& frame : scenario->Server().FramesOf("Mira"))
            n += frame.find("06 01 02 ") != std::string::npos;
        return n;
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.path() + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string MakeFile(const std::string& name, uint32_t size)
    {
        std::string bytes(size, '\0');
        // Seeding with the size makes the content repeatable: the same size gives the same bytes,
        // another size gives different ones.
        std::mt19937 random(size);
        for (char& c : bytes)
            c = char(random());
        return Write(name, bytes);
    }
    static std::string ReadAll(const std::string& path) { return win::test::ReadWholeFile(path); }
    // The settings write folders with "\", as the file dialogs take them.
    static std::string InFolder(const std::string& settingsFolder, const std::string& name)
    {
        std::string path = win::filedialog::ToSlashes(settingsFolder);
        if (!path.empty() && path.back() != '/')
            path += '/';
        return path + name;
    }

    // Declared first and so destroyed last: the folder outlives a scenario whose files are in it.
    win::test::TempFolder folder{"inplace-run"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::vector<win::FileDialogShown> saves;
    std::string saveAs;
};

TEST_F(InPlaceTransferEndToEndTest, MiraOffersAPictureThatIsPreviewedAndSavedWithoutASecondDownload)
{
    const std::string picture = FramedGif({48, 64, 0x3070c0, 0xf0d020});
    ASSERT_FALSE(picture.empty());
    const std::string sent = Write("face.gif", picture);
    ASSERT_NO_FATAL_FAILURE(Start(sent));
    CReceiveFileDlg* dialog = WaitForReceiveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Kind(), inplace::FileKind::Avatar);
    dialog->SendMessage(win::WM_COMMAND, CReceiveFileDlg::kPreview, 0);
    ASSERT_TRUE(scenario->Until([&] { return dialog->PreviewWindow()->IsWindowVisible(); })) << Report();
    EXPECT_EQ(dialog->PreviewWindow()->picture.GetWidth(), 48);
    // The preview has fetched the picture in a single packet. The same count after saving shows
    // that nothing was fetched again.
    EXPECT_EQ(MiraDataPackets(), 1u);

    saveAs = InFolder(Program().App().GetSettings().PersonPict, "face.gif");
    dialog->SendMessage(win::WM_COMMAND, CReceiveFileDlg::kSaveAs, 0);
    // Ask the manager from here on, since the dialog may be gone once the save is done.
    ASSERT_TRUE(scenario->Until([&] { return !Manager()->IsReceiveFileOpen(); })) << Report();
    EXPECT_TRUE(scenario->Until([&] { return BoxShown("successfully saved"); })) << Report();
    EXPECT_EQ(ReadAll(saveAs), picture) << saveAs << Report();
    EXPECT_EQ(MiraDataPackets(), 1u) << "saved from the preview";
}

TEST_F(InPlaceTransferEndToEndTest, OrdinaryFilesAndGesturesFromMiraArriveWhole)
{
    roomassets::GestureFileFields gesture = roomassets::SampleGesture(2);
    gesture.name = "Parcel";
    const std::vector<uint8_t> gestureBytes = roomassets::GestureFileBytes(gesture);
    struct Case
    {
        std::string path;
        bool asks;
    };
    // The ordinary file brings up the size question, the gesture does not.
    const Case cases[] = {{MakeFile("notes.bin", 20 * 1024), true},
                          {Write("parcel.zxa", std::string(gestureBytes.begin(), gestureBytes.end())), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_NO_FATAL_FAILURE(Start(c.path));
        CReceiveFileDlg* dialog = WaitForReceiveDialog();
        ASSERT_NE(dialog, nullptr);
        // Read the kind while the dialog is still open; it is needed again after the save.
        const bool gestureFile = dialog->Kind() == inplace::FileKind::Gesture;
        // A gesture must go into the gesture folder, because the palette lists what it reads
        // there.
        const std::string target = gestureFile ? Program().App().GetSettings().GestureDirectory : folder.path();
        saveAs = InFolder(target, std::filesystem::path(c.path).filename().string());
        dialog->SendMessage(win::WM_COMMAND, CReceiveFileDlg::kSaveAs, 0);
        ASSERT_TRUE(scenario->Until([&] { return !Manager()->IsReceiveFileOpen(); })) << Report();
        EXPECT_EQ(ReadAll(saveAs), ReadAll(c.path));
        // The file has 20 * 1024 = 20480 bytes, yet the box says 21K: an exact 20 K is not shown
        // as 20.
        EXPECT_EQ(BoxShown("The size of this file is 21K."), c.asks) << Report();
        if (gestureFile) {
            // The palette has read its folder again and lists the new gesture.
            CGesturePalette* palette = Program().ChatWindow().GesturePalette();
            ASSERT_NE(palette, nullptr);
            std::string file;
            // The lookup goes by the gesture's name inside the file, "Parcel", not by the file
            // name parcel.zxa.
            EXPECT_TRUE(palette->FindGesture("Parcel", file)) << "listed: " << palette->Entries().size();
        }
        // Each case has a run of its own, so this one must end before the next Start. The reset
        // also leaves TearDown nothing to stop.
        EXPECT_EQ(scenario->Stop(), "");
        scenario.reset();
    }
}

// The program in an auditorium's audience takes a file the host offers from the stage (only a
// member on the stage has its transfers off).
TEST_F(InPlaceTransferEndToEndTest, TheHostsOfferFromTheStageReachesTheAudience)
{
    const std::string sent = MakeFile("programme.txt", 2000);
    ASSERT_NO_FATAL_FAILURE(Start(sent, true));
    CReceiveFileDlg* dialog = WaitForReceiveDialog();
    ASSERT_NE(dialog, nullptr);
    CPlace& place = *Program().App().GetPlace();
    // The program's member stands directly in the audience list, not on the stage, where its
    // transfers would be off.
    EXPECT_EQ(place.myself()->parent(), place.list1());
    saveAs = folder.path() + "/programme-copy.txt";
    dialog->SendMessage(win::WM_COMMAND, CReceiveFileDlg::kSaveAs, 0);
    ASSERT_TRUE(scenario->Until([&] { return !Manager()->IsReceiveFileOpen(); })) << Report();
    EXPECT_EQ(ReadAll(saveAs), ReadAll(sent)) << Report();
    EXPECT_EQ(MiraOutput().find("in-place error"), std::string::npos) << Report();
}

TEST_F(InPlaceTransferEndToEndTest, AFileChangedAfterItsOfferIsRefused)
{
    const std::string sent = MakeFile("draft.txt", 3000);
    ASSERT_NO_FATAL_FAILURE(Start(sent));
    ASSERT_NE(WaitForReceiveDialog(), nullptr);
    // Rewriting the file while the offer is open changes both its length, from 3000 to 3500 bytes,
    // and its content, since the size is the seed.
    MakeFile("draft.txt", 3500);
    saveAs = folder.path() + "/draft-copy.txt";
    Find<CReceiveFileDlg>("Receive File")->SendMessage(win::WM_COMMAND, CReceiveFileDlg::kSaveAs, 0);
    ASSERT_TRUE(scenario->Until([&] { return BoxShown("File draft.txt has been changed and will not be transferred."); }))
        << Report();
    EXPECT_TRUE(scenario->Until([&] { return !Manager()->IsReceiveFileOpen(); }));
    // A refused transfer must not leave even an empty or partial file at the chosen path.
    EXPECT_FALSE(std::filesystem::exists(saveAs));
}

TEST_F(InPlaceTransferEndToEndTest, TheProgramSendsMiraFilesFromHerAvatarEachTheWayItsSizeAsks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Case
    {
        const char* name;
        uint32_t size;
        const char* arrived; // Mira's line once it is there
    };
    // The large file is 127 * 1024 + 1 = 130049 bytes, one byte past a whole 127 K. Mira's
    // differing lines show which way each file travelled, and the second case cannot be satisfied
    // by the first one's line.
    const Case cases[] = {{"small.bin", 10 * 1024, "in-place file saved "}, {"large.bin", 130049, "box File transfer complete"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mira takes one offer a second, as the program's place does.
        const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(1100);
        // Waiting through Until keeps the program's messages moving, which a plain sleep would
        // not. The result is ignored because only the time matters.
        scenario->Until([&] { return std::chrono::steady_clock::now() >= later; });
        const std::string sent = MakeFile(c.name, c.size);
        CMemberWnd* avatar = CMemberWnd::WindowOf(scenario->MemberElement(0));
        ASSERT_NE(avatar, nullptr);
        // SendMessage returns once the command has been handled, so the dialog is looked up at
        // once, without waiting.
        win::SendMessage(avatar->m_hWnd, win::WM_COMMAND, kCmdMemberSendFile, 0);
        CSendFileDlg* dialog = Find<CSendFileDlg>("Send File to Mira");
        ASSERT_NE(dialog, nullptr) << Report();
        dialog->SetDlgItemText(CSendFileDlg::kFileEdit, sent.c_str());
        dialog->SendMessage(win::WM_COMMAND, win::IDOK, 0);
        ASSERT_TRUE(scenario->Until([&] { return MiraOutput().find(c.arrived) != std::string::npos; })) << Report();
        const std::string arrived = MiraFolder() + "/" + c.name;
        // Mira's line alone is not taken as proof that the whole file is on disk; the contents are
        // compared once the size is right.
        ASSERT_TRUE(scenario->Until([&] { return ReadAll(arrived).size() == c.size; })) << Report();
        EXPECT_EQ(ReadAll(arrived), ReadAll(sent));
        EXPECT_FALSE(Manager()->IsSendFileOpen());
    }
}

} // namespace
} // namespace inplacerun
