/*
 * Runs a modeless dialog that picks one file for a member and hands it to one of two transfer
 * routes. The texts in m_fields and the edit boxes mirror each other through UpdateData: TRUE
 * reads the boxes, FALSE writes them, and m_kind says which text counts. Browsing fills a field;
 * OnOK turns the chosen one into a path, checks it and routes it by size. Closing goes through
 * DestroyWindow, which leads to PostNcDestroy and deletes the object, so no member may be touched
 * afterwards.
 */
#include "client/media/inplaceui/CSendFileDlg.h"

#include "client/media/inplace/CInPlaceTransfer.h"
#include "client/media/inplace/TransferStringIds.h"
#include "client/media/inplaceui/FileStatus.h"
#include "client/media/inplaceui/IInPlaceDialogSite.h"
#include "platform/base/Format.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"
#include "platform/user/wm/WinUserWm.h"

#include <array>

using inplace::FileKind;

namespace {

constexpr uint32_t IDS_SEND_FILE_TO = 423;
constexpr uint32_t IDS_SELECT_FILE = 512;
// Pairs of description and pattern, each string ended by a zero and the list by an empty string,
// so the embedded zeros must stay.
constexpr char kAllFiles[] = "All Files (*.*) \0*.*\0\0";

struct Row
{
    int choice, edit, browse;
};
// Indexed by FileKind cast to int, just as m_fields is, so the rows must keep the order of that
// enum's values.
constexpr Row kRows[] = {
    {CSendFileDlg::kFileChoice, CSendFileDlg::kFileEdit, CSendFileDlg::kBrowseFile},
    {CSendFileDlg::kGestureChoice, CSendFileDlg::kGestureEdit, CSendFileDlg::kBrowseGesture},
    {CSendFileDlg::kAvatarChoice, CSendFileDlg::kAvatarEdit, CSendFileDlg::kBrowseAvatar},
};

// Cuts after the last separator of either sort: "g/wave.gif" gives "wave.gif", a bare name comes
// back whole, and a path ending in a separator gives an empty name.
std::string FileNameOf(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

CSendFileDlg::CSendFileDlg(inplace::IInPlaceDialogSite& site, CInPlaceTransfer& manager, uint32_t memberId,
                           std::string memberName)
    : win::CDialog(kTemplate, nullptr), m_site(site), m_manager(manager), m_memberId(memberId),
      m_memberName(std::move(memberName)), m_avatarFolder(site.AvatarFolder())
{
}

CSendFileDlg* CSendFileDlg::Start(inplace::IInPlaceDialogSite& site, CInPlaceTransfer& manager,
                                  const std::string& path, uint32_t memberId, const std::string& memberName)
{
    auto* dialog = new CSendFileDlg(site, manager, memberId, memberName);
    // Create runs OnInitDialog, which already shows m_kind and the fields, so the path has to be
    // set before it.
    dialog->SetInitialPath(path);
    if (!dialog->Create(kTemplate, nullptr)) {
        delete dialog;
        return nullptr;
    }
    dialog->CenterWindow();
    dialog->ShowWindow(win::SW_SHOW);
    return dialog;
}

const win::MessageMap* CSendFileDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {win::MapCommand(kFileChoice, &CSendFileDlg::OnFileChoice),
                                      win::MapCommand(kGestureChoice, &CSendFileDlg::OnGestureChoice),
                                      win::MapCommand(kAvatarChoice, &CSendFileDlg::OnAvatarChoice),
                                      win::MapCommand(kBrowseFile, &CSendFileDlg::OnBrowseFile),
                                      win::MapCommand(kBrowseGesture, &CSendFileDlg::OnBrowseGesture),
                                      win::MapCommand(kBrowseAvatar, &CSendFileDlg::OnBrowseAvatar)});
    return &map;
}

void CSendFileDlg::SetInitialPath(const std::string& path)
{
    m_kind = inplace::InitialKind(path, inplaceui::FileSize(path));
    if (!path.empty())
        m_fields[int(m_kind)] = path;
}

void CSendFileDlg::DoDataExchange(win::CDataExchange* pDX)
{
    for (int kind = 0; kind < 3; ++kind)
        win::DDX_Text(pDX, kRows[kind].edit, m_fields[kind]);
}

win::BOOL CSendFileDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    UpdateControls();
    CheckRadioButton(kFileChoice, kAvatarChoice, kRows[int(m_kind)].choice);
    SetWindowText((m_site.String(IDS_SEND_FILE_TO) + m_memberName).c_str());
    return TRUE;
}

void CSendFileDlg::OnChoice(FileKind kind)
{
    m_kind = kind;
    CheckRadioButton(kFileChoice, kAvatarChoice, kRows[int(kind)].choice);
    UpdateControls();
}

// Leaves just the chosen row editable and empties the other two texts, so switching from file to
// avatar drops the file's path. The closing UpdateData(FALSE) carries this into the boxes.
void CSendFileDlg::UpdateControls()
{
    for (int kind = 0; kind < 3; ++kind) {
        const bool active = kind == int(m_kind);
        SendDlgItemMessage(kRows[kind].edit, win::EM_SETREADONLY, active ? FALSE : TRUE);
        if (win::CWnd* browse = GetDlgItem(kRows[kind].browse))
            browse->EnableWindow(active);
        if (!active)
            m_fields[kind].clear();
    }
    UpdateData(FALSE);
}

void CSendFileDlg::OnBrowseFile()
{
    // Takes in what the boxes hold now, because UpdateData(FALSE) below rewrites all three from
    // m_fields.
    UpdateData(TRUE);
    std::array<char, 1024> path{};
    const std::string title = m_site.String(IDS_SELECT_FILE);
    win::OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = kAllFiles;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = win::DWORD(path.size());
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;
    const win::HWND self = m_hWnd;
    m_site.SetModal(true);
    const bool chosen = win::GetOpenFileName(&ofn) != 0;
    m_site.SetModal(false);
    // A disconnect may have closed the dialog while the file dialog was up.
    if (!chosen || !win::IsWindow(self))
        return;
    m_fields[int(FileKind::File)] = path.data();
    UpdateData(FALSE);
}

void CSendFileDlg::OnBrowseGesture()
{
    // OpenGesturePalette returns no choice: the picked path arrives through SetGesture, which
    // clears this flag.
    m_pickingGesture = true;
    win::RECT anchor{};
    if (win::CWnd* browse = GetDlgItem(kBrowseGesture))
        browse->GetWindowRect(&anchor);
    // Draws the rectangle in by one pixel on each side: 100, 200, 150, 220 becomes 101, 201, 149,
    // 219.
    anchor = {anchor.left + 1, anchor.top + 1, anchor.right - 1, anchor.bottom - 1};
    m_site.OpenGesturePalette(anchor);
}

void CSendFileDlg::SetGesture(const std::string& path)
{
    m_pickingGesture = false;
    UpdateData(TRUE);
    m_fields[int(FileKind::Gesture)] = FileNameOf(path);
    UpdateData(FALSE);
}

void CSendFileDlg::OnBrowseAvatar()
{
    // Kept on the stack, since this object may be deleted while the gallery is up; members are
    // read again only once IsWindow has confirmed the handle.
    const win::HWND self = m_hWnd;
    std::optional<std::string> chosen = m_site.ChooseAvatar(m_avatarFolder);
    if (!chosen || !win::IsWindow(self))
        return;
    const size_t cut = chosen->find_last_of("/\\");
    // The separator stays on the folder: "pics/cat.gif" leaves "pics/" here and "cat.gif" in the
    // field. OnOK passes both to SendPath, so they must change together.
    m_avatarFolder = cut == std::string::npos ? std::string() : chosen->substr(0, cut + 1);
    UpdateData(TRUE);
    m_fields[int(FileKind::Avatar)] = FileNameOf(*chosen);
    UpdateData(FALSE);
}

void CSendFileDlg::Refuse(uint32_t textId)
{
    std::string text = m_site.String(textId);
    // Only this text is used as a format, filled with the word for the current kind; the others
    // are shown as they are.
    if (textId == inplace::IDS_SPECIFY_NAME)
        text = win::Format(text.c_str(), m_site.String(inplace::KindWordId(m_kind)));
    m_site.ShowBox(inplace::IDS_SEND_FILE, text);
}

void CSendFileDlg::OnOK()
{
    UpdateData(TRUE);
    const std::string path =
        inplace::SendPath(m_kind, m_fields[int(m_kind)], m_site.GestureFolder(), m_avatarFolder);
    const std::optional<uint64_t> size = path.empty() ? std::nullopt : inplaceui::FileSize(path);
    // Size is empty both for an empty path and for an unreadable file. It is dereferenced below,
    // so RefuseSend has to refuse whenever it is empty.
    if (std::optional<uint32_t> refusal = inplace::RefuseSend(m_kind, path, size)) {
        Refuse(*refusal);
        return;
    }
    // The questions below are modal: a disconnect may close this dialog while one is up.
    const win::HWND self = m_hWnd;
    switch (inplace::RouteBySize(*size)) {
    case inplace::SendRoute::PeerToPeer:
        // The hand-over asks its own warning; anything but going on leaves this dialog open.
        if (m_site.SendPeerToPeer(m_memberId, m_memberName, path) && win::IsWindow(self))
            DestroyWindow();
        return;
    case inplace::SendRoute::InPlaceAfterQuestion:
        if (!m_site.Ask(inplaceui::SizeQuestion(m_site, *size)) || !win::IsWindow(self))
            return;
        break;
    case inplace::SendRoute::InPlace:
        break;
    }
    // The offer must precede DestroyWindow, which deletes this object and m_memberName with it.
    // The 32-bit cast relies on larger sizes having taken the peer-to-peer route.
    m_manager.OfferFile(m_memberId, m_memberName, path, uint32_t(*size));
    DestroyWindow();
}

// Replaces the framework's handler, whose EndDialog would only hide a modeless dialog and leave
// the object alive.
void CSendFileDlg::OnCancel()
{
    DestroyWindow();
}

void CSendFileDlg::OnClose()
{
    DestroyWindow();
}

void CSendFileDlg::Close()
{
    if (m_hWnd)
        DestroyWindow();
}

void CSendFileDlg::Enable(bool enable)
{
    if (m_hWnd)
        EnableWindow(enable);
}

void CSendFileDlg::PostNcDestroy()
{
    // The manager is told first, because m_manager can no longer be read after the delete.
    m_manager.OnSendDialogGone();
    delete this;
}
