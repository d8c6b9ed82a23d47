/*
 * Shows one member's identity in a modeless window that owns itself: Open creates and registers
 * it, and PostNcDestroy unregisters and deletes it. The further profile takes a round trip:
 * OnMoreInfo whispers a request, OnIdentityData parses the answer and posts it to this window, and
 * OnProfileReady opens the second window with it. The picture is held here for both windows, so a
 * new one repaints both.
 */
#include "client/community/identity/CIdentityDlg.h"

#include "client/community/memberwindows/CMemberWindows.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "lib/tmbl/TmblText.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "picture/CGifCodec.h"
#include "platform/controls/Controls.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

RoomMemberIdentity IdentityOf(const ZxElementData& description, const win::RECT& rectangle)
{
    RoomMemberIdentity member{description.name(), description.realName(), description.location(),
                              description.email()};
    member.address = description.address();
    member.memberId = description.id();
    member.onStage = IsOnAuditoriumStage(description);
    member.anchor = rectangle;
    return member;
}

} // namespace

// The room shows ignored members without their face.
CIdentityDlg::CIdentityDlg(CRarozedApp& app, CMemberWindows& windows, const RoomMemberIdentity& member,
                           bool ignored, const CDib* picture)
    : CIdentityDlg(app, windows, member, ignored, ignored ? nullptr : picture, kAwaitedPicture)
{
}

CIdentityDlg::CIdentityDlg(CRarozedApp& app, CMemberWindows& windows, const ZxElementData& description,
                           bool ignored, const CDib* picture, const win::RECT& rectangle)
    : CIdentityDlg(app, windows, IdentityOf(description, rectangle), ignored, picture,
                   description.flag() ? kAwaitedPicture : kStockPicture)
{
}

CIdentityDlg::CIdentityDlg(CRarozedApp& app, CMemberWindows& windows, const RoomMemberIdentity& member,
                           bool ignored, const CDib* picture, unsigned standInPicture)
    : win::CDialog(kTemplate), m_app(app), m_windows(windows), m_member(member), m_ignored(ignored),
      m_mayReceiveIms(!member.onStage)
{
    if (picture)
        m_picture.CopyFrom(*picture);
    if (m_picture.IsEmpty()) {
        m_picture.LoadDibResource(win::AfxGetResourceHandle(), standInPicture);
        if (CPlace* place = m_app.GetPlace())
            place->requestType19(m_member.memberId);
    }
    // Needs the picture loaded above, as its size makes the substitute anchor: a picture of 50 by
    // 66 gives {1, 1, 50, 66}.
    if (win::IsRectEmpty(&m_member.anchor))
        m_member.anchor = {1, 1, m_picture.GetWidth(), m_picture.GetHeight()};
    // An empty name falls back to the nickname even when names are shown. This text serves titles
    // and the IM window; ignoring and the profile page go by the nickname.
    m_shownName = m_app.ShowsNames() && !m_member.name.empty() ? m_member.name : m_member.nickname;
}

CIdentityDlg::~CIdentityDlg() = default;

// Takes over the viewer, which must come from new: a failed Create deletes it here and returns
// null, a created window deletes it in PostNcDestroy. Callers should go on with the returned
// pointer only.
CIdentityDlg* CIdentityDlg::Open(CIdentityDlg* viewer, win::CWnd* chatWindow)
{
    if (!viewer->Create(kTemplate, chatWindow)) {
        delete viewer;
        return nullptr;
    }
    viewer->m_windows.SetIdentityWindow(viewer->m_member.memberId, viewer);
    viewer->ShowWindow(win::SW_SHOW);
    return viewer;
}

const win::MessageMap* CIdentityDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kSendIm, &CIdentityDlg::OnSendIm),
                                         win::MapCommand(kIpAddress, &CIdentityDlg::OnIpAddress),
                                         win::MapCommand(kIgnore, &CIdentityDlg::OnIgnore),
                                         win::MapCommand(kProfile, &CIdentityDlg::OnProfile),
                                         win::MapCommand(kMoreInfo, &CIdentityDlg::OnMoreInfo),
                                         win::MapMessage(kProfileReady, &CIdentityDlg::OnProfileReady),
                                     });
    return &map;
}

win::BOOL CIdentityDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    ArrangeMemberWindow(
        *this, m_shownName + CRarozedApp::LoadString(kPossessive) + CRarozedApp::LoadString(kIdentityWord),
        m_member.anchor, m_fonts, kNickname, m_member.nickname);
    ShowTexts(*this,
              {{kNicknameValue, &m_member.nickname},
               {kNameValue, &m_member.name},
               {kLocationValue, &m_member.location},
               {kEmailValue, &m_member.email}},
              m_fonts.normal);
    for (int label : {kNicknameLabel, kNameLabel, kLocationLabel, kEmailLabel})
        SendDlgItemMessage(label, win::WM_SETFONT, win::WPARAM(m_fonts.bold), 0);
    const ZxMember* myself = m_app.GetMyself();
    // The address button depends on the local user's own member type, not on that of the member
    // shown; without a local member it is hidden.
    GetDlgItem(kIpAddress)
        ->ShowWindow(myself && isPrivilegedMemberType(myself->type()) ? win::SW_SHOW : win::SW_HIDE);
    GetDlgItem(kSendIm)->ShowWindow(m_mayReceiveIms ? win::SW_SHOW : win::SW_HIDE);
    CheckDlgButton(kIgnore, m_ignored ? win::BST_CHECKED : win::BST_UNCHECKED);
    return TRUE;
}

// Only brings the box in line with a state decided elsewhere. CheckDlgButton sends no click, so
// OnIgnore does not run and nothing is reported back.
void CIdentityDlg::SetIgnored(bool ignored)
{
    m_ignored = ignored;
    CheckDlgButton(kIgnore, ignored ? win::BST_CHECKED : win::BST_UNCHECKED);
}

namespace {

// A received face: a GIF only when it passes the codec's check (the plain load would show the
// black placeholder for one that fails), else a BMP.
bool DecodeFace(std::span<const win::BYTE> bytes, CDib& picture)
{
    static constexpr std::string_view kGif = "GIF";
    // The length is compared first, so that fewer than three bytes are not read past their end;
    // such input goes to the BMP loader.
    if (bytes.size() >= kGif.size() && std::equal(kGif.begin(), kGif.end(), bytes.begin())) {
        CGifCodec codec;
        std::vector<win::BYTE> tidied;
        if (codec.Sanitize(bytes, tidied) != CGifCodec::CHECK_OK)
            return false;
        // Decodes the tidied copy, not the bytes received. An empty block means failure and leaves
        // the picture unattached.
        std::vector<win::BYTE> block = codec.Decode(tidied);
        return !block.empty() && picture.Attach(std::move(block));
    }
    return picture.LoadFromMemory(bytes);
}

} // namespace

bool CIdentityDlg::SetPicture(std::span<const win::BYTE> bytes)
{
    // Decoding into a local picture keeps the one on display when the new bytes are unusable.
    CDib decoded;
    if (!DecodeFace(bytes, decoded))
        return false;
    m_picture.CopyFrom(decoded);
    Invalidate();
    if (m_moreInfo && m_moreInfo->m_hWnd)
        m_moreInfo->Invalidate();
    return true;
}

void CIdentityDlg::OnIdentityData(const TmblBuffer& block)
{
    // Only the answer to our own request: a member cannot pop windows up by whispering.
    if (!m_profileAsked || m_moreInfo || !m_hWnd)
        return;
    // One request admits one answer; a second block is dropped until the button is used again.
    m_profileAsked = false;
    auto record = std::make_unique<MemberProfile>();
    ParseProfileBlock(block, record->gender, record->hobbies, record->occupation, record->quote);
    // The window is opened from the message queue, not inside the call that delivers the data. A
    // successful post hands the record to the message; after a failed one the unique_ptr still
    // frees it.
    if (PostMessage(kProfileReady, 0, reinterpret_cast<win::LPARAM>(record.get())))
        record.release();
}

void CIdentityDlg::OnProfileReady(win::WPARAM, win::LPARAM lParam)
{
    // Takes the record back from the message, so it is freed on each way out, also when a More
    // Info window is already there.
    std::unique_ptr<MemberProfile> record(reinterpret_cast<MemberProfile*>(lParam));
    if (!record || m_moreInfo)
        return;
    m_moreInfo = std::make_unique<CMoreInfoDlg>(*this,
                                                m_shownName + CRarozedApp::LoadString(kPossessive) +
                                                    CRarozedApp::LoadString(CMoreInfoDlg::kMoreInfoWord),
                                                m_member.anchor, std::move(*record));
    // A window that cannot be created is treated as one just closed: the object is dropped and the
    // button enabled again.
    if (!m_moreInfo->Create(CMoreInfoDlg::kTemplate, this))
        OnMoreInfoClosed();
    else
        m_moreInfo->ShowWindow(win::SW_SHOW);
}

void CIdentityDlg::OnMoreInfoClosed()
{
    m_moreInfo.reset();
    // The button can be reached only while this window exists.
    if (m_hWnd)
        GetDlgItem(kMoreInfo)->EnableWindow(TRUE);
}

// Paints the shared picture into any window that has a kFrame control, be it this one or another.
// The frame gives just the top left corner; the size is fixed by the constants.
void CIdentityDlg::PaintPicture(win::CWnd& window)
{
    // Made before the early return, because it is BeginPaint that clears the update region;
    // without it WM_PAINT would keep coming.
    win::CPaintDC dc(&window);
    const win::HWND frame = win::GetDlgItem(window.m_hWnd, kFrame);
    if (!frame || m_picture.IsEmpty())
        return;
    win::RECT place{};
    win::GetWindowRect(frame, &place);
    // Converts both corners from screen to client coordinates: a frame at (310, 220) in a window
    // whose client area starts at (300, 200) becomes (10, 20).
    win::MapWindowPoints(nullptr, window.m_hWnd, reinterpret_cast<win::LPPOINT>(&place), 2);
    m_picture.Draw(dc.m_hDC, {place.left, place.top, place.left + kPictureWidth, place.top + kPictureHeight});
}

void CIdentityDlg::OnPaint()
{
    PaintPicture(*this);
}

void CIdentityDlg::OnSendIm()
{
    // The callback may be unset; the button then does nothing.
    if (showImWindow)
        showImWindow(m_member.memberId, m_shownName);
}

void CIdentityDlg::OnIpAddress()
{
    const std::string dotted = tmblAddressText(m_member.address);
    const std::string text = m_member.nickname + "'s IP address is: " + dotted +
                             "\n\nWould you like to copy this data to your clipboard?";
    if (win::MessageBox(m_hWnd, text.c_str(), "IP Address", win::MB_YESNO) != win::IDYES)
        return;
    if (!win::OpenClipboard(m_hWnd))
        return;
    // Emptying also makes this window the clipboard's owner, which has to happen before data is
    // set.
    win::EmptyClipboard();
    // CF_TEXT ends with a zero byte, hence the extra one: 8 characters take 9 bytes. The memory
    // must be moveable, and once SetClipboardData accepts it the system owns it, so it is not
    // freed here.
    if (win::HGLOBAL memory = win::GlobalAlloc(win::GMEM_MOVEABLE, dotted.size() + 1)) {
        char* bytes = static_cast<char*>(win::GlobalLock(memory));
        std::copy(dotted.c_str(), dotted.c_str() + dotted.size() + 1, bytes);
        win::GlobalUnlock(memory);
        win::SetClipboardData(win::CF_TEXT, memory);
    }
    win::CloseClipboard();
}

void CIdentityDlg::OnIgnore()
{
    m_ignored = IsDlgButtonChecked(kIgnore) == win::BST_CHECKED;
    m_windows.IgnoreMember(m_member.memberId, m_ignored, m_member.nickname);
    // Only checking the box uploads the nickname; unchecking is passed to m_windows alone.
    if (m_ignored)
        m_app.UploadIgnoreList(m_member.nickname);
}

void CIdentityDlg::OnProfile()
{
    m_app.OpenProfilePage(m_member.nickname);
}

void CIdentityDlg::OnMoreInfo()
{
    // Stays disabled until OnMoreInfoClosed, which keeps a second request from starting while the
    // window is open.
    GetDlgItem(kMoreInfo)->EnableWindow(FALSE);
    CPlace* place = m_app.GetPlace();
    if (!place)
        return;
    // Set before the whisper, since OnIdentityData drops a block that arrives while the flag is
    // clear.
    m_profileAsked = true;
    place->whisper(m_member.memberId, "", CMsgBlock(2, 0, 0, nullptr));
}

void CIdentityDlg::OnOK()
{
    // A modeless dialog is ended by destroying its window, which leads to PostNcDestroy and the
    // deletion of this object.
    DestroyWindow();
}

void CIdentityDlg::OnCancel()
{
    DestroyWindow();
}

void CIdentityDlg::OnDestroy()
{
    // Records still queued are ours to free: the messages die with the window.
    win::MSG queued{};
    while (win::PeekMessage(&queued, m_hWnd, kProfileReady, kProfileReady, win::PM_REMOVE))
        delete reinterpret_cast<MemberProfile*>(queued.lParam);
    // The second window is closed while this object and its picture still exist. The reset that
    // follows does no harm if the pointer is already empty.
    if (m_moreInfo && m_moreInfo->m_hWnd)
        m_moreInfo->DestroyWindow();
    m_moreInfo.reset();
    win::CDialog::OnDestroy();
}

void CIdentityDlg::PostNcDestroy()
{
    // The entry is cleared first, so that m_windows does not keep a pointer to a deleted object.
    // No member may be used after the delete.
    m_windows.SetIdentityWindow(m_member.memberId, nullptr);
    delete this;
}
