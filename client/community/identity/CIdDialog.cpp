/*
 * Builds the pages and the panel from the settings and, while signed on, from the local member,
 * arranges them in one sheet and writes everything back on the confirming click. Commit works in
 * the order identity, settings, avatar: the identity step finds changes by comparing the boxes
 * with the settings, so it must still see the old ones. Both sending steps ask anew whether the
 * user is signed on, so after a connection lost while the sheet was open the values are just
 * stored.
 */
#include "client/community/identity/CIdDialog.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/CPlace.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/members/IMemberAutomationNotices.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/controls/CommonControls.h"
#include "platform/framework/CRect.h"

using win::CPropertySheet;
IMPLEMENT_DYNAMIC(CIdDialog, CPropertySheet)

namespace {

constexpr uint32_t kAvatarService = 325;
constexpr int kMargin = 7;

CBasicInfo::Values BasicValues(CRarozedApp& app, ZxMember* myself)
{
    const CAppSettings& settings = app.GetSettings();
    CBasicInfo::Values values;
    values.connected = myself != nullptr;
    values.showsNames = app.ShowsNames();
    values.nickname = myself ? myself->name() : settings.nickname;
    // The member's own name is used only when signed on with names shown, the same state in which
    // the name box is locked.
    values.name = myself && values.showsNames ? app.GetLocalMemberName() : settings.Name;
    values.location = settings.Address;
    values.email = settings.Email;
    return values;
}

CAboutMe::Values AboutValues(const CAppSettings& settings)
{
    return {settings.Gender, settings.Hobbies, settings.Occupation, settings.PersQuote};
}

CAvatarPanel::Setup PanelSetup(CRarozedApp& app, ZxMember* myself)
{
    CAppSettings& settings = app.GetSettings();
    CAvatarPanel::Setup setup;
    setup.facePath = settings.PictureNormal;
    setup.stockFolder = settings.Pictures;
    setup.personalFolder = settings.PersonPict;
    setup.bigHeadGallery = settings.BigHeadGallery == 1;
    setup.avatarService = settings.UsesAvatarService();
    CPlace* place = app.GetPlace();
    // The server's face is taken only with the avatar service on, a place that offers it and a
    // member with info. In other cases serverFace stays empty and the panel shows the face file.
    if (myself && setup.avatarService && place && place->findService(kAvatarService) && myself->info()) {
        const TmblBuffer* face = myself->info()->pictureData();
        if (face && face->length() > 0) {
            const auto* bytes = static_cast<const uint8_t*>(face->data());
            // The bytes are copied, so the panel does not depend on the member's buffer
            // afterwards.
            setup.serverFace.assign(bytes, bytes + face->length());
        }
    }
    return setup;
}

} // namespace

// ConnectedMyself is called while the members are still being initialized and reads m_app, so
// m_app must stay declared before the panel and the pages.
CIdDialog::CIdDialog(CRarozedApp& app, IMemberAutomationNotices& notices, IAvatarGallery& gallery,
                     win::CWnd* parent)
    : win::CPropertySheet("", parent), m_app(app), m_notices(notices),
      m_panel(gallery, PanelSetup(app, ConnectedMyself())), m_basicInfo(BasicValues(app, ConnectedMyself())),
      m_aboutMe(AboutValues(app.GetSettings()))
{
    AddPage(&m_basicInfo);
    AddPage(&m_aboutMe);
}

ZxMember* CIdDialog::ConnectedMyself() const
{
    CPlace* place = m_app.GetPlace();
    return place && place->signedOn() ? place->myself() : nullptr;
}

win::BOOL CIdDialog::OnInitDialog()
{
    const win::BOOL result = CPropertySheet::OnInitDialog();
    SetTitle(CRarozedApp::LoadString(kTitle).c_str());
    if (win::CWnd* apply = GetDlgItem(win::ID_APPLY_NOW)) {
        apply->SetWindowText(CRarozedApp::LoadString(kOkLabel).c_str());
        apply->EnableWindow(TRUE);
    }
    // Both pages' windows exist from the start, so that the commit reads both.
    SetActivePage(1);
    // Ends on Basic Info, whose nickname box gets the focus below. The panel must be made after
    // this and before the layout, which measures the windows of both.
    SetActivePage(0);
    m_panel.Make(this);
    PlacePanelAndPages();
    if (win::CWnd* nickname = m_basicInfo.GetDlgItem(CBasicInfo::kNickname))
        nickname->SetFocus();
    CentreOnDesktop(m_hWnd);
    return result;
}

// Makes room on the left by moving the tabs, pages and buttons right by one shift and widening the
// sheet by the same amount. With a panel 120 pixels wide the shift is 127: the panel covers 7 to
// 127, and tabs that began at 7 now begin at 134. Running it twice would shift everything twice.
void CIdDialog::PlacePanelAndPages()
{
    win::CWnd* tabs = win::CWnd::FromHandle(win::HWND(SendMessage(win::PSM_GETTABCONTROL)));
    if (!tabs || !m_panel.m_hWnd)
        return;
    win::CRect tabRect, firstTab, panelRect;
    tabs->GetWindowRect(&tabRect);
    // SetWindowPos takes a child's position in the parent's client coordinates, while
    // GetWindowRect gives screen coordinates.
    ScreenToClient(&tabRect);
    tabs->SendMessage(win::TCM_GETITEMRECT, 0, reinterpret_cast<win::LPARAM>(&firstTab));
    m_panel.GetWindowRect(&panelRect);
    const int shift = panelRect.Width() + kMargin;
    // The panel stands level with the pages, under the tab row.
    m_panel.SetWindowPos(nullptr, kMargin, tabRect.top + firstTab.Height(), 0, 0,
                         win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    tabs->SetWindowPos(nullptr, tabRect.left + shift, tabRect.top, 0, 0,
                       win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    for (auto [page, placement] : {std::pair<win::CWnd*, PagePlacement*>{&m_basicInfo, &m_basicInfo},
                                   std::pair<win::CWnd*, PagePlacement*>{&m_aboutMe, &m_aboutMe}}) {
        win::CRect rect;
        page->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(shift, 0);
        // The page is given the rectangle to hold as well, because its OnSetActive applies it
        // again each time the page is shown.
        placement->SetPlacement(rect);
        placement->ApplyPlacement(page->m_hWnd);
    }
    for (int id : {win::IDCANCEL, win::ID_APPLY_NOW}) {
        if (win::CWnd* button = GetDlgItem(id)) {
            win::CRect rect;
            button->GetWindowRect(&rect);
            ScreenToClient(&rect);
            button->SetWindowPos(nullptr, rect.left + shift, rect.top, 0, 0,
                                 win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        }
    }
    // The hidden OK button still exists, so Enter can reach OnCommand as IDOK.
    for (int id : {win::IDOK, win::IDHELP})
        if (win::CWnd* button = GetDlgItem(id))
            button->ShowWindow(win::SW_HIDE);
    win::CRect sheetRect;
    GetWindowRect(&sheetRect);
    SetWindowPos(nullptr, 0, 0, sheetRect.Width() + shift, sheetRect.Height(),
                 win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

win::BOOL CIdDialog::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    const int id = win::LOWORD(wParam);
    // The relabelled Apply and the hidden OK (Enter) both confirm; the sheet then ends with OK.
    if ((id == win::ID_APPLY_NOW || id == win::IDOK) && win::HIWORD(wParam) == win::BN_CLICKED && !m_committed) {
        // Set before the IDOK sent below comes back into this method: the flag then lets it
        // through to the base class, which ends the sheet, instead of committing again.
        m_committed = true;
        Commit();
        SendMessage(win::WM_COMMAND, win::MAKEWPARAM(win::IDOK, win::BN_CLICKED), 0);
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CIdDialog::Commit()
{
    CAppSettings& settings = m_app.GetSettings();
    const CBasicInfo::Values basic = m_basicInfo.Read();
    // Must come before the settings are overwritten, or no field would differ and nothing would be
    // sent.
    CommitIdentity(basic);
    settings.nickname = basic.nickname;
    settings.Name = basic.name;
    settings.Address = basic.location;
    settings.Email = basic.email;
    settings.SaveAllSettings(1, 0);

    const CAboutMe::Values about = m_aboutMe.Read();
    settings.Gender = about.gender;
    settings.Hobbies = about.hobbies;
    settings.Occupation = about.occupation;
    settings.PersQuote = about.quote;
    settings.SaveAllSettings(1, 0);

    CommitAvatar();
}

void CIdDialog::CommitIdentity(const CBasicInfo::Values& values)
{
    ZxMember* myself = ConnectedMyself();
    if (!myself)
        return;
    const CAppSettings& settings = m_app.GetSettings();
    // Null stands for an unchanged field. The pointers refer to the caller's values, which outlive
    // the call to setIdentity. If just the e-mail differs, the first two are null.
    const std::string* name = values.name != settings.Name ? &values.name : nullptr;
    const std::string* location = values.location != settings.Address ? &values.location : nullptr;
    const std::string* email = values.email != settings.Email ? &values.email : nullptr;
    if (!name && !location && !email)
        return;
    myself->setIdentity(name, location, email);
    m_app.People().RedrawPeople();
    CAppSettings& changed = m_app.GetSettings();
    // A tour name that is not marked as the default is left as it is.
    if (changed.tourNameIsDefault != 0)
        changed.TourName = changed.DefaultTourName();
    m_notices.NotifyIdentity(*myself);
}

void CIdDialog::CommitAvatar()
{
    if (!m_panel.Changed())
        return;
    const std::string& path = m_panel.FacePath();
    // The file is checked only while signed on; offline the chosen path is stored without being
    // opened.
    if (ZxMember* myself = ConnectedMyself()) {
        std::unique_ptr<CPictureAttr> face = CPictureAttr::FromFile(path);
        if (face)
            face->Decode();
        // Bytes that do not decode are as corrupted as a missing file: no other member could show them.
        if (!face || !face->GetPicture()) {
            m_app.ShowInfoBox(kBoxPrefix, kFaceUnreadable, 0, path);
            // Leaves before the settings are touched, so the former face paths stay stored. The
            // texts of both pages have been saved by then, and the sheet still closes.
            return;
        }
        // The member takes over the face, so it must not be used here afterwards.
        myself->setFace(face.release());
        myself->removeAttribute(kFlipsAttribute);
        // A member who may not show a picture still gets the new face, but there is no redraw and
        // no notice.
        if (myself->flags().canShowPicture()) {
            m_app.Elements().RefreshWindow(myself);
            m_notices.NotifyFace(*myself);
        }
    }
    CAppSettings& settings = m_app.GetSettings();
    // Clears the four pictures and chooses the normal face.
    settings.ClearFacePictures();
    const FaceSet& faces = m_panel.Faces();
    // Moods missing from the set, as for a personal picture, are stored as empty paths.
    settings.PictureNormal = faces.normal;
    settings.PictureHappy = faces.happy;
    settings.PictureAngry = faces.angry;
    settings.PictureSad = faces.sad;
    settings.PersonPict = faces.personalFolder;
    settings.SaveIdentitySettings();
}
