#pragma once
// The avatar windows' action site of the room view's tests: an auditorium row whose empty seat
// and seat under the pointer the test sets (or the row's own strip with the avatar site's
// realRows), the games it registers, face settings kept here
// (the selection in the avatar site) and a recording in-place transfer; and the program's boxes
// shown as the application shows them, so that a message-box script answers them.

#include "client/core/app/CRarozedApp.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "platform/base/Format.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "platform/controls/MessageBox.h"
#include "tests/client/room/FakeAvatarSite.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace roomtest {

class FakeAvatarActionSite : public IAvatarActionSite
{
public:
    explicit FakeAvatarActionSite(FakeAvatarSite& avatars) : m_avatars(avatars) {}

    bool IsEmptySeatWindow(ZxGroup& row, win::HWND window) override
    {
        if (m_avatars.realRows)
            return CRowWnd::WindowOf(row) && CRowWnd::WindowOf(row)->IsEmptySeatWindow(window);
        return window && window == emptySeat;
    }
    uint16_t SeatFromPoint(ZxGroup& row, win::POINT screen) override
    {
        if (m_avatars.realRows)
            return CRowWnd::WindowOf(row) ? CRowWnd::WindowOf(row)->SeatFromPoint(screen) : 0;
        return seatUnderPointer;
    }
    bool IsGameRegistered(const std::string& classId) override { return games.count(classId) != 0; }
    void SetSelectedFace(int face) override { m_avatars.selectedFace = face; }
    std::string FacePictureFile(int face) override { return faceFiles.at(static_cast<size_t>(face - 1)); }
    void ClearFacePictureFile(int face) override { faceFiles.at(static_cast<size_t>(face - 1)).clear(); }
    bool SendingFilesEnabled() override { return sendingFiles; }
    bool IsSendFileOpen() override { return sendFileOpen; }
    void SendFileTo(const std::string& file, uint32_t memberId, const std::string& memberName) override
    {
        sentFiles.push_back(file + " to " + std::to_string(memberId) + " " + memberName);
    }

    win::HWND emptySeat = nullptr;
    uint16_t seatUnderPointer = 0;
    std::set<std::string> games;
    // "PictureNormal", "PictureHappy", "PictureAngry", "PictureSad".
    std::array<std::string, 4> faceFiles;
    bool sendingFiles = true;
    bool sendFileOpen = false;
    std::vector<std::string> sentFiles;

private:
    FakeAvatarSite& m_avatars;
};

// A box made of string ids reads as the application reads it: the prefix string, ": " when the
// prefix is longer than two characters, and the format strings filled with the arguments.
class ShownMessageBoxes : public RecordingMessageBoxes
{
protected:
    void Took(const Box& box) override
    {
        std::string text = box.text;
        if (!box.readyText) {
            const std::string format = CRarozedApp::JoinBoxText(
                CRarozedApp::LoadString(box.ids.prefixId),
                CRarozedApp::LoadString(box.ids.formatId) +
                    (box.ids.formatId2 ? CRarozedApp::LoadString(box.ids.formatId2) : std::string()));
            std::vector<win::FormatArg> args(box.args.begin(), box.args.end());
            text = win::FormatText(1024, format.c_str(), std::span<const win::FormatArg>(args));
        }
        const bool plain = box.readyText ? box.plain != 0 : box.kind == Kind::Message;
        win::MessageBox(nullptr, text.c_str(), "kivrooms",
                        win::MB_OK | win::MB_TASKMODAL | (plain ? 0 : win::MB_ICONINFORMATION));
    }
};

} // namespace roomtest
