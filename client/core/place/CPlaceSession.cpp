// The session's own events: connected (the session starts), moving (the server moves the local
// user on) and navigated (a place was entered), and moving to another place or replica.

#include "client/core/place/CPlace.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/IMemberWindowsUi.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/neighbours/ITips.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/place/LibraryCallback.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/place/SessionNumbers.h"
#include "client/core/services/IChatLines.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/Clock.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/user/core/WinUser.h"
#include "resources/ZxStringIds.h"

namespace {

// Carries the local user from sign-on into a place and from one place to the next. connected()
// resets the user interface and may call navigate(), which picks a landing position and replica
// and asks the library for the move; navigated() then opens the page, sets title and mode, and
// settles the member in or outside the room. The fields between them live for one move: moving()
// sets m_moving and m_url, and navigated() reads them before clearing m_moving. m_wantedReplica,
// m_pendingGroup and m_rowToJoin are likewise used up on arrival.
constexpr unsigned kConnectedText = 470;
constexpr unsigned kPrivateRoomTitle = 332;
constexpr unsigned kEnteredTitle = 354;
constexpr uint16_t kAnnounceKind = 2;
// These three are status values of navigated(), weighed in SettleOutsideRoom.
constexpr uint32_t kStatusRoomFull = 307;
constexpr uint32_t kStatusNoLanding1 = 107;
constexpr uint32_t kStatusNoLanding2 = 308;
constexpr int kPrivateRoomMode = 2;
constexpr int kAuditoriumRoomMode = 1;
constexpr int kPageTypeMode3 = 5;
// The tag of the client's own moves.
constexpr uint16_t kOwnMoveTag = 1;
constexpr uint16_t kSpreadCoordinate = 2000;
constexpr uint16_t kNoCoordinate = 0xFFFF;

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char above 127 can have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A null element, an element without info and a missing attribute all answer null, so callers need
// a single test.
const ZxAttribute* InfoAttribute(const ZxElement* element, uint16_t key)
{
    return element && element->info() ? element->info()->findAttribute(key) : nullptr;
}

} // namespace

void CPlace::connected()
{
    LibraryCallbackScope callback;
    win::OutputDebugString("CPlace::connected\n");
    CRarozedApp& app = App();
    // A picture asked for on the last connection will not be answered on this one.
    m_pictures.Reset();
    // Sent before anything else is asked of the server. It clears the last session's proof and
    // held lines; if the service is found, said() holds new lines from here until the answer or
    // the timeout.
    AuthenticateServerReq();
    std::string connectedText = CRarozedApp::LoadString(kConnectedText);
    const std::string& community = app.GetSignOnTexts().serverTitle.empty() ? app.m_serverHost
                                                                             : app.GetSignOnTexts().serverTitle;
    std::string title = CRarozedApp::LoadString(kStrProgramName) + " - [" + community + "]";
    app.m_retryCount = 0;
    app.m_connecting = 0;
    app.ChatView().SetChatWindowTitle(title);
    app.People().SetPeopleManagerTitle(title);
    app.ChatLines().SetStatusText(connectedText, true);
    app.MemberWindows().ClearMemberWindows();
    app.ChatView().ResetPages();
    std::string pageUrl;
    GetPageUrl(pageUrl);
    // An empty URL means there is no place to go back to, and the session then starts from one of
    // the locations further down.
    if (!pageUrl.empty()) {
        // Must come before navigate(), which tests GetFace() to choose how it sends the position.
        app.Elements().SetFace(1);
        navigate(pageUrl, std::string());
        // Connecting put the local "Connecting" page in the view; the place's own page comes back
        // with the place (the frame follows it to the place it is already in).
        OpenUrl(pageUrl, 0, 1);
    }
    app.Automation().NotifyConnected();
    if (app.GetSettings().MaxIdleTimer) {
        // The limit comes from hello() and is stored before the timer starts; disconnecting()
        // stops the timer again.
        app.GetSettings().idleMinutes = hello();
        app.ChatView().StartIdleTimer();
    }
    ZxMember* me = myself();
    app.ChatView().SetOwnHighlight(me && !me->flags().canWhisper());
    if (app.m_directoryAtStart)
        app.ShowDirectory(1);
    // The start place, else the home page, is where a first sign-on goes. A session that comes
    // back to the place the member was in on this server (its page stored above) stays there:
    // the location bar, which connecting left on the local "Connecting" page, would take the
    // member away to the start place or the community's home page.
    const bool backToPlace = !pageUrl.empty() && m_enteredHost == app.m_serverHost;
    // The first location that is not empty wins and ends the loop: with no start place but a
    // browser home page set, the home page is opened and m_homeUrl is not looked at.
    for (const std::string* location : {&app.m_startPlace, &app.m_signOn.browserHomePage, &app.m_homeUrl}) {
        if (!backToPlace && !location->empty()) {
            // The browser is told to expect the entry before its location changes, so the
            // expectation already stands when the page starts to load.
            app.Browser().ExpectPlaceEntry(*location);
            app.Browser().SetLocation(*location, 1);
            break;
        }
    }
    // serviceAdded sends this message when the service appears later; this covers one that is
    // already there at sign-on.
    if (me && IsAuditoriumStaff(me->type())) {
        if (ZxServiceRecord* service = findService(kEventService))
            sendToService(0, service->id, kStaffArrivedKind, std::string(), TmblBuffer());
    }
}

void CPlace::moving(ZxElement* element, const std::string& url, const ZxLocator& /*replica*/)
{
    LibraryCallbackScope callback;
    CRarozedApp& app = App();
    ZxMember* me = myself();
    // A member who owns the parent group is not marked as moved along, so navigated() treats that
    // arrival as an ordinary one.
    if (me && !me->ownsParent()) {
        m_moving = 1;
        // For a pair group the server's url is not used: the page URL is fetched again and the
        // client navigates there itself. The return skips the steps below, as the new navigation
        // brings its own navigated().
        if (element && element->type() == kPairGroupType) {
            app.Elements().RequestReposition(me);
            GetPageUrl(m_url);
            navigate(m_url, std::string());
            return;
        }
        m_url = url;
    }
    // Only a direct child of list1() that now contains the local member is reported.
    if (element && me && me->isWithin(element) && element->parent() == list1())
        app.Elements().SetMovedIn(element);
    app.ChatView().UpdateChatWindow();
}

void CPlace::navigated(uint32_t flag, uint32_t status, const std::string& text)
{
    LibraryCallbackScope callback;
    win::OutputDebugString("CPlace::navigated\n");
    CRarozedApp& app = App();
    IPlaceElements& elements = app.Elements();
    IChatWindowView& chat = app.ChatView();
    // The wish for a replica holds for one entry: navigate() has already sent it, and the next
    // move starts again from replica 1.
    m_wantedReplica = ZxLocator::ofNumber(1);
    chat.ResetIdleCount();
    EchoBrowserUrl();
    app.People().RebuildPeople(1);
    // The dialog may have closed by itself, so the handle is checked before it is destroyed; it is
    // then forgotten in either case.
    if (m_roomFullDlg && win::IsWindow(m_roomFullDlg))
        win::DestroyWindow(m_roomFullDlg);
    m_roomFullDlg = nullptr;
    OpenArrivedPage();
    ShowRoomTitle(text);
    ShowRoomMode();
    if (IsAuditoriumPlace(this))
        EnterAuditorium();
    else
        EnterOrdinaryPlace();
    app.Automation().NotifyNavigated();
    // connected() compares this host with the current one to decide whether the member comes back
    // to a place. A refused entry, such as status 307, leaves the earlier host standing.
    if (status == 0)
        m_enteredHost = app.m_serverHost;
    app.m_placeReady = 1;
    // The mark is on only while the room's children are told of their arrival, and must be taken
    // off again after the loop.
    elements.SetRefreshMark(true);
    for (TmblListIter it = list0()->children().first(); !it.atEnd(); it.next())
        static_cast<ZxElement*>(it.item())->arrived();
    elements.SetRefreshMark(false);
    app.StatusPicture().SetState(1);
    if (app.People().PeopleManagerExists())
        app.People().RedrawPeople();
    ZxMember* me = myself();
    // SettleOutsideRoom uses the member without a test of its own, so the null check here guards
    // it.
    if (me && !me->isWithin(list0()))
        SettleOutsideRoom(flag, status);
    // Cleared only now: OpenArrivedPage, EnterOrdinaryPlace and SettleOutsideRoom all read it.
    // Cleared sooner, a move made by the server would look like the user's own and ask for entry a
    // second time.
    m_moving = 0;
    app.Browser().UpdateTitle();
    chat.UpdateChatWindow();
    if (me && IsGameTable(me->parent()))
        chat.ActivateGroupPage(me->parent());
    if (app.m_directoryAtStart)
        app.ShowDirectory(1);
    JoinRowOnArrival();
}

void CPlace::JoinRowOnArrival()
{
    // The row is taken and zeroed before the request, so it is asked for at most once; without a
    // local member the wish is dropped.
    const uint32_t row = m_rowToJoin;
    m_rowToJoin = 0;
    if (row && myself())
        myself()->requestMove(row, ZxLocator(), kOwnMoveTag);
}

// The echo starts one arrival late. At 1 this arrival only raises the value to 2, and from the
// next one on the browser's location and title are sent; at 0 nothing happens.
void CPlace::EchoBrowserUrl()
{
    if (m_urlEcho == 2) {
        std::string location;
        std::string title;
        if (App().Automation().GetBrowserWindowInfo(location, title))
            sendUrl(location, title);
    } else if (m_urlEcho == 1) {
        m_urlEcho = 2;
    }
}

void CPlace::OpenArrivedPage()
{
    // The place a group moved to and a private room's title are names members chose.
    if (m_moving) {
        // After a move by the server, a public place opens the url that moving() stored. In other
        // places it only becomes the title, unless m_titleKept protects the present one.
        if (isPublicPlaceType(type()))
            OpenPlaceName(m_url, 1, 1);
        else if (!m_titleKept)
            m_title = m_url;
    } else if (isPrivatePlaceType(type())) {
        std::string pageUrl;
        GetPageUrl(pageUrl);
        if (title() != pageUrl)
            OpenPlaceName(title(), 1, 1);
    }
}

void CPlace::ShowRoomTitle(const std::string& text)
{
    std::string roomTitle;
    if (isPrivatePlaceType(type())) {
        roomTitle = CRarozedApp::LoadString(kPrivateRoomTitle) + m_title;
    } else {
        // The library's text is preferred, with the page URL in its place when that is empty. If
        // the lowered text contains "sign" or "welcome", as in "Welcome Hall", the title stays
        // empty and the old one is wiped.
        std::string shown = text;
        if (shown.empty())
            GetPageUrl(shown);
        std::string lower = Lower(shown);
        if (lower.find("sign") == std::string::npos && lower.find("welcome") == std::string::npos) {
            roomTitle = CRarozedApp::LoadString(kEnteredTitle) + "\"" + shown;
            // The first replica shows no number. A place shown as Lobby in replica 3 reads "Lobby
            // 3" in quotes, followed by three spaces.
            if (isReplicaPlaceType(type()) && replicaNumber() > 1)
                roomTitle += " " + std::to_string(replicaNumber());
            roomTitle += "\"   ";
        }
    }
    App().ChatView().SetRoomTitle(roomTitle, 0);
}

void CPlace::ShowRoomMode()
{
    CRarozedApp& app = App();
    // The first match decides: an auditorium is 1, then a selected tab of page type 5 gives 3,
    // then a private room is 2, and otherwise 0 stays. A private room with such a tab selected is
    // therefore mode 3.
    int mode = 0;
    if (IsAuditoriumPlace(this))
        mode = kAuditoriumRoomMode;
    else if (app.ChatView().GetSelectedTabPageType() == kPageTypeMode3)
        mode = 3;
    else if (isPrivatePlaceType(type()))
        mode = kPrivateRoomMode;
    app.ChatView().SetRoomMode(mode, 1);
    app.Browser().UpdateParticipateButton();
}

void CPlace::EnterAuditorium()
{
    CRarozedApp& app = App();
    m_inRoom = 0;
    if (IsTourOrGameOwner(myself()))
        app.Elements().RepositionMyself();
    // The stage's page is the host's choice, and the place's name may be a tour leader's.
    if (const ZxAttribute* locator = InfoAttribute(list0(), kLocatorAttribute)) {
        OpenPlaceName(locator->text, 1, 1);
    } else {
        std::string pageUrl;
        GetPageUrl(pageUrl);
        if (name() != pageUrl)
            OpenPlaceName(name(), 1, 1);
    }
    const ZxAttribute* slideShow = InfoAttribute(list0(), kSlideShowAttribute);
    // The attribute's kind is checked because only a text attribute can be run as a slide show.
    if (slideShow && slideShow->kind == ZxAttribute::Text)
        app.ExecuteSlideShow(slideShow->text);
    AnnounceToAuditorium();
    app.Tips().ShowTip(3, 0);
    if (app.Elements().TakeReturnToDefaultMark())
        app.Elements().RequestMove(myself(), app.Elements().GetDefaultPosition());
}

void CPlace::EnterOrdinaryPlace()
{
    CRarozedApp& app = App();
    // State 0 lasts only for the entry request; navigated() sets state 1 later in the same call.
    app.StatusPicture().SetState(0);
    ZxMember* me = myself();
    if (!me)
        return;
    // A group waiting to be joined goes before plain entry and is forgotten once asked for.
    // Otherwise entry is requested only if the server is not already moving the user.
    if (m_pendingGroup != 0) {
        me->requestMove(m_pendingGroup, ZxLocator::ofNumber(0), 1);
        m_pendingGroup = 0;
    } else if (!m_moving) {
        me->requestEnter(list1()->id(), 0);
    }
}

void CPlace::SettleOutsideRoom(uint32_t flag, uint32_t status)
{
    CRarozedApp& app = App();
    ZxMember* me = myself();
    // Posted to the chat window instead of called, so the window opens after the library's event
    // has returned. It needs a full room, a nonzero flag, a named place and a move of the user's
    // own.
    if (status == kStatusRoomFull && flag != 0 && !hasNoName() && !m_moving)
        win::PostMessage(app.ChatView().GetChatWindow(), kWmShowPlaceWindow, 0, 0);
    bool autoLanding = app.GetSettings().AutoLanding != 0;
    ZxGroup* parent = me->parent();
    if (TakesJoiners(parent)) {
        // In a group that takes joiners only its owner goes on, and only with automatic landing;
        // for others the group itself is the new place.
        if (!me->ownsParent() || !autoLanding) {
            app.Elements().PlaceChanged(parent);
            return;
        }
    }
    // Automatic landing answers only a refusal that another room could solve: status 307 in an
    // ordinary place leads to OnEnterChatRoom, while 0, 107 and 308 fall through.
    if (autoLanding && !IsAuditoriumPlace(this) && status != 0 && status != kStatusNoLanding1 &&
        status != kStatusNoLanding2) {
        app.OnEnterChatRoom();
        return;
    }
    // An owner stands for the whole group, so the group is reported instead of the member. The
    // cast gives both branches a common pointer type.
    app.Elements().PlaceChanged(me->ownsParent() ? static_cast<ZxElement*>(parent) : me);
}

void CPlace::AnnounceToAuditorium()
{
    if (ZxServiceRecord* service = findService(kEventService)) {
        // The service found now replaces whatever id was kept, whereas serviceAdded fills the
        // field only while it is 0.
        m_auditoriumService = service->id;
        sendToService(0, service->id, kAnnounceKind, name(), TmblBuffer());
    }
    if (ZxServiceRecord* service = findService(kTranscriptService))
        m_transcriptService = service->id;
}

void CPlace::navigate(const std::string& url, const std::string& extra)
{
    win::OutputDebugString("CPlace::navigate\n");
    CRarozedApp& app = App();
    app.People().RebuildPeople(0);
    app.ChatView().SetRoomTitle(std::string(), 0);
    // Done before the library is asked to move, while this object still answers for the auditorium
    // being left.
    if (IsAuditoriumPlace(this))
        ResetAuditoriumUi();
    bool autoLanding = app.GetSettings().AutoLanding != 0;
    ZxMember* me = myself();
    if (app.Elements().GetFace()) {
        ZxLocator position = app.Elements().GetDefaultPosition();
        if (position.isPair() && position.firstCoordinate() == kSpreadCoordinate) {
            // Members arriving together land apart: the second of the minute spreads them.
            win::SYSTEMTIME now;
            win::GetLocalTime(&now);
            // At second 7 the offset is 700, so a pair starting at 2000 becomes 2700 and its
            // second coordinate also grows by 700. The largest offset is 5900, which keeps the
            // first coordinate at 7900, well inside 16 bits.
            uint16_t spread = static_cast<uint16_t>(100 * now.wSecond);
            position =
                ZxLocator::ofPair(position.firstCoordinate() + spread, position.secondCoordinate() + spread);
        }
        if (position.isPair()) {
            app.m_lastAskedX = position.firstCoordinate();
            app.m_lastAskedY = position.secondCoordinate();
        }
        // Without automatic landing no position is sent and replica 1 is asked for, whatever
        // m_wantedReplica holds.
        if (autoLanding)
            ZxClnPlc::navigate(url, extra, &position, ZxLocator(m_wantedReplica));
        else
            ZxClnPlc::navigate(url, extra, nullptr, ZxLocator::ofNumber(1));
        return;
    }
    // A first coordinate of 0xFFFF (also what a locator that is no pair answers) means none.
    ZxLocator position;
    // Stays null unless a usable position is found below; null tells the library that no position
    // is chosen.
    const ZxLocator* chosen = nullptr;
    // The owner of a tour or game takes the group along, so the group's own locator is sent when
    // it stands in the room, and the default position otherwise.
    if (IsTourOrGameOwner(me)) {
        if (autoLanding) {
            position = me->isWithin(list0()) ? me->parent()->locator() : app.Elements().GetDefaultPosition();
            if (position.firstCoordinate() != kNoCoordinate)
                chosen = &position;
        }
        navigateGroup(url, extra, chosen, ZxLocator(m_wantedReplica));
        return;
    }
    if (autoLanding) {
        position = app.Elements().GetDefaultPosition();
        if (position.firstCoordinate() != kNoCoordinate)
            chosen = &position;
    }
    ZxClnPlc::navigate(url, extra, chosen, ZxLocator(m_wantedReplica));
}
