#pragma once
// What the identity sheet's tests share: a picture chooser that answers as scripted and keeps
// what it was asked, the automation notices as a log, picture files of one colour, and running
// the sheet under a script that acts on it as the member would.

#include "client/community/identity/CIdDialog.h"
#include "client/room/members/IMemberAutomationNotices.h"
#include "client/room/toursetup/IAvatarGallery.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PropertySheet.h"
#include "tests/platform/user/wm/WmTestSupport.h"
#include "tools/roomassets/AssetPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace identitytest {

class ScriptedGallery : public IAvatarGallery
{
public:
    std::vector<AvatarGalleryRequest> requests;
    std::string chosenPath;
    std::string chosenFolder;

    win::INT_PTR DoModal(const AvatarGalleryRequest& request) override
    {
        requests.push_back(request);
        return chosenPath.empty() ? win::IDCANCEL : win::IDOK;
    }
    std::string GetChosenPath() override { return chosenPath; }
    std::string GetChosenFolder() override { return chosenFolder; }
};

class NoticeLog : public IMemberAutomationNotices
{
public:
    std::vector<std::string> log;

    void NotifyIdentity(ZxMember& member) override { log.push_back("NotifyIdentity(" + member.name() + ")"); }
    void NotifyFace(ZxMember& member) override { log.push_back("NotifyFace(" + member.name() + ")"); }
    void NotifyEnterRoom(ZxMember&, int) override {}
    void NotifyLeaveRoom(ZxMember&) override {}
    void NotifyMove(uint16_t, uint16_t) override {}
    void NotifyMoveError(const std::string&) override {}
    void NotifyAlert(uint32_t, const std::string&) override {}
    void NotifyStart1on1(ZxMember&, ZxGroup&) override {}
    void NotifyBreak1on1(ZxGroup&) override {}
    void NotifyStartGroup(ZxMember&, ZxGroup&) override {}
    void NotifyJoinGroup(ZxMember&, ZxGroup&) override {}
    void NotifyLeaveGroup(ZxMember&, ZxGroup&) override {}
    void NotifyGroupError(const std::string&) override {}
    void NotifySend(uint32_t, const std::string&, const std::string&, const TmblBuffer&, int) override {}
    void NotifySay(uint32_t, const std::string&, const std::string&, const TmblBuffer&, int) override {}
};

// A 50 x 66 GIF file of one colour.
inline void WriteFace(const std::string& path, roomassets::Rgb colour)
{
    roomassets::AssetPicture picture(50, 66, {colour});
    const std::vector<uint8_t> bytes = roomassets::GifFile(picture);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> FaceBytes(roomassets::Rgb colour)
{
    return roomassets::GifFile(roomassets::AssetPicture(50, 66, {colour}));
}

// Runs the sheet modally with the script acting on it once it is up; answers DoModal's result.
inline win::INT_PTR RunSheet(CIdDialog& sheet, const std::function<void(CIdDialog&)>& script)
{
    bool ran = false;
    win::SetPropertySheetScript([&](const win::PropertySheetShown&) {
        ran = true;
        win::test::Pump();
        script(sheet);
        win::test::Pump();
    });
    const win::INT_PTR result = sheet.DoModal();
    win::SetPropertySheetScript(nullptr);
    EXPECT_TRUE(ran);
    return result;
}

// A click as the member gives it, on a control of the sheet, a page or the panel.
inline void Click(win::CWnd& window, int id)
{
    win::CWnd* button = window.GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    button->SendMessage(win::BM_CLICK);
    win::test::Pump();
}

// The colour in the middle of the face the panel's picture button shows.
inline win::COLORREF FacePixel(CIdDialog& sheet)
{
    win::CWnd* button = sheet.Panel().GetDlgItem(CAvatarPanel::kFrame);
    EXPECT_NE(button, nullptr);
    if (!button)
        return 0;
    button->UpdateWindow();
    return win::test::Pixel(button->m_hWnd, CAvatarPanel::kPictureWidth / 2, CAvatarPanel::kPictureHeight / 2) &
           0xFFFFFF;
}

inline void PressOk(CIdDialog& sheet)
{
    Click(sheet, win::ID_APPLY_NOW);
}

inline void SetText(win::CWnd& page, int id, const std::string& text)
{
    page.SetDlgItemText(id, text.c_str());
    win::test::Pump();
}

} // namespace identitytest
