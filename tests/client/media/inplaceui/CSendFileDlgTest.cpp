// The Send File dialog over the real manager: the choice a dropped file opens with, the field a
// gesture name or a path makes, Send's refusals, the way each size travels, and the gesture the
// palette hands back.

#include "tests/client/media/inplaceui/TransferDialogsKit.h"


#include <gtest/gtest.h>

namespace {

using inplace::FileKind;
using inplacetest::TransferDialogTest;

// Compared with the third byte of a block, which holds the packet type.
constexpr uint8_t kOfferType = 0;

class CSendFileDlgTest : public TransferDialogTest
{
protected:
    // The manager opens the dialog through the site, which keeps the pointer returned here. An
    // empty path opens it with no file filled in. The pointer is good only until the dialog
    // closes.
    CSendFileDlg* Open(const std::string& path)
    {
        manager->SendFileTo(path, inplacetest::kPeer, "Mira");
        Pump();
        return site.send;
    }
    std::string Control(int id) const { return site.send->GetDlgItemText(id); }
    // The offers whispered so far, each as the name and size its header carries (type, subtype,
    // packet type, u32 id, u32 owner, u16 name length, the name, u32 size).
    std::vector<std::string> Offers() const
    {
        // Reads the wire without taking anything off it, so it has to be called before the next
        // Pump, which empties the queue.
        std::vector<std::string> offers;
        for (const inplacetest::Whisper& w : site.wire) {
            const inplacetest::Bytes& b = w.block;
            // The fixed part is 3 + 4 + 4 + 2 = 13 bytes, and the name starts right after it.
            // Shorter blocks and other packet types are passed over.
            if (b.size() < 13 || b[2] != kOfferType)
                continue;
            // Numbers are big-endian. For bow.zxa the length is 7, the name fills bytes 13 to 19
            // and the size bytes 20 to 23, so the block needs at least 17 + 7 = 24 bytes.
            const size_t length = size_t(b[11]) << 8 | b[12];
            if (b.size() < 17 + length)
                continue;
            const uint32_t size = uint32_t(b[13 + length]) << 24 | uint32_t(b[14 + length]) << 16 |
                                  uint32_t(b[15 + length]) << 8 | b[16 + length];
            offers.push_back(std::string(b.begin() + 13, b.begin() + 13 + long(length)) + " " + std::to_string(size));
        }
        return offers;
    }
};

TEST_F(CSendFileDlgTest, DroppedFileChoosesItsRowAndTheTitleNamesTheMember)
{
    struct Case
    {
        const char* name;
        size_t size;
        FileKind kind;
        int choice, edit;
    };
    // The avatar limit is the same as on the receiving side: 16384 bytes still go as an avatar,
    // 16385 as a file.
    const Case cases[] = {
        {"face.gif", 16384, FileKind::Avatar, CSendFileDlg::kAvatarChoice, CSendFileDlg::kAvatarEdit},
        {"big.gif", 16385, FileKind::File, CSendFileDlg::kFileChoice, CSendFileDlg::kFileEdit},
        {"wave.zxa", 50, FileKind::Gesture, CSendFileDlg::kGestureChoice, CSendFileDlg::kGestureEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = MakeFile(c.name, c.size);
        CSendFileDlg* dialog = Open(path);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Kind(), c.kind);
        EXPECT_EQ(dialog->IsDlgButtonChecked(c.choice), win::BST_CHECKED);
        EXPECT_EQ(Control(c.edit), path);
        EXPECT_EQ(dialog->GetWindowText(), "Send File to Mira");
        // Only the Browse button in the row of the chosen kind is enabled; the other two must be
        // disabled.
        for (int browse : {CSendFileDlg::kBrowseFile, CSendFileDlg::kBrowseGesture, CSendFileDlg::kBrowseAvatar})
            EXPECT_EQ(win::IsWindowEnabled(dialog->GetDlgItem(browse)->m_hWnd) != 0,
                      browse == (c.kind == FileKind::File      ? CSendFileDlg::kBrowseFile
                                 : c.kind == FileKind::Gesture ? CSendFileDlg::kBrowseGesture
                                                               : CSendFileDlg::kBrowseAvatar));
        dialog->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        EXPECT_FALSE(manager->IsSendFileOpen());
    }
}

TEST_F(CSendFileDlgTest, SendRefusesWhatItCannotSendAndStaysOpen)
{
    // One byte over the avatar limit, and no gesture either, so this one file serves both mismatch
    // cases.
    const std::string bigPicture = MakeFile("big.gif", 16385);
    struct Case
    {
        const char* label;
        FileKind kind;
        std::string field;
        std::string box;
    };
    // Three blanks count as no name at all. The wording of an empty field depends on the chosen
    // kind, while a file that exists but does not fit the kind gets the same text for gestures and
    // avatars.
    const Case cases[] = {
        {"blanks", FileKind::File, "   ", "Send File: Please specify the name of the file to send"},
        {"no gesture", FileKind::Gesture, "", "Send File: Please specify the name of the gesture to send"},
        {"missing", FileKind::File, folder.path() + "/none.txt", "Send File: File not found."},
        {"too big an avatar", FileKind::Avatar, bigPicture, "Send File: File type does not match the selected type"},
        {"not a gesture", FileKind::Gesture, bigPicture, "Send File: File type does not match the selected type"},
    };
    // One dialog serves all the cases, so each refusal has to leave it usable for the next.
    CSendFileDlg* dialog = Open("");
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        site.boxes.clear();
        // The choice comes first, because OnOK reads the field that belongs to the chosen kind.
        dialog->OnChoice(c.kind);
        const int edit = c.kind == FileKind::File      ? CSendFileDlg::kFileEdit
                         : c.kind == FileKind::Gesture ? CSendFileDlg::kGestureEdit
                                                       : CSendFileDlg::kAvatarEdit;
        dialog->SetDlgItemText(edit, c.field.c_str());
        dialog->OnOK();
        EXPECT_EQ(site.boxes, std::vector<std::string>{c.box});
        EXPECT_TRUE(manager->IsSendFileOpen());
    }
    // Nothing was pumped after the dialog opened, so an offer sent in any of the cases would still
    // be lying here.
    EXPECT_TRUE(site.wire.empty());
}

TEST_F(CSendFileDlgTest, EachSizeTravelsItsWay)
{
    struct Case
    {
        size_t size;
        bool asks;
        bool peerToPeer;
    };
    // Both sides of the two limits. Up to 10240 bytes go as an offer without a question, from
    // 10241 to 130048 the member is asked first, and from 130049 on the file is handed over peer
    // to peer, again without a question.
    const Case cases[] = {{10240, false, false}, {10241, true, false}, {130048, true, false}, {130049, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        site.questions.clear();
        site.handedOver.clear();
        site.wire.clear();
        const std::string path = MakeFile("f" + std::to_string(c.size) + ".bin", c.size);
        // No to the question keeps the dialog open and sends nothing.
        site.answer = false;
        CSendFileDlg* dialog = Open(path);
        ASSERT_NE(dialog, nullptr);
        dialog->OnOK();
        if (c.asks) {
            EXPECT_TRUE(manager->IsSendFileOpen());
            EXPECT_TRUE(site.wire.empty());
            site.answer = true;
            // The same dialog is asked a second time, which is why two questions are counted
            // below.
            dialog->OnOK();
            ASSERT_EQ(site.questions.size(), 2u);
            // 10241 gives 11265 / 1024 = 11, and 130048 gives 131072 / 1024 = 128.
            EXPECT_EQ(site.questions[0].rfind("The size of this file is " + std::to_string((c.size + 1024) / 1024) + "K.", 0),
                      0u);
        } else {
            EXPECT_TRUE(site.questions.empty());
        }
        EXPECT_FALSE(manager->IsSendFileOpen());
        if (c.peerToPeer) {
            // The hand-over carries the full path, while an offer on the wire carries only the
            // file's name.
            EXPECT_EQ(site.handedOver, std::vector<std::string>{std::to_string(inplacetest::kPeer) + " " + path});
            EXPECT_TRUE(site.wire.empty());
        } else {
            EXPECT_TRUE(site.handedOver.empty());
            EXPECT_EQ(Offers(), std::vector<std::string>{"f" + std::to_string(c.size) + ".bin " + std::to_string(c.size)});
        }
        // Hands the offer to the peer and runs the pending window messages before the next dialog
        // opens.
        Pump();
    }
}

TEST_F(CSendFileDlgTest, GestureNamesComeFromTheGestureFolderAndThePalette)
{
    // This is the site's gesture folder, so the bare name wave.zxa can be found there. The other
    // gesture lies in the offered folder and can be reached only by its path.
    MakeFile("wave.zxa", 300, "gestures");
    const std::string elsewhere = MakeFile("bow.zxa", 200);
    CSendFileDlg* dialog = Open("");
    ASSERT_NE(dialog, nullptr);
    dialog->OnChoice(FileKind::Gesture);
    dialog->OnBrowseGesture();
    EXPECT_EQ(site.paletteOpenings, 1);
    EXPECT_TRUE(dialog->WaitsForGesture());
    // The palette's pick of "wave" comes back through the manager as the folder's file.
    EXPECT_TRUE(manager->PickGesture());
    EXPECT_FALSE(dialog->WaitsForGesture());
    EXPECT_EQ(Control(CSendFileDlg::kGestureEdit), "wave.zxa");
    EXPECT_FALSE(manager->PickGesture()) << "no longer waiting";
    dialog->OnOK();
    EXPECT_EQ(Offers(), std::vector<std::string>{"wave.zxa 300"});

    // The first offer was never pumped. Open pumps, so it is dropped here before it can reach the
    // peer.
    site.wire.clear();
    dialog = Open("");
    dialog->OnChoice(FileKind::Gesture);
    dialog->SetDlgItemText(CSendFileDlg::kGestureEdit, elsewhere.c_str());
    dialog->OnOK();
    EXPECT_EQ(Offers(), std::vector<std::string>{"bow.zxa 200"}) << "a path is used as it is";
}

TEST_F(CSendFileDlgTest, AvatarFromTheGalleryIsSentFromItsFolder)
{
    // The gallery is not the site's avatar folder. The field shows only the bare name, so an offer
    // of 900 bytes proves that the dialog remembered where the chosen picture lies.
    const std::string picture = MakeFile("smile.gif", 900, "gallery");
    site.chosenAvatar = picture;
    CSendFileDlg* dialog = Open("");
    ASSERT_NE(dialog, nullptr);
    dialog->OnChoice(FileKind::Avatar);
    dialog->OnBrowseAvatar();
    EXPECT_EQ(Control(CSendFileDlg::kAvatarEdit), "smile.gif");
    dialog->OnOK();
    EXPECT_EQ(Offers(), std::vector<std::string>{"smile.gif 900"});
}

} // namespace
