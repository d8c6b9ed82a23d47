// The application's commands: one table of handlers, the enable and check rules applied when
// the framework asks (AppCommandRules.h), and the algorithms of the commands that several
// callers share.

#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/ILocalMemberCommands.h"
#include "client/core/commands/IMemberWindowCommands.h"
#include "client/core/commands/IPlacesCommands.h"
#include "client/core/commands/ISeatMapCommands.h"
#include "client/core/commands/IStatusPictureState.h"
#include "client/core/commands/ITourSetupCommands.h"

#include "client/core/commands/AppCommandRules.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/commands/FavouriteCommands.h"
#include "client/core/commands/IAppCommandUi.h"
#include "client/core/commands/IAvAppCommands.h"
#include "client/core/commands/IBroadcastCommands.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/ILocateDialog.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/neighbours/IPlacesUi.h"
#include "client/core/neighbours/IStageInvitations.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/neighbours/ITips.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/IEditionSource.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/StandardIds.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

namespace {

// Indices for EditionString. The help, release notes, community center and games strings stand in
// when the sign-on data gave no page of its own; NetworkDownPage looks its string up directly.
constexpr unsigned kHelpPageEdition = 7;
constexpr unsigned kReleaseNotesEdition = 6;
constexpr unsigned kNetworkDownEdition = 8;
constexpr unsigned kCommunityCenterEdition = 14;
constexpr unsigned kGamesPageEdition = 15;
constexpr uint16_t kTranscriptRequestKind = 2;
// GatherCommandState and StartGame each compare the status with both values, and either one counts
// as ready. A change to the set has to be made in both places.
constexpr uint32_t kStatusReady1 = 1;
constexpr uint32_t kStatusReady2 = 2;
// The one layout in which SetLayoutMode wants the avatars hidden; every other mode number wants
// them shown.
constexpr int kLayoutBrowserOnly = 1;
constexpr int kPlacesManagerQuickPage = 1;
constexpr int kPlacesManagerFavouritesPage = 3;
constexpr const char* kKwoFrameClass = "KWO Frame25";
constexpr const char* kNotInRoomText = "You must be in a room to start a game";

// The group the local member sits in: a group other than the place's two containers.
ZxGroup* OwnGroup(CRarozedApp& app)
{
    ZxMember* me = app.GetMyself();
    CPlace* place = app.GetPlace();
    if (!me || !place)
        return nullptr;
    // No parent, or one of the two containers, means the member sits in no group. Callers get the
    // same null when there is no place or no member, so one that must tell these cases apart
    // checks them itself.
    ZxGroup* parent = me->parent();
    if (!parent || parent == place->list0() || parent == place->list1())
        return nullptr;
    return parent;
}

// Leaves the local member's group; answers whether the command goes on (it left a one-on-one
// pair and no connection is being started).
bool LeaveOwnGroup(CRarozedApp& app, ZxGroup* group)
{
    // Callers pass a group that OwnGroup returned, which is non-null only when there is a local
    // member, so the member needs no check here. The pair test is taken before the move is
    // requested, so the answer describes the group as it was.
    ZxMember* me = app.GetMyself();
    bool pair = group->type() == kPairGroupType;
    if (me->ownsParent())
        app.Elements().RepositionMyself();
    else
        app.Elements().RequestReposition(me);
    // A pair with no connection being started answers true. A game table answers false, and so
    // does a pair while m_connecting is set: the member still leaves, but the caller's command
    // stops there.
    return pair && !app.m_connecting;
}

// Adds the prefix from the string resources only when the text holds no "://", so "news/today"
// gets it and an address with a scheme comes back unchanged. An empty text comes back as the bare
// prefix, so test for emptiness before calling.
std::string WithScheme(std::string address)
{
    if (address.find("://") == std::string::npos)
        address = CRarozedApp::LoadString(kStrHttpPrefix) + address;
    return address;
}

// A missing edition source and an empty edition string look the same to the caller: both give an
// empty text.
std::string EditionString(CRarozedApp& app, unsigned index)
{
    IEditionSource* edition = app.GetSettings().GetEditionSource();
    return edition ? edition->GetEditionString(index) : std::string();
}

// Opens an address the server or the edition gave in the place's browser view, as a page the
// place does not keep its title for.
void OpenInPlaceView(CRarozedApp& app, const std::string& address, uint32_t inRoom = 1)
{
    CPlace* place = app.GetPlace();
    if (!place)
        return;
    // Both fields are set before OpenUrl, so the opening runs with this request's values and not
    // with those an earlier page left on the place.
    place->m_titleKept = 0;
    place->m_inRoom = inRoom;
    place->OpenUrl(address, 0, 1);
}

// This goes through the browser neighbour and needs no place, whereas OpenInPlaceView does nothing
// without one.
void GoToFrame(CRarozedApp& app, const std::string& address)
{
    app.Browser().SetLocation(address, 1);
}

// The sign-on page wins whenever it is set; the edition string is looked up only when that page is
// empty.
void OpenPageOrEdition(CRarozedApp& app, const std::string& page, unsigned edition)
{
    OpenInPlaceView(app, page.empty() ? EditionString(app, edition) : page);
}

// ---- handlers ----

void BackToKwo(CRarozedApp& app, unsigned)
{
    // The null title matches any title, so the class name alone decides. With no such window the
    // command ends here and the chat window is not minimized.
    win::HWND other = win::FindWindow(kKwoFrameClass, nullptr);
    if (!other)
        return;
    // SW_RESTORE would shrink a maximized window to its normal size, so a zoomed one is shown
    // maximized instead. A minimized window does not count as zoomed and is restored.
    win::ShowWindow(other, win::IsZoomed(other) ? win::SW_SHOWMAXIMIZED : win::SW_RESTORE);
    win::BringWindowToTop(other);
    win::ShowWindow(app.ChatView().GetChatWindow(), win::SW_MINIMIZE);
}

void OpenLocation(CRarozedApp& app, unsigned)
{
    // The place is fetched after the dialog has returned, so a place that went or changed while it
    // was open is not used by mistake. No text means there is nothing to open.
    std::optional<std::string> text = app.CommandUi().RunOpenLocation();
    CPlace* place = app.GetPlace();
    if (!text || !place)
        return;
    // The user's own text opens as it stands.
    place->OpenLink(*text);
}

void CloseIm(CRarozedApp& app, unsigned)
{
    app.CommandUi().CloseImPage();
}

void SaveDialogAs(CRarozedApp& app, unsigned)
{
    app.CommandUi().SaveTranscriptAs();
}

void ReconnectToServer(CRarozedApp& app, unsigned)
{
    // Posted, not called: OnChatWindowMessage runs Connect when the message arrives, after this
    // command handler has returned.
    win::PostMessage(app.ChatView().GetChatWindow(), kWmConnectAgain, 0, 0);
}

void EditCommand(CRarozedApp& app, unsigned id)
{
    app.CommandUi().OnEditCommand(id);
}

void EnterChatRoom(CRarozedApp& app, unsigned)
{
    app.OnEnterChatRoom();
}

void BrowserStep(CRarozedApp& app, unsigned id)
{
    if (!app.IsRunning())
        return;
    IAppCommandUi& ui = app.CommandUi();
    switch (id) {
    case kCmdBack:
        ui.GoBack();
        break;
    case kCmdForward:
        ui.GoForward();
        break;
    case kCmdReload:
        ui.Reload();
        break;
    // Takes kCmdStopLoading, the only other id the table sends to this handler.
    default:
        ui.StopLoading();
        break;
    }
}

void Home(CRarozedApp& app, unsigned)
{
    app.GoHome();
}

void AddToFavourites(CRarozedApp& app, unsigned)
{
    std::string address;
    std::string title;
    app.CommandUi().GetPageTexts(address, title);
    app.PlacesCommands().AddFavourite(title, address);
}

void OrganizeFavourites(CRarozedApp& app, unsigned)
{
    app.OpenPlacesManager(kPlacesManagerFavouritesPage);
}

void QuickDirectory(CRarozedApp& app, unsigned)
{
    app.OpenPlacesManager(kPlacesManagerQuickPage);
}

// The directory: the edition's old places manager, else the directory itself.
void Directory(CRarozedApp& app, unsigned)
{
    if (app.CommandUi().UsesOldPlacesManager())
        app.OpenPlacesManager(kPlacesManagerQuickPage);
    else
        app.ShowDirectory(1);
}

void EventManagement(CRarozedApp& app, unsigned)
{
    app.OnEventManagement();
}

void EditIdentity(CRarozedApp& app, unsigned)
{
    // RunModal keeps the main windows disabled while the sheet is up and enables them again
    // afterwards. If a modal state was already set, it leaves that state to whoever set it.
    app.RunModal([&] { app.MemberWindowCommands().RunIdentitySheet(); });
}

void ShowAvatars(CRarozedApp& app, unsigned)
{
    app.ShowAvatars();
}

void ShowLargeAvatars(CRarozedApp& app, unsigned)
{
    CAppSettings& settings = app.GetSettings();
    // The setting flips before the metrics are recalculated and the windows replaced; in the
    // reverse order both steps would run while the old value still held.
    settings.BigFaces = settings.BigFaces ? 0 : 1;
    app.CommandUi().RecalcAvatarMetrics();
    app.CommandUi().ReplaceMemberWindows();
}

void GuideTour(CRarozedApp& app, unsigned)
{
    app.JoinGroup();
}

void SetUpTour(CRarozedApp& app, unsigned)
{
    app.RunModal([&] { app.TourSetup().RunTourSetup(); });
}

void Synchronize(CRarozedApp& app, unsigned)
{
    // The tour and the game command share this handler. Whoever owns the tour or game is turned
    // away, as the page to return to is for those who follow.
    CPlace* place = app.GetPlace();
    if (!place || IsTourOrGameOwner(app.GetMyself()))
        return;
    std::string url;
    place->GetPageUrl(url);
    place->OpenUrl(url, 1, 1);
}

void StartGame(CRarozedApp& app, unsigned)
{
    app.StartGame();
}

void NewInstantMessage(CRarozedApp& app, unsigned)
{
    app.MemberWindowCommands().OpenNewImWindow();
}

void Locate(CRarozedApp& app, unsigned)
{
    app.Locate().ShowLocateDialog();
}

void Preferences(CRarozedApp& app, unsigned)
{
    app.OnPreferences();
}

void ChooseServer(CRarozedApp& app, unsigned)
{
    app.ChooseServer();
}

void IgnoreList(CRarozedApp& app, unsigned)
{
    app.MemberWindowCommands().ShowIgnoreList();
}

void MemberDirectory(CRarozedApp& app, unsigned)
{
    GoToFrame(app, app.m_signOn.profileUrl);
}

void ResetLayout(CRarozedApp& app, unsigned)
{
    app.CommandUi().ResetLayout();
    app.CommandUi().SetLayoutMenuFlag(false);
}

void SaveLayout(CRarozedApp& app, unsigned)
{
    app.CommandUi().SaveLayout();
}

void ShowMyRow(CRarozedApp& app, unsigned)
{
    CAppSettings& settings = app.GetSettings();
    settings.showMyRow = settings.showMyRow ? 0 : 1;
    // The setting has flipped by now wherever the member sits. The side pane is touched only when
    // the member is in a row group; otherwise just the stored value changes.
    ZxGroup* group = OwnGroup(app);
    if (group && group->type() == kRowGroupType)
        app.CommandUi().ShowRowInSidePane(settings.showMyRow != 0);
}

void LayoutMode(CRarozedApp& app, unsigned id)
{
    // The mode numbers do not follow the order of the cases: classic is 0, KWO classic 3 and
    // avatars only 2. The default serves kCmdLayoutBrowserOnly, the one id left in the table, with
    // mode 1.
    switch (id) {
    case kCmdLayoutClassic:
        app.SetLayoutMode(0);
        break;
    case kCmdLayoutKwoClassic:
        app.SetLayoutMode(3);
        break;
    case kCmdLayoutAvatarsOnly:
        app.SetLayoutMode(2);
        break;
    default:
        app.SetLayoutMode(kLayoutBrowserOnly);
        break;
    }
}

void HelpPage(CRarozedApp& app, unsigned id)
{
    if (id == kCmdHowToUse)
        OpenPageOrEdition(app, app.m_signOn.webHelpUrl, kHelpPageEdition);
    else
        OpenPageOrEdition(app, app.m_signOn.releaseNotesUrl, kReleaseNotesEdition);
}

void TipOfTheDay(CRarozedApp& app, unsigned id)
{
    // The table sends three ids here, so whatever is neither of the first two is kCmdTipTopic3 and
    // gets topic 3.
    int topic = id == kCmdTipOfTheDay ? 1 : id == kCmdTipTopic2 ? 2 : 3;
    app.Tips().ShowTip(topic, 1);
}

void About(CRarozedApp& app, unsigned)
{
    app.RunModal([&] { app.CommandUi().RunAbout(); });
}

void Participate(CRarozedApp& app, unsigned)
{
    app.OnParticipate();
}

void DownloadTranscript(CRarozedApp& app, unsigned)
{
    CPlace* place = app.GetPlace();
    if (!place || place->m_transcriptService == 0)
        return;
    // The request text is the place's name, a space and 100, so a place named Lobby sends "Lobby
    // 100". The buffer that goes with it is empty.
    place->sendToService(0, place->m_transcriptService, kTranscriptRequestKind, place->name() + " 100",
                         TmblBuffer());
}

void SeatMap(CRarozedApp& app, unsigned id)
{
    // The open map closes before the check, so a refused kCmdDisplaySeatMap still leaves no map
    // up, and an accepted one starts from a new map. kCmdSeatMap skips the check.
    app.SeatMap().CloseSeatMap();
    CPlace* place = app.GetPlace();
    // The tab button checks again what the menu item's rule has checked.
    if (id == kCmdDisplaySeatMap && !(place && IsAuditoriumPlace(place) && place->signedOn()))
        return;
    app.SeatMap().CreateSeatMap();
}

void FindMeASeat(CRarozedApp& app, unsigned)
{
    CPlace* place = app.GetPlace();
    ZxMember* me = app.GetMyself();
    // The picture goes to state 0 even when no request can follow. The request itself needs both a
    // place and a member, and aims at list1, a container that OwnGroup does not count as a group.
    app.StatusPicture().SetState(0);
    if (place && me)
        me->requestEnter(place->list1()->id(), 1);
}

void NetworkDownPage(CRarozedApp& app, unsigned)
{
    if (!app.IsRunning())
        return;
    // The emptiness test belongs here because OpenInPlaceView passes on whatever text it is given.
    std::string page = EditionString(app, kNetworkDownEdition);
    if (!page.empty())
        OpenInPlaceView(app, page);
}

void PrivateRoom(CRarozedApp& app, unsigned)
{
    CPlace* place = app.GetPlace();
    if (place && IsAuditoriumPlace(place))
        return;
    IAppCommandUi& ui = app.CommandUi();
    if (ui.PrivateRoomDialogExists())
        ui.ShowPrivateRoomDialog();
    else
        ui.CreatePrivateRoomDialog();
    // A guest at a game table leaves it on the way to a private room, while the table's owner
    // stays. GetMyself needs no null check in the condition, since OwnGroup returns a group only
    // when there is a member.
    ZxGroup* group = OwnGroup(app);
    if (group && IsGameTable(group) && !app.GetMyself()->ownsParent())
        app.LocalMember().LeaveGroup();
    if (app.Places().PlacesManagerExists())
        app.PlacesCommands().ClosePlacesManager();
}

void StartAvApp(CRarozedApp& app, unsigned)
{
    // The application starts after RunModal has returned, so a modal state set for the dialog is
    // lifted by then. An unset optional means no start, which is different from an empty address.
    std::optional<std::string> address;
    app.RunModal([&] { address = app.AvApp().RunStartAvApp(); });
    if (address)
        app.AvApp().StartAvApp(*address);
}

// The table entry alone has an effect: FindCommand finds the id, so OnCmdMsg reports it handled
// and does not pass it to the framework.
void Nothing(CRarozedApp&, unsigned) {}

void HelpContents(CRarozedApp& app, unsigned)
{
    app.CommandUi().ShowHelpContents();
}

void Broadcast(CRarozedApp& app, unsigned)
{
    app.RunModal([&] { app.Broadcast().RunBroadcast(); });
}

void LayoutMenu(CRarozedApp& app, unsigned)
{
    IAppCommandUi& ui = app.CommandUi();
    // The flag flips on each use and ResetLayout clears it. GatherCommandState hands its value to
    // the command rules.
    ui.ShowLayoutMenu();
    ui.SetLayoutMenuFlag(!ui.GetLayoutMenuFlag());
}

void StageBackground(CRarozedApp& app, unsigned)
{
    CAppSettings& settings = app.GetSettings();
    settings.stageBackground = settings.stageBackground ? 0 : 1;
}

void FavouritesPopup(CRarozedApp& app, unsigned)
{
    app.PlacesCommands().ShowFavouritesPopup();
}

void SelectedFavourite(CRarozedApp& app, unsigned)
{
    // The favourite opens as the places list's favourites tab opens it: it may have been made
    // from a place another member named. A refused one just beeps.
    CPlace* place = app.GetPlace();
    if (!place)
        return;
    // These describe the coming request, so they are set before OpenListedPlace runs. Unlike
    // OpenInPlaceView, this path also sets m_ownRequest.
    place->m_ownRequest = 1;
    place->m_titleKept = 0;
    place->m_inRoom = 1;
    if (!place->OpenListedPlace(app.m_selectedFavourite))
        win::MessageBeep(0);
}

void UnInviteGuests(CRarozedApp& app, unsigned)
{
    app.UnInviteGuests();
}

void CommunityCenter(CRarozedApp& app, unsigned id)
{
    bool games = id == kCmdGamesPage;
    std::string page = games ? app.m_signOn.gamesPageUrl : app.m_signOn.communityCenterUrl;
    if (page.empty())
        page = EditionString(app, games ? kGamesPageEdition : kCommunityCenterEdition);
    // The fall-back has to be chosen before this step: WithScheme turns an empty page into the
    // bare prefix, which would no longer test as empty.
    page = WithScheme(page);
    if (app.IsRunning())
        GoToFrame(app, page);
}

// Exit ends the program as the chat window's close box does.
void AppExit(CRarozedApp& app, unsigned)
{
    // SendMessage returns only once the window has handled WM_CLOSE, so the close has been dealt
    // with when the command ends.
    win::SendMessage(app.ChatView().GetChatWindow(), win::WM_CLOSE, 0, 0);
}

void Quit(CRarozedApp& app, unsigned)
{
    app.Quit();
}

void ServerPage(CRarozedApp& app, unsigned)
{
    // No fall-back: an empty page opens nothing.
    OpenInPlaceView(app, app.m_signOn.page32898Url, 0);
}

void InviteeSelection(CRarozedApp& app, unsigned)
{
    app.Invitations().ShowInviteeSelection();
}

void OpenFavourite(CRarozedApp& app, unsigned id)
{
    // The distance from the first id is the favourite's index: kCmdOpenFirstFavourite gives 0 and
    // the next id gives 1. FindCommand picks this handler only for ids that IsFavouriteCommand
    // accepts.
    app.OnOpenFavourite(static_cast<int>(id - kCmdOpenFirstFavourite));
}

// The handler receives the id again, which lets several rows share one function and branch on it.
struct AppCommand
{
    unsigned id;
    void (*handler)(CRarozedApp&, unsigned id);
};

// The search takes the first row with a matching id, so a second row for the same id would never
// run. A new command needs a row here for its action; its enabling and check mark come from
// EvaluateCommandRule.
constexpr AppCommand kCommands[] = {
    {kCmdBackToKwo, BackToKwo},
    {kCmdOpenLocation, OpenLocation},
    {kCmdCloseInstantMessage, CloseIm},
    {kCmdSaveDialogAs, SaveDialogAs},
    {kCmdReconnectToServer, ReconnectToServer},
    {win::ID_APP_EXIT, AppExit},
    {win::ID_EDIT_UNDO, EditCommand},
    {win::ID_EDIT_CUT, EditCommand},
    {win::ID_EDIT_COPY, EditCommand},
    {win::ID_EDIT_PASTE, EditCommand},
    {win::ID_EDIT_CLEAR_ALL, EditCommand},
    {kCmdEnterChatRoom, EnterChatRoom},
    {kCmdBack, BrowserStep},
    {kCmdForward, BrowserStep},
    {kCmdHome, Home},
    {kCmdReload, BrowserStep},
    {kCmdStopLoading, BrowserStep},
    {kCmdAddToFavorites, AddToFavourites},
    {kCmdOrganizeFavorites, OrganizeFavourites},
    {kCmdDirectory, Directory},
    {kCmdEditIdentity, EditIdentity},
    {kCmdShowAvatars, ShowAvatars},
    {kCmdShowLargeAvatars, ShowLargeAvatars},
    {kCmdGuideTour, GuideTour},
    {kCmdSetUpTour, SetUpTour},
    {kCmdSynchronizeWithTour, Synchronize},
    {kCmdStartGame, StartGame},
    {kCmdSynchronizeWithGame, Synchronize},
    {kCmdSendInstantMessage, NewInstantMessage},
    {kCmdLocate, Locate},
    {kCmdPreferences, Preferences},
    {kCmdCommunityServers, ChooseServer},
    {kCmdQuickDirectory, QuickDirectory},
    {kCmdIgnoreList, IgnoreList},
    {kCmdMemberDirectory, MemberDirectory},
    {kCmdResetLayout, ResetLayout},
    {kCmdSaveLayout, SaveLayout},
    {kCmdShowMyRow, ShowMyRow},
    {kCmdLayoutClassic, LayoutMode},
    {kCmdLayoutKwoClassic, LayoutMode},
    {kCmdLayoutAvatarsOnly, LayoutMode},
    {kCmdLayoutBrowserOnly, LayoutMode},
    {kCmdHowToUse, HelpPage},
    {kCmdReleaseNotes, HelpPage},
    {kCmdTipOfTheDay, TipOfTheDay},
    {kCmdAbout, About},
    {kCmdParticipate, Participate},
    {kCmdDownloadTranscript, DownloadTranscript},
    {kCmdSeatMap, SeatMap},
    {kCmdFindMeASeat, FindMeASeat},
    {kCmdNetworkDownPage, NetworkDownPage},
    {kCmdPrivateRoom, PrivateRoom},
    {kCmdDisplaySeatMap, SeatMap},
    {kCmdPlayGame, StartGame},
    {kCmdStartAvApp, StartAvApp},
    {kCmdViewDirectory, Nothing},
    {kCmdHelpContents, HelpContents},
    {kCmdBroadcast, Broadcast},
    {kCmdLayoutMenu, LayoutMenu},
    {kCmdSlideShow, StageBackground},
    {kCmdFavoritePlaces, FavouritesPopup},
    {kCmdSelectedFavourite, SelectedFavourite},
    {kCmdUnInviteGuests, UnInviteGuests},
    {kCmdEventManagement, EventManagement},
    {kCmdTipTopic2, TipOfTheDay},
    {kCmdTipTopic3, TipOfTheDay},
    {kCmdCommunityCenter, CommunityCenter},
    {kCmdGamesPage, CommunityCenter},
    {kCmdQuit, Quit},
    {kCmdServerPage, ServerPage},
    {kCmdEventInviteeSelection, InviteeSelection},
};

// The favourites menu's items share one handler.
constexpr AppCommand kOpenFavouriteCommand{kCmdOpenFirstFavourite, OpenFavourite};

// Rows of the table win over the favourites range. The pointer refers to constant data and stays
// valid; null tells OnCmdMsg to leave the id to the framework.
const AppCommand* FindCommand(unsigned id)
{
    for (const AppCommand& command : kCommands)
        if (command.id == id)
            return &command;
    return IsFavouriteCommand(id) ? &kOpenFavouriteCommand : nullptr;
}

} // namespace

// Collects what the rules need into one snapshot, so that a rule is judged on values read
// together. Without a place or a member, the fields that depend on them keep the values
// AppCommandState starts with.
AppCommandState CRarozedApp::GatherCommandState(unsigned id)
{
    AppCommandState s;
    IAppCommandUi& ui = CommandUi();
    s.running = IsRunning();
    s.placeExists = m_place != nullptr;
    s.connecting = m_connecting != 0;
    s.adopted = m_adopted != 0;
    s.layoutMode = m_layoutMode;
    const uint32_t status = StatusState().GetState();
    s.ready = status == kStatusReady1 || status == kStatusReady2;
    if (m_place) {
        s.signedOn = m_place->signedOn();
        s.entered = m_place->entered();
        s.auditorium = IsAuditoriumPlace(m_place);
        s.avatarsShown = m_place->GetFlags() != 0;
        s.transcriptService = m_place->m_transcriptService != 0;
        if (ZxMember* me = GetMyself()) {
            s.inRoom = me->isWithin(m_place->list0());
            s.parentIsList1 = me->parent() == m_place->list1();
            // OwnGroup rejects both containers, so parentIsGroup and parentIsList1 are never true
            // together.
            ZxGroup* group = OwnGroup(*this);
            s.parentIsGroup = group != nullptr;
            s.parentIsGameTable = group && IsGameTable(group);
            s.inAuditoriumRow = group && group->type() == kRowGroupType;
            s.tourOrGameGuest = IsTourOrGameGuest(me);
        }
        // The stage and speaking rights are asked for only in an auditorium; elsewhere both fields
        // keep their starting values.
        if (s.auditorium) {
            s.onStage = LocalMember().IsOnStage();
            s.maySpeak = LocalMember().MaySpeakToAuditorium();
        }
    }
    s.selectedPageType = ChatView().GetSelectedTabPageType();
    s.selectedHasTranscript = ui.SelectedPageHasTranscript();
    // The only field that depends on the id asked about; the others would be the same for any
    // command.
    s.editAccepted = ui.CanEditCommand(id);
    s.canGoBack = ui.CanGoBack();
    s.canGoForward = ui.CanGoForward();
    s.loading = ui.IsLoading();
    s.framePage = ui.HasPage();
    s.oldPlacesManager = ui.UsesOldPlacesManager();
    s.directoryUrlSet = !m_signOn.directoryUrl.empty();
    s.eventManagementUrlSet = !m_eventManagementUrl.empty();
    s.bigFaces = m_settings.BigFaces != 0;
    s.showMyRow = m_settings.showMyRow != 0;
    s.stageBackground = m_settings.stageBackground != 0;
    s.layoutMenuFlag = ui.GetLayoutMenuFlag();
    s.eventQuestionEntries = Auditorium().EventQuestionHasEntries();
    return s;
}

// Two notifications are handled here: a request to update a command's look goes to the rules, and
// a command goes to the table. Whatever has no rule or no table row falls through to CWinApp.
win::BOOL CRarozedApp::OnCmdMsg(win::UINT nID, int nCode, void* pExtra, win::AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == win::CN_UPDATE_COMMAND_UI && pExtra && !pHandlerInfo) {
        AppCommandState state = GatherCommandState(nID);
        if (std::optional<AppCommandRule> rule = EvaluateCommandRule(nID, state)) {
            auto* ui = static_cast<win::CCmdUI*>(pExtra);
            ui->Enable(rule->enabled);
            // An absent check value leaves the item's mark alone, while false actively clears it.
            if (rule->checked)
                ui->SetCheck(*rule->checked ? 1 : 0);
            // The rules of these commands also set the chat page's input and the Enter tab.
            if (nID == kCmdEnterChatRoom || nID == kCmdHowToUse || nID == kCmdServerPage)
                CommandUi().EnableChatInput(ChatInputAllowed(state));
            if (nID == kCmdEnterChatRoom)
                CommandUi().SetEnterTabState(state.inRoom);
            return TRUE;
        }
    }
    if (nCode == win::CN_COMMAND) {
        if (const AppCommand* command = FindCommand(nID)) {
            // With handler info given, the framework only asks who would handle the command. It
            // gets the target and TRUE, and nothing runs.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            // No command runs before start-up has finished or once shutdown has begun, but for
            // Exit, which is there whenever the window is.
            if (IsRunning() || nID == win::ID_APP_EXIT)
                command->handler(*this, nID);
            // TRUE also covers a command held back because the program is not running, so CWinApp
            // is not offered it either.
            return TRUE;
        }
    }
    return win::CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- algorithms shared with other callers ----

void CRarozedApp::OnEnterChatRoom()
{
    // A promotion on show keeps the user where it is.
    if (ChatView().GetSplitPos() != 0)
        return;
    ZxMember* me = GetMyself();
    if (!m_place || !me)
        return;
    // An owner moves the whole tour or game group, anyone else only themselves. The direction
    // depends on where the member is: from within list0 the move goes back to the list, from
    // outside it goes to the default position.
    bool leads = IsTourOrGameOwner(me);
    if (me->isWithin(m_place->list0())) {
        if (leads)
            LocalMember().MoveGroupToList(me->parent());
        else
            LocalMember().RequestMoveToList();
        return;
    }
    ZxLocator position = Elements().GetDefaultPosition();
    if (leads)
        LocalMember().MoveGroupTo(me->parent(), position);
    else
        Elements().RequestMove(me, position);
}

void CRarozedApp::OnParticipate()
{
    Auditorium().OpenParticipateDialog();
}

void CRarozedApp::StartGame()
{
    ZxMember* me = GetMyself();
    ZxGroup* group = OwnGroup(*this);
    const uint32_t status = StatusState().GetState();
    bool ready = status == kStatusReady1 || status == kStatusReady2;
    // Repeats the full test at the time of the command. Sitting in no group, at a game table or in
    // a pair is accepted; a row group, for instance, is refused with the box. The null tests come
    // first because the later terms use both pointers.
    bool allowed = m_place && me && ready && m_place->entered() && me->parent() != m_place->list1() &&
                   (!group || IsGameTable(group) || group->type() == kPairGroupType);
    if (!allowed) {
        win::AfxMessageBox(kNotInRoomText, win::MB_OK);
        return;
    }
    // In a game table the command ends the game; from a pair it goes on to a new one.
    if (group && !LeaveOwnGroup(*this, group))
        return;
    // Reached from no group at all, or from a pair just left while no connection was being
    // started.
    LocalMember().StartGame();
}

void CRarozedApp::JoinGroup()
{
    ZxMember* me = GetMyself();
    if (!me)
        return;
    ZxGroup* group = OwnGroup(*this);
    // From a row the member is only repositioned and no tour starts. Of the other cases, no group
    // goes straight to the tour, a pair is left first and then goes on, and any other group is
    // just left.
    if (group && group->type() == kRowGroupType) {
        Elements().RequestReposition(me);
        return;
    }
    if (group && !LeaveOwnGroup(*this, group))
        return;
    // An empty path: the tour's picture is the one its setup chose.
    LocalMember().GuideTour(std::string());
}

void CRarozedApp::LeavePair()
{
    ZxGroup* group = OwnGroup(*this);
    // LeaveOwnGroup's answer is dropped because no command follows the leaving.
    if (group && group->type() == kPairGroupType)
        LeaveOwnGroup(*this, group);
}

// This is a toggle: called while the avatars are shown, it hides them. The status picture follows,
// with state 1 for shown and 4 for hidden. An adopted program, or one without a place, changes
// nothing.
void CRarozedApp::ShowAvatars()
{
    if (m_adopted || !m_place)
        return;
    uint32_t shown = m_place->GetFlags() ? 0 : 1;
    m_place->SetFlags(shown);
    StatusPicture().SetState(shown ? 1 : 4);
}

// ShowAvatars toggles, so it is called only when the present state is wrong for the mode. Mode 1
// with avatars shown hides them, mode 0 with avatars hidden shows them, and mode 2 with avatars
// shown leaves them. The layout is recalculated last, once mode and flags are settled.
void CRarozedApp::SetLayoutMode(int mode)
{
    m_layoutMode = mode;
    if (m_place) {
        bool shown = m_place->GetFlags() != 0;
        if (mode == kLayoutBrowserOnly ? shown : !shown)
            ShowAvatars();
    }
    CommandUi().RecalcLayout();
}

void CRarozedApp::GoHome()
{
    // The home page from sign-on takes precedence over the one in the user's settings.
    std::string address = m_signOn.browserHomePage.empty() ? m_settings.HomeURL : m_signOn.browserHomePage;
    address = WithScheme(address);
    if (!IsRunning())
        return;
    // The first call made while the program runs only arms the command; the second and later ones
    // go to the page. Calls made before that return above and do not arm it.
    if (m_homeArmed == 0) {
        m_homeArmed = 1;
        return;
    }
    GoToFrame(*this, address);
}

void CRarozedApp::OpenPlacesManager(int page)
{
    // An existing manager just turns to the page, whatever the state of the place. A new one is
    // created only in a place that is signed on; otherwise the call does nothing.
    if (Places().PlacesManagerExists())
        PlacesCommands().ShowPlacesManagerPage(page);
    else if (m_place && m_place->signedOn())
        PlacesCommands().CreatePlacesManager(page);
}
