/*
 * Joins the library's place to the application's browser frame, element factories and dialogs. The
 * factories give the library the client's own elements, and page requests go on to the browser
 * frame. Addresses to follow pass FollowAddress or FollowPlaceName first, while ClearView and
 * OpenWebPage hand theirs straight to the frame. PrepareConnect loads the identity and face of the
 * nickname before it signs on.
 */
#include "client/core/place/CPlace.h"

#include "client/core/app/AvatarBoxStrings.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/AddressPolicy.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/ICommunityDialogs.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/place/MemberRoles.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/Trace.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

namespace {

// The constructor binds this reference for the place's whole life, so the application object must
// exist before the place is made and outlive it.
CRarozedApp& RunningApp()
{
    CRarozedApp* app = CRarozedApp::Current();
    if (!app)
        win::trace::Write("CPlace: made without the chat application object");
    return *app;
}

} // namespace

CPlace::CPlace(ZxMember* myself, ZxGroup* list0, ZxGroup* list1)
    : ZxClnPlc(myself, list0, list1, 0), m_wantedReplica(ZxLocator::ofNumber(1)), m_app(RunningApp())
{
}

CPlace::~CPlace()
{
    FreeRecords();
    // The dialog may have been closed since its handle was stored, so the handle is tested before
    // use.
    if (m_roomFullDlg && win::IsWindow(m_roomFullDlg))
        win::DestroyWindow(m_roomFullDlg);
}

void CPlace::CreateView()
{
    m_ddeClient = true;
    m_viewCreated = true;
    App().Browser().FinishCreate(1, 1);
}

void CPlace::DestroyDdeClient()
{
    // Lowers the flag only; the browser frame that CreateView completed is left alone.
    m_ddeClient = false;
}

ZxMember* CPlace::createMember()
{
    return App().Elements().CreateMember();
}

ZxGroup* CPlace::createGroup(uint32_t type)
{
    return App().Elements().CreateGroup(GroupKindOf(type));
}

TmblBuffer* CPlace::createBuffer()
{
    return App().Elements().CreatePictureAttr();
}

void CPlace::SetFlags(uint32_t shown)
{
    m_avatarsShown = shown;
    // Elements already in the room are brought in line at once; the stored value alone would not
    // change them. Only direct children of the first container are visited.
    for (TmblListIter it = list0()->children().first(); !it.atEnd(); it.next())
        App().Elements().ShowInRoom(static_cast<ZxElement*>(it.item()), shown);
}

uint32_t CPlace::SendRequest(const std::string& text, uint32_t b, uint32_t c, uint32_t d)
{
    // Raised before sending, so the number returned is the one the request carried, by which the
    // caller can match requestAnswered or requestFailed.
    ++m_requestCounter;
    requestType10(m_requestCounter, text, b, c, d);
    return m_requestCounter;
}

bool CPlace::IsAtHome() const
{
    return !IsTourOrGameGuest(myself());
}

bool CPlace::ReplicaDiffers() const
{
    // The wanted number starts at 1, so being in replica 2 makes this true until, for instance,
    // FollowPageUrl adopts the current number.
    return replicaNumber() != m_wantedReplica.number();
}

void CPlace::FollowPageUrl()
{
    // From here ReplicaDiffers answers false, until the replica or the wanted number changes
    // again.
    m_wantedReplica = ZxLocator::ofNumber(replicaNumber());
    const std::string current = App().Browser().GetCurrentUrl();
    if (!current.empty())
        App().Browser().OnPageChanged(current, current);
}

void CPlace::GetViewOrigin(int& x, int& y) const
{
    App().Browser().GetOrigin(x, y);
}

void CPlace::GetViewSize(int& cx, int& cy) const
{
    App().Browser().GetSize(cx, cy);
}

void CPlace::GetPageUrl(std::string& out) const
{
    out = App().Browser().GetPageUrl();
}

void CPlace::GetPageText(std::string& out) const
{
    out = App().Browser().GetPageText();
}

void CPlace::OpenWebPage(const std::string& url)
{
    // An address without a scheme gets the prefix from the string resources; one that holds "://"
    // is passed on unchanged.
    if (url.find("://") == std::string::npos)
        App().Browser().SetPageToOpen(CRarozedApp::LoadString(kStrHttpPrefix) + url);
    else
        App().Browser().SetPageToOpen(url);
}

void CPlace::ClearView(const std::string& pagePath)
{
    // Recording is switched off before the page opens, so that clearing the view adds no history
    // entry.
    App().Browser().SetHistoryRecording(0);
    App().Browser().OpenPage(pagePath);
}

// Searches in list order, so the first record wins if a key occurs twice; null when none has the
// key.
CPlaceRecord* CPlace::FindRecord(uint16_t key) const
{
    for (TmblListIter it = m_records.first(); !it.atEnd(); it.next()) {
        auto* record = static_cast<CPlaceRecord*>(it.item());
        if (record->key == key)
            return record;
    }
    return nullptr;
}

void CPlace::FreeRecords()
{
    m_records.removeAll();
}

bool CPlace::IsGuestSession() const
{
    return App().m_guest;
}

bool CPlace::IsGuestOrRestricted() const
{
    return App().m_guest || App().m_secondGuest;
}

bool CPlace::IsFilterOn() const
{
    return App().m_chatFilter;
}

bool CPlace::IsRoomFilterOn() const
{
    return App().m_chatFilter;
}

void CPlace::ShowPlaceWindow()
{
    // No notice for an auditorium, nor while the first container's type is 0.
    if (basePlaceType(type()) == kZxAuditoriumType || list0()->type() == 0)
        return;
    // A notice already on screen is raised instead of making a second one. The handle can be null
    // even then, so it is tested first.
    if (App().Dialogs().RoomFullShown()) {
        if (m_roomFullDlg)
            win::BringWindowToTop(m_roomFullDlg);
        return;
    }
    m_roomFullDlg = App().Dialogs().CreateRoomFullDialog();
}

uint32_t CPlace::PrepareConnect(ZxConnector* connector, const ZxMemberKey& identity, const std::string& text,
                                uint32_t memberType)
{
    CRarozedApp& app = App();
    if (IsAuditoriumPlace(this))
        ResetAuditoriumUi();
    // Noted before anything can fail, so it names the nickname of this attempt whatever signOn
    // returns.
    app.m_nicknameLastTried = app.m_loginUser;
    CAppSettings& settings = app.GetSettings();
    // The identity loaded (face, texts) is the one of the nickname that signs on.
    if (!app.m_loginUser.empty())
        settings.nickname = app.m_loginUser;
    settings.LoadAllSettings(1, 1);
    // An edition whose faces come from the avatar service sends none of the user's own.
    if (settings.UsesAvatarService())
        settings.ClearFacePictures();
    // Must come after LoadAllSettings, which fills in the three values handed over here.
    myself()->setIdentity(&settings.Name, &settings.Address, &settings.Email);
    if (!settings.PictureNormal.empty()) {
        // The selected picture is tried first. If it fails, the selection is dropped and the
        // normal picture is tried. Only when both fail is the user told, and the sign-on still
        // goes ahead.
        bool loaded = app.Elements().LoadFaceFromFile(settings.GetSelectedFacePicture());
        if (!loaded) {
            settings.RemoveSelectedFace();
            loaded = app.Elements().LoadFaceFromFile(settings.PictureNormal);
        }
        if (!loaded) {
            // Raised inside the sign-on command, which a library callback may run: posted.
            app.PostMessageBox(kAvatarBoxPrefix, kAvatarFileString, settings.PictureNormal);
            // Comes after the message, which needs the file name still held in PictureNormal.
            settings.ClearFacePictures();
        }
    }
    return signOn(connector, identity, text, memberType, 0, 0);
}

void CPlace::OpenUrl(const std::string& url, int frame, int follow)
{
    // Whoever gives the address (the server, a link, another program), a refused one leaves the
    // view, its history and the focus as they were.
    FollowAddress(
        url,
        [&](const std::string& address) {
            // Opening a page can move the focus away from, say, the chat entry. The window that
            // had it may also be gone by then, so it is checked before the focus is given back.
            win::HWND focus = win::GetFocus();
            App().Browser().OpenUrl(address, frame);
            App().Browser().SetHistoryRecording(follow);
            if (focus && win::IsWindow(focus))
                win::SetFocus(focus);
        },
        App().Neighbours().placeLinks);
}

void CPlace::OpenPlaceName(const std::string& name, int frame, int follow)
{
    // An accepted page still goes through OpenUrl, so the address policy is applied to it as well.
    FollowPlaceName(
        name, [&](const std::string& page) { OpenUrl(page, frame, follow); }, App().Neighbours().placeLinks);
}

bool CPlace::OpenListedPlace(const std::string& address)
{
    return FollowPlaceName(
               WithScheme(address), [&](const std::string& page) { OpenUrl(page, 0, 1); },
               App().Neighbours().placeLinks) != AddressOutcome::Refused;
}

std::string CPlace::WithScheme(const std::string& address)
{
    // Tests only for the presence of "://"; whether the scheme is acceptable is left to the policy
    // functions.
    return address.find("://") == std::string::npos ? "http://" + address : address;
}

void CPlace::SetTargetAddress(const std::string& address)
{
    m_targetAddress = WithScheme(address);
}

void CPlace::OpenPlacePage(const std::string& url)
{
    FollowPlaceName(
        url,
        [&](const std::string& page) {
            // Announced before the page is opened, so the browser frame already expects the entry
            // if loading fails.
            App().Browser().ExpectPlaceEntry(page);
            OpenUrl(page, 0, 1);
        },
        App().Neighbours().placeLinks);
}

void CPlace::OpenLink(const std::string& url)
{
    // Both flags are set before OpenUrl, so that they are in place when the navigation it starts
    // is handled.
    m_titleKept = 0;
    m_inRoom = 1;
    OpenUrl(url, 0, 1);
}
