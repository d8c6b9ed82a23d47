#pragma once
// The chat client's one application object: it owns the place session and the server
// connection, keeps the texts that describe the current server and sign-on, embeds the
// settings store, and offers the services the rest of the client shares: accessors, the window
// list, the modal state and the message boxes. It is the settings store's IAppState and the
// windows' IMessageBoxes, IModalState and IPlaceService.
//
// Message boxes are built from a prefix string, ": " when the prefix is longer than two
// characters, and one or two format strings, filled by the type-checked wsprintf family; text
// that came from outside is only ever an argument. Nothing modal runs inside a callback of the
// communication library: boxes and dialogs raised there are posted to the chat window and shown
// after the callback returns, in the order they were raised.

#include "client/core/commands/PlaceCommand.h"
#include "client/core/commands/StringTokenizer.h"
#include "client/core/neighbours/CoreNeighbours.h"
#include "client/core/place/CConnection.h"
#include "client/core/programs/BuddyListSender.h"
#include "client/core/programs/IBuddyListNotice.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/core/services/IModalState.h"
#include "client/core/services/IPlaceService.h"
#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/IAppState.h"
#include "client/core/signon/SignOnTexts.h"
#include "picture/CDib.h"
#include "platform/base/Format.h"
#include "platform/base/SuitePrograms.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CWinApp.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class CPlace;
class IAutomationOwner;
struct PlaceCommand;
class IAppCommandUi;
class IAvAppCommands;
class IBroadcastCommands;
class IBrowserControl;
class ILocalMemberCommands;
class IMemberWindowCommands;
class IPlacesCommands;
class ISeatMapCommands;
class IStatusPictureState;
class ITourSetupCommands;
class TmblList;
class ZxAttribute;
class ZxBroadcastData;
class ZxElement;
class ZxElementData;
class ZxMember;
struct AppCommandState;
enum class StartupObject;

namespace win {
class CDialog;
class CWnd;
struct HttpTransferResult;
}

// Where a switch to another server came from; only the user's own choice of server lets the
// stored password go to the new host.
enum class SignOnOrigin
{
    UserChoice,        // start-up, Community Servers (kCmdCommunityServers)
    PlaceLink,         // a place link of a page or of another program
    AutomationRequest, // an automation client's ConnectCommunity
};

class CRarozedApp : public win::CWinApp,
                    public IAppState,
                    public IBuddyListNotice,
                    public IMessageBoxes,
                    public IModalState,
                    public IPlaceService
{
public:
    CRarozedApp();
    ~CRarozedApp() override;

    // The application object of the process (null when none is of this class).
    static CRarozedApp* Current();

    // The links with no meaning for null must be set (checked in builds with assertions).
    void SetNeighbours(const CoreNeighbours& neighbours);
    const CoreNeighbours& Neighbours() const { return m_neighbours; }
    IPlaceElements& Elements() const { return *m_neighbours.elements; }
    IChatWindowView& ChatView() const { return *m_neighbours.chatView; }
    IChatLines& ChatLines() const { return *m_neighbours.lines; }
    IStatusPictureUi& StatusPicture() const { return *m_neighbours.statusPicture; }
    IPeopleUi& People() const { return *m_neighbours.people; }
    IPlacesUi& Places() const { return *m_neighbours.places; }
    ICommunityDialogs& Dialogs() const { return *m_neighbours.dialogs; }
    ITips& Tips() const { return *m_neighbours.tips; }
    IPendingList& Pending() const { return *m_neighbours.pending; }
    IMemberWindowsUi& MemberWindows() const { return *m_neighbours.memberWindows; }
    IAuditoriumUi& Auditorium() const { return *m_neighbours.auditorium; }
    IStageInvitations& Invitations() const { return *m_neighbours.invitations; }
    ILocateDialog& Locate() const { return *m_neighbours.locate; }
    IBrowserUi& Browser() const { return *m_neighbours.browser; }
    IMediaUi& Media() const { return *m_neighbours.media; }
    IAutomationOwner& Automation() const { return *m_neighbours.automation; }

    win::BOOL SaveAllModified() override { return TRUE; }

    // ---- accessors ----
    CPlace* GetPlace() const { return m_place; }
    // The application owns the place from here on.
    void SetPlace(CPlace* place);
    ZxMember* GetMyself() const;
    // The element that holds the local member; null without one or when it has no parent.
    ZxElement* GetMyPlace() const;
    CConnection& GetConnection() { return m_connection; }
    CAppSettings& GetSettings() { return m_settings; }
    StringTokenizer& GetWordList() { return m_wordList; }

    // ---- window list ----
    // Duplicates are not checked.
    void AddWindow(win::CWnd* window);
    // Removes every occurrence, scanning from the last entry to the first.
    void RemoveWindow(win::CWnd* window);
    // Repaints every window of the list and every game window that still exists.
    void RedrawAllWindows();

    // ---- game windows (the hosted game control's board windows) ----
    void AddGameWindow(win::HWND window);
    // Drops every record of the window.
    void RemoveGameWindow(win::HWND window);
    const std::vector<win::HWND>& GameWindows() const { return m_gameWindows; }

    // ---- IModalState ----
    // Enables (0) or disables (1) the main windows and the transfer dialogs; the same flag twice
    // changes nothing.
    void SetModalState(int modal) override;
    bool IsModal() const override { return m_modal != 0; }
    // ---- IMessageBoxes ----
    void ShowFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args) override;
    void PostFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args) override;
    // A task-modal OK box with the application's title, no icon when plain, else the
    // information icon; the modal state is set around it unless it was set already.
    void ShowMessageText(int plain, const std::string& text) override;
    // The same box, shown when the chat window reaches message 0x501.
    void PostMessageText(int plain, const std::string& text) override;
    // ---- IPlaceService ----
    void Whisper(uint32_t memberId, const std::string& text, const TmblBuffer& data) override;
    // A box's text: the prefix, ": " when the prefix is longer than two characters, the message.
    static std::string JoinBoxText(const std::string& prefix, const std::string& message);
    // Runs step (a modal dialog or question and what follows it) when the chat window reaches
    // it, after every box and step posted before.
    void PostUiStep(std::function<void()> step);
    // The chat window's handler of the core's private messages; false for other messages.
    bool OnChatWindowMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    // A string of the resource library's string table.
    static std::string LoadString(unsigned id);

    // ---- session ----
    // Starts the communication library's client side; true when it started.
    bool StartProtocol();
    // Tells the place that the session is ending (its disconnecting event with the code and 0).
    void FinishDisconnect(uint32_t reason);
    // Drops the connection and finishes the disconnect with reason 229.
    void DisconnectWithNotice();
    // Connects to the server host again (port 21 with UseFTPTunnel, else 1533); the handler of
    // message 0x506.
    uint32_t Connect();
    // What the retry rule did: a reconnect was posted; none could be (no chat window, the counter
    // at -1, the post failed); or the member declined the question (Cancel, or the box went
    // because the program is ending), after which the member is told nothing more.
    enum class ReconnectStart
    {
        Started,
        NotStarted,
        Declined,
    };
    // The retry rule after a lost connection: three reconnects without a question, then the
    // Retry/Cancel question before each further three.
    ReconnectStart TryReconnect();
    // Opens the server's sign-on page, or signs on at once when the server gave none.
    void ShowSignOnPage();
    // Builds and sends the sign-on request for the stored sign-on values (SignOnRequest.h).
    void SendConnect();
    // Empties what the server gave at sign-on when the session moves to another server.
    void ResetSessionTexts();
    // Applies one named value of the server's hello (keys 1000-1024; others are ignored).
    void TakeNamedValue(const ZxAttribute& value);
    // ---- local pages and the favourites menu ----
    // Sets the paths of the welcome, blank and error pages and writes all three when any is
    // missing.
    void WriteLocalPages();
    // Starts the download of the community's favourites file on a worker; false (table cleared,
    // menu untouched) when there is none to take. The file comes back to the chat window.
    bool LoadFavourites();
    // The chat window's kWmFavouritesDownloaded: the file of the current sign-on fills the
    // favourites menu (the default menu when it gives nothing); any other is dropped.
    void OnFavouritesDownloaded(uint32_t ticket);
    // Fills the table and the menu from a downloaded favourites file; false when it gives none.
    bool FillFavourites(const win::HttpTransferResult& download);
    // The two default entries and their menu items.
    void ResetFavouritesMenu();
    int CountBulletEntries() const;
    int CountLinkEntries() const;
    void ClearFavourites();
    // kCmdOpenFirstFavourite..kCmdOpenLastFavourite: opens the address of entry 0..10.
    void OnOpenFavourite(int index);
    // Hides the chat window, closes the directory window and posts the quit message.
    void Quit();
    // The switch paths tell the next sign-on where the switch came from.
    void SetSignOnOrigin(SignOnOrigin origin) { m_signOnOrigin = origin; }
    SignOnOrigin GetSignOnOrigin() const { return m_signOnOrigin; }

    // ---- server choice, server commands and place addresses ----
    // Switches the session to the host (a loopback name stands for the edition's default server);
    // true when a new connection was started. Nothing changes for an empty host, nor for the
    // current host while the client is inside a place, nor when the member stays at the leaving
    // notice. The origin goes to the sign-on that follows: only the user's own choice lets the
    // stored password go to the new host.
    bool ConnectToServer(const std::string& host, SignOnOrigin origin);
    // kCmdCommunityServers: the Community Servers dialog, then a switch to the chosen server.
    void ChooseServer();
    // A second start hands its command line to the running chat window (class "ZXFrame", found
    // also in another program; WM_COPYDATA code 0x14E1, no sender window); true when a chat
    // window was there. When that window does not answer that it took the command line, the
    // start says so on stderr and ends with a failure status.
    bool HandOverCommandLine(const std::string& commandLine);
    // Carries out a place address; bringToFront is 1 for a second start's command line. Before
    // start-up has finished the address only presets the session.
    void RunUrlCommand(const PlaceCommand& command, int bringToFront);
    // The chat window received a second start's command line (WM_COPYDATA 0x14E1).
    void OnHandedOverCommandLine(const std::string& commandLine);

    // ---- preferences ----
    // kCmdPreferences: the preference sheet, run modally while the main windows are disabled.
    void OnPreferences();

    // ---- setters of the server's texts and of the login link ----
    void SetServerHost(const std::string& host) { m_serverHost = host; }
    void SetServerTitle(const std::string& title) { m_signOn.serverTitle = title; }
    void SetBrowserHomePage(const std::string& page) { m_signOn.browserHomePage = page; }
    // The values the server named at sign-on (keys 1000 to 1024).
    const SignOnTexts& GetSignOnTexts() const { return m_signOn; }
    void SetMemberName(const std::string& name) { m_memberName = name; }
    void SetStoredNickname(const std::string& nickname);
    // A password set after a switch was given for the new host (by its sign-on page): it is
    // used for that host.
    void SetStoredPassword(const std::string& password);
    void SetGuestFlag(bool guest) { m_guest = guest; }
    void SetChatFilterFlag(bool on) { m_chatFilter = on; }
    void SetStartPlace(const std::string& place) { m_startPlace = place; }

    // ---- IAppState ----
    bool IsRunning() override { return m_running != 0; }
    bool ShowsNames() override { return m_signOn.namesDisplay != 0; }
    std::string GetLocalMemberName() override;
    std::string GetLocalElementName() override;
    std::string GetServerHost() override { return m_serverHost; }

    // ---- hand-over to the buddy-list program and the directory ----
    // The other programs are reached over the user-private channel only (ProgramWindowRoute.h)
    // and started from beside the running executable (SuitePrograms.h).
    // Hands the sign-on to a running buddy-list program (code 1); empty values are taken from
    // the session only for the current server (another host goes alone: no stored user, no
    // password), and nothing goes when one stays empty.
    void SendBuddyListConnect(const std::string& host, const std::string& user,
                              const std::string& password) override;
    // Adds the member to a running buddy list (code 2); without one, offers to start it.
    void AddToBuddyList(const std::string& nickname);
    // Starts the buddy-list program with "host:user@buddy" and hands it the sign-on (code 1)
    // once its window is up: the password never goes on a command line.
    void LaunchBuddyList();
    // Sends the record to the top window of the class, when there is one.
    void SendToDirectory(const char* className, uint32_t code, const std::string& text);
    // With the external directory: the directory program's window, if any; otherwise null.
    win::HWND FindDirectoryWindow();
    // Brings up the directory program in mode 0 (directory) or 1 (event management).
    void OpenDirectory(int mode);
    // Brings up the directory (its pending page first), in the client or in the directory
    // program; reload clears the directory-at-start flag. Nothing without a place.
    void ShowDirectory(int reload);
    // Opens or reuses the in-client directory window; when it cannot be made the client ends.
    void OpenDirectoryFrame(int mode, int show);
    // Tells the directory program that the client ends, then closes the chat window.
    void CloseClient();
    void HideDirectory();
    // kCmdEventManagement: the event-management page. Nothing without a place.
    void OnEventManagement();
    SuitePrograms& Programs() { return m_programs; }
    // The last buddy-list hand-over worker (null before the first).
    win::HANDLE BuddyListWorker() const { return m_buddyListSender.LastWorker(); }
    // The directory runs as the separate directory program instead of an in-client window.
    int m_externalDirectory = 0;
    // The page the directory window shows.
    std::string m_currentDirectoryPage;

    // Display names: the identity name (or "Guest") when names are shown, else the name.
    std::string GetMemberName(const ZxElement* member);

    // ---- application services, commands and connection recovery ----
    IAppCommandUi& CommandUi() const { return *m_neighbours.commands; }
    ILocalMemberCommands& LocalMember() const { return *m_neighbours.localMember; }
    IPlacesCommands& PlacesCommands() const { return *m_neighbours.placesCommands; }
    IMemberWindowCommands& MemberWindowCommands() const { return *m_neighbours.memberWindowCommands; }
    ISeatMapCommands& SeatMap() const { return *m_neighbours.seatMap; }
    IBrowserControl& BrowserControl() const { return *m_neighbours.browserControl; }
    IAvAppCommands& AvApp() const { return *m_neighbours.avApp; }
    ITourSetupCommands& TourSetup() const { return *m_neighbours.tourSetup; }
    IBroadcastCommands& Broadcast() const { return *m_neighbours.broadcast; }
    IStatusPictureState& StatusState() const { return *m_neighbours.statusState; }
    // Runs a modal dialog or question with the modal state set around it, unless it was set
    // already.
    void RunModal(const std::function<void()>& body);
    // Runs the command's handler, or answers its enable and check rule (CN_UPDATE_COMMAND_UI);
    // commands without an entry here go to the message map.
    win::BOOL OnCmdMsg(win::UINT nID, int nCode, void* pExtra,
                       win::AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // What the rules read, gathered now; id is the command asked about (the edit commands ask
    // the input page).
    AppCommandState GatherCommandState(unsigned id);
    // Opens an address with the system: http and https only, place links to their parsers.
    void OpenUrlExternal(const std::string& address);
    // The process's current folder; false (and empty) when it cannot be read.
    static bool GetStartDirectory(std::string& out);
    void OpenProfilePage(const std::string& nickname);
    void ShowConnectingStatus();
    // A red "--DEBUG->" line in the active chat page while IsDebug is 1.
    void AddDebugLine(const std::string& text);
    // The "[ name entered/left the room @ hh:mm:ss ]" line while ShowEnterLeave is set.
    void LogRoomPresence(bool left, ZxElement* element);
    void UnInviteGuests();
    // The answer to the pending IM-name lookup; false when the nickname was not the pending one.
    bool OnLocateResult(const std::string& nickname, const TmblList& list);
    void ExecuteSlideShow(const std::string& commands);
    void SendMessageUrl(const std::string& text);
    // Command handlers that other parts of the client also run.
    void OnEnterChatRoom();
    void OnParticipate();
    void StartGame();
    // Guide a Tour: leaves another group first, else starts a tour.
    void JoinGroup();
    // Leaves the one-on-one the local member is in; nothing outside one.
    void LeavePair();
    void ShowAvatars();
    void SetLayoutMode(int mode);
    void GoHome();
    void OpenPlacesManager(int page);
    // Connection recovery and shared services.
    void Disconnect();
    void ActivateMainWindow();
    std::string GetElementName(const ZxElement* element);
    std::string GetUserInfoName(const ZxElementData& description);
    std::string GetUserInfoName2(const ZxElementData& description);
    void UploadIgnoreList(const std::string& list);
    std::string GetGamesPage() const { return m_signOn.gamesPageUrl; }
    static std::string GetBroadcastPictureUrl(const ZxBroadcastData& record);
    void SetAdoptedMode(bool adopted);
    // Message 0x500, the own-avatar zoom, and what runs when it ends.
    void ShowAvatarZoom(uint32_t wParam, uint32_t lParam);
    void ShowOwnWindows(int flag);
    void ApplyEmoticonSettings();
    win::BOOL OnIdle(win::LONG count) override;
    // The browser view start-up builds: the built-in control, an external browser, or the view
    // that says no browser is available.
    enum class BrowserClass
    {
        Browser,
        IEBrowser,
        NetscapeWWW,
    };
    BrowserClass ChooseBrowserClass();
    // The view class start-up chose drives an external browser.
    bool UsesExternalBrowser() const { return m_browserClass == BrowserClass::NetscapeWWW; }
    // Both in-window browser views count as the embedded browser; only the external one does not.
    bool IsEmbeddedBrowser() const { return !UsesExternalBrowser(); }
    void CloseExternalBrowser();
    // The two fonts of the room view (Arial 8, normal and bold).
    void CreateFonts();
    win::CFont& GetFont(int bold) { return bold ? m_boldFont : m_normalFont; }
    // The background picture behind bars, pages and panes (bitmap 454); null until start-up loads it.
    CDib* GetBackgroundPicture() const { return m_pictures[0].get(); }

    // ---- start-up and shutdown ----
    // Start-up: the settings, the resource library bound and checked, a second start handed to
    // the running client, the command line, the protocol, the windows and session objects, then
    // the connection. False when the client must not run; ExitInstance then frees what was made.
    win::BOOL InitInstance() override;
    // Shutdown: ends the hosted game and the automation service, saves the settings only when
    // the main window existed, ends the windows and objects, releases the resource library.
    int ExitInstance() override;
    // The local member from the settings and the identity (its avatar picture, the version
    // text), then the place around it.
    bool CreateMyselfAndPlace();
    // The resource library start-up bound for resources (null before and after).
    win::HMODULE GetResourceLibrary() const { return m_resourceLibrary; }
    // The edition's default community server, which the loopback hosts stand for.
    std::string DefaultCommunityServer() const;
    // Tells a running directory program that the client ends (codes 0x602, then 0x600).
    void TellDirectoryClientEnds();
    BrowserClass m_browserClass = BrowserClass::Browser;
    // The process's current folder at start-up, and whether it could be read.
    std::string m_startDirectory;
    bool m_startDirectoryKnown = false;
    // Bitmaps 454 and 210 of the resource library.
    std::array<std::unique_ptr<CDib>, 2> m_pictures;

    int32_t m_layoutMode = 0;
    int32_t m_adopted = 0;
    std::string m_selectedFavourite;
    int32_t m_homeArmed = 1;
    int32_t m_connectWhenShown = 0;
    // A nickname whose location was asked for so that an IM window opens on the reply.
    std::string m_pendingImName;
    win::CFont m_normalFont;
    win::CFont m_boldFont;

    // ---- fields the session reads and writes ----
    SignOnTexts m_signOn;
    std::string m_serverHost;
    std::string m_homeServer;
    std::string m_loginUser;
    std::string m_loginPassword;
    std::string m_homeUrl;
    std::string m_startPlace;
    std::string m_eventManagementUrl;
    std::string m_welcomePage;
    std::string m_blankPage;
    std::string m_errorPage;
    // Where offered files are proposed to be saved (empty: the program folder).
    std::string m_downloadFolder;
    // The one running call dialog and transfer dialog (null: none); the chat window's 0x614 and
    // 0x61a clear them when the dialogs are gone.
    win::CDialog* m_callDialog = nullptr;
    win::CDialog* m_transferDialog = nullptr;
    std::string m_memberName;
    std::string m_storedNickname;
    std::string m_storedPassword;
    std::string m_nicknameLastTried;
    std::string m_machineToken;
    bool m_guest = false;
    bool m_secondGuest = false;
    bool m_chatFilter = false;
    int32_t m_programVersion = 180;
    int m_running = 0;
    // A second start whose command line the running chat window did not take: it exits non-zero.
    bool m_startFailed = false;
    int m_connecting = 0;
    int m_directoryAtStart = 0;
    int32_t m_retryCount = -1;
    // The server answered the proof of service 289 as the wire expects. Not an authentication:
    // the proof is keyed by a value the server itself sends (CPlaceProof.cpp).
    int m_serverAuthenticated = 0;
    int m_placeReady = 0;
    int m_detailsComplete = 0;
    int m_inAuditorium = 0;
    int m_timedBroadcastShown = 0;
    // The last position asked for at a navigation (a pair).
    int m_lastAskedX = 0;
    int m_lastAskedY = 0;
    // The sign-on state: the network code of the last sign-on and the two refusal flags (the
    // server refused guests, members) that keep a refused form from being sent again.
    uint32_t m_signOnNetwork = 0;
    uint32_t m_guestRefused = 0;
    uint32_t m_memberRefused = 0;

    struct FavouriteEntry
    {
        std::string text; // up to 254 bytes
        std::string url;  // up to 511 bytes
    };
    std::array<FavouriteEntry, 25> m_favourites;
    // The number of the favourites download that the current sign-on waits for.
    uint32_t m_favouritesTicket = 0;
    // The entries marked as bullet lines of the broadcast page, in table order.
    std::vector<FavouriteEntry> GetBulletEntries() const;

private:
    static std::string BuildBoxText(unsigned prefixId, std::initializer_list<unsigned> formatIds,
                                    std::span<const win::FormatArg> args);
    void QueueUiStep(win::UINT message, std::function<void()> step);
    void RunPostedSteps();
    // Leaving the community's own server for another shows the leaving notice while the
    // Exit/ShowExitDialog setting is on; false when the member stays.
    bool LeavingNoticeLetsGo(const std::string& host);

    CoreNeighbours m_neighbours;
    CPlace* m_place = nullptr;
    CConnection m_connection;
    CAppSettings m_settings;
    StringTokenizer m_wordList;
    std::vector<win::CWnd*> m_windows;
    std::vector<win::HWND> m_gameWindows;
    int m_modal = 0;
    // Boxes and steps posted to the chat window, oldest first.
    std::deque<std::function<void()>> m_postedSteps;
    bool m_runningPostedSteps = false;
    // Held while the application lives: an answer that comes later from another thread (a
    // browser that could not start) finds it gone once the application is.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    SignOnOrigin m_signOnOrigin = SignOnOrigin::UserChoice;
    // The buddy-list and directory hand-over.
    SuitePrograms m_programs;
    BuddyListSender m_buddyListSender;
    // Start-up and shutdown: the phases of InitInstance, and what start-up made, so that a
    // shutdown after a partial start-up ends only that.
    bool BindResourceLibrary();
    bool HandOverToRunningClient();
    void ReadCommandLine(const PlaceCommand& command);
    bool MakeWindowsAndSession(const PlaceCommand& command);
    void LoadAvatarPicture();
    void MakeCompanion(StartupObject object);
    void EndCompanion(StartupObject object);
    template <typename Function> Function ResourceFunction(const char* name) const;
    win::HMODULE m_resourceLibrary = nullptr;
    win::CWnd* m_chatWindow = nullptr;
    win::CWnd* m_statusPicture = nullptr;
    std::set<StartupObject> m_madeObjects;
    bool m_automationMade = false;
    IAutomationOwner* m_automationBefore = nullptr;
};
