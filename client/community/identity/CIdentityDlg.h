#pragma once
// The identity viewer (103), modeless, one per member: picture, nickname, name, location and
// e-mail, with Send IM, IP Address (privileged members only), Ignore, Profile and More Info. More
// Info whispers a profile request to the member; the member's client answers with its profile
// block, which opens the More Info window. Without a picture of its own the viewer shows a stock
// one and asks the server for the member's face. Closed, it unregisters and deletes itself.

#include "client/community/identity/CMoreInfoDlg.h"
#include "lib/tmbl/TmblBuffer.h"
#include "picture/CDib.h"
#include "platform/framework/CDialog.h"
#include "resources/ZxStringIds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CMemberWindows;
class CRarozedApp;
class ZxElementData;

// A room member as its avatar window knows it.
struct RoomMemberIdentity
{
    std::string nickname, name, location, email;
    uint32_t address = 0; // IPv4, network byte order
    uint32_t memberId = 0;
    bool onStage = false;
    win::RECT anchor{}; // the avatar window, screen coordinates; empty for none
};

class CIdentityDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 103;
    static constexpr win::UINT kProfileReady = 0x500;
    static constexpr int kMoreInfo = 1068, kSendIm = 1038, kIpAddress = 1049, kIgnore = 1037,
                         kNickname = 1083, kFrame = 1005, kNicknameValue = 1014, kNameValue = 1015,
                         kLocationValue = 1017, kEmailValue = 1020, kProfile = 1218;
    static constexpr int kNicknameLabel = 1023, kNameLabel = 1009, kLocationLabel = 1012, kEmailLabel = 1013;
    static constexpr unsigned kPossessive = kStrPossessive, kIdentityWord = 179;
    static constexpr unsigned kAwaitedPicture = 486, kStockPicture = 481;
    static constexpr int kPictureWidth = 50, kPictureHeight = 66;

    // The picture is copied; an ignored member is shown without it. Without one the awaited
    // picture shows and the member's face is asked for.
    CIdentityDlg(CRarozedApp& app, CMemberWindows& windows, const RoomMemberIdentity& member, bool ignored,
                 const CDib* picture);
    // A member as a search, a list or a conversation page describes it, placed by the rectangle
    // (empty for none). The picture, if any, is copied. Without one, the stock picture shows, or
    // the awaited one when the description's flag word is set, and the face is asked for.
    CIdentityDlg(CRarozedApp& app, CMemberWindows& windows, const ZxElementData& description, bool ignored,
                 const CDib* picture, const win::RECT& rectangle);
    ~CIdentityDlg() override;

    // Makes the window under the chat window and registers it. On failure the object is deleted.
    static CIdentityDlg* Open(CIdentityDlg* viewer, win::CWnd* chatWindow);

    // What Send IM runs: the member id and the shown name.
    std::function<void(uint32_t, const std::string&)> showImWindow;

    void SetIgnored(bool ignored);
    // The member's face as received; false (the picture kept) when the bytes do not decode.
    bool SetPicture(std::span<const win::BYTE> bytes);
    // A profile block whispered by the member; taken only while this viewer's request is open.
    void OnIdentityData(const TmblBuffer& block);

    uint32_t MemberId() const { return m_member.memberId; }
    const CDib& Picture() const { return m_picture; }
    const std::string& ShownName() const { return m_shownName; }
    CMoreInfoDlg* MoreInfo() const { return m_moreInfo.get(); }
    // The More Info window is gone: forget it and allow another request.
    void OnMoreInfoClosed();
    // The picture, 50 x 66, at the top-left corner of control 1005 of the window.
    void PaintPicture(win::CWnd& window);

protected:
    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    CIdentityDlg(CRarozedApp& app, CMemberWindows& windows, const RoomMemberIdentity& member, bool ignored,
                 const CDib* picture, unsigned standInPicture);

    void OnSendIm();
    void OnIpAddress();
    void OnIgnore();
    void OnProfile();
    void OnMoreInfo();
    void OnProfileReady(win::WPARAM, win::LPARAM record);

    CRarozedApp& m_app;
    CMemberWindows& m_windows;
    RoomMemberIdentity m_member;
    bool m_ignored;
    bool m_mayReceiveIms;
    bool m_profileAsked = false;
    std::string m_shownName;
    CDib m_picture;
    MemberWindowFonts m_fonts;
    std::unique_ptr<CMoreInfoDlg> m_moreInfo;
};
