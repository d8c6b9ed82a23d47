// The commands of kesto's menus and accelerators: their handlers and, for each, the rule by
// which it is offered (FrameCommandRules).

#include "buddylist/frame/CMainFrame.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/IFrameParts.h"
#include "buddylist/im/ChatClientRoad.h"
#include "buddylist/service/CServiceLink.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/StandardIds.h"
#include "platform/ipc/ProgramWindowRoute.h"
#include "platform/shell/AutostartEntry.h"
#include "platform/shell/FormEncode.h"

#include <filesystem>

using namespace framecmd;

namespace {

// Both ids name server parameters whose text is used as a page address, so these pages come from
// the service and not from the resources.
constexpr uint16_t kHowToUseParam = 1017;
constexpr uint16_t kHomePageParam = 1018;
// The member search of the profile and room commands.
constexpr uint32_t kMemberSearchLimit = 40;
// The last argument of the member search and the only one in which the profile and room commands
// differ.
constexpr uint32_t kProfileTag = 0, kRoomTag = 1;
// The member directory's site.
constexpr uint32_t kMemberDirectorySite = 915;
// The desktop session's entry that starts kesto.
constexpr const char* kAutostartFile = "kesto.desktop";
constexpr const char* kAutostartName = "VOzeda Buddy List";

// Follows the kernel's link to the running executable, so the autostart entry names this binary
// wherever it was started from. The error_code overload keeps a failed read from throwing; the
// result is then empty.
std::string OwnProgramPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

} // namespace

// ---- the web pages ----

int CMainFrame::GetServiceParameter(uint16_t id, std::string& text)
{
    // Cleared first: the page handlers ignore the result and read only the text, where leftovers
    // would pass for an answer.
    text.clear();
    if (m_link->GetServerParam(id, text) != 0)
        return -1;
    // A parameter that is present but empty gives 0, which keeps it apart from the -1 of a failed
    // request.
    return static_cast<int>(text.size());
}

void CMainFrame::OpenHomePage()
{
    std::string page;
    GetServiceParameter(kHomePageParam, page);
    OpenWebPage(page, ResString(kesto::IDS_SERVICE_SITE));
}

void CMainFrame::ShowMoreInfo(const std::string& member)
{
    // Without a member there is nobody to look up, so the service is not asked for the page
    // either.
    if (member.empty())
        return;
    std::string page;
    GetServiceParameter(kHomePageParam, page);
    // The whole name when it has no "@": cutting at a missing "@" would leave nothing.
    const std::string name = member.substr(0, member.find('@'));
    // An empty page has to stay empty, since adding the query would turn it into a bare "?user="
    // text that no longer reads as missing. With page P and member "ann@x" the result is
    // P?user=ann. Encoding keeps a space or "&" in the name from breaking the query.
    OpenWebPage(page.empty() ? std::string() : page + "?user=" + FormEncode(name),
                ResString(kesto::IDS_SERVICE_SITE));
}

// Mapped by ranges, even for the single ids kDirectory and kHowToUse, because a range handler is
// told which command it serves. An id that joins those ranges without a case here opens the
// how-to-use page.
void CMainFrame::OnWebPageCommand(win::UINT id)
{
    switch (id) {
    case kRegister:
        OpenRegistrationPage();
        break;
    case kChangePassword:
        OpenWebPage(ResString(kesto::IDS_REGISTRATION_SITE) + "/ZX/changePw", std::string());
        break;
    case kChangeProfile:
        OpenWebPage(ResString(kesto::IDS_REGISTRATION_SITE) + "/ZX/profile", std::string());
        break;
    case kDirectory:
        OpenWebPage(ResString(kMemberDirectorySite), std::string());
        break;
    default: { // how to use
        std::string page;
        GetServiceParameter(kHowToUseParam, page);
        OpenWebPage(page, ResString(kesto::IDS_SERVICE_SITE));
    }
    }
}

// ---- members ----

void CMainFrame::ShowMemberProfile(const std::string& member)
{
    // Sends the search and returns at once; nothing here waits for an answer.
    m_link->SendWithText(kMemberSearchLimit, member, 0, 1, kProfileTag);
}

void CMainFrame::GotoMemberRoom(const std::string& member)
{
    m_link->SendWithText(kMemberSearchLimit, member, 0, 1, kRoomTag);
}

void CMainFrame::OnViewProfile()
{
    // The panel is asked when the command runs, so the profile belongs to the entry that is
    // current now. Anything but a person is passed over.
    const PanelCommandState state = m_parts.panel.CommandState();
    if (state.current == PanelCommandState::Item::Person)
        ShowMemberProfile(state.currentMember);
}

void CMainFrame::OnMoreInfo()
{
    const PanelCommandState state = m_parts.panel.CommandState();
    if (state.current == PanelCommandState::Item::Person)
        ShowMoreInfo(state.currentMember);
}

void CMainFrame::LaunchChatClient()
{
    // NotInstalled is the one result the member is told about; any other ends without a message.
    if (chatclient::Launch(m_programs) == chatclient::RoadResult::NotInstalled)
        win::MessageBox(m_hWnd, chatclient::NotInstalledText().c_str(),
                        ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

void CMainFrame::OnLaunchChatClient()
{
    LaunchChatClient();
}

void CMainFrame::OnListCommand(win::UINT id)
{
    using Command = IFramePanel::ListCommand;
    // Three id ranges of the command map lead here. kSelectionDown has no case of its own and is
    // served by the default, as would be any id newly placed inside those ranges.
    switch (id) {
    case kAdd:
        m_parts.panel.RunListCommand(Command::Add);
        break;
    case kRemove:
        m_parts.panel.RunListCommand(Command::Remove);
        break;
    case kRename:
        m_parts.panel.RunListCommand(Command::Rename);
        break;
    case kSendMessage:
        m_parts.panel.RunListCommand(Command::SendMessage);
        break;
    case kSelectionUp:
        m_parts.panel.RunListCommand(Command::SelectionUp);
        break;
    default:
        m_parts.panel.RunListCommand(Command::SelectionDown);
    }
}

// ---- the connection and the list files ----

void CMainFrame::OnReconnect()
{
    // Set before Reconnect, so that a status text set during the call replaces this one and not
    // the reverse.
    SetStatusText(ResString(kesto::IDS_CONNECTING));
    Reconnect(0);
}

void CMainFrame::OnSignIn()
{
    // True asks for the sign-in dialog, but while the service is down StartSignIn first uses up a
    // pending start line, and may then sign on with it or wait for a hand-over instead.
    StartSignIn(true);
}

void CMainFrame::OnExportList()
{
    m_manager.SaveChosenListFile();
}

void CMainFrame::OnImportList()
{
    m_manager.LoadChosenListFile();
}

void CMainFrame::OnMergeList()
{
    // The manager's ImportList belongs to the merge command; the import command uses
    // LoadChosenListFile.
    m_manager.ImportList();
}

void CMainFrame::OnModeCommand(win::UINT id)
{
    if (id == kActive)
        SetActive();
    else if (id == kAway)
        SetAway();
    else
        SetHidden();
}

// ---- settings ----

void CMainFrame::OnOnlineOnly()
{
    // Left before the setting is touched, so that the stored choice and the visible list change
    // together or not at all.
    if (!m_parts.panel.CommandState().exists)
        return;
    const bool onlineOnly = m_settings->GetShowOnlineOnly() == 0;
    m_settings->SetShowOnlineOnly(onlineOnly ? 1 : 0);
    m_parts.panel.ShowOnlineOnly(onlineOnly);
}

void CMainFrame::OnAlwaysOnTop()
{
    // The new state has to reach the setting, the peers and the frame's own window; the menu's
    // check mark follows the setting alone.
    const bool onTop = m_settings->GetAlwaysOnTop() == 0;
    m_settings->SetAlwaysOnTop(onTop ? 1 : 0);
    m_parts.peers.SetMessagesOnTop(onTop);
    SetAlwaysOnTop(onTop);
}

// Writes or removes the entry, then reads back whether one exists. If installing fails and no
// entry is there, asking for "on" stores 0.
void CMainFrame::SetLaunchAtStartup(bool on)
{
    if (on)
        win::autostart::Install(kAutostartFile, kAutostartName, OwnProgramPath());
    else
        win::autostart::Remove(kAutostartFile);
    // The setting follows the entry: it says what the session will do, whatever the write did.
    m_settings->SetLaunchAtStartup(LaunchesAtStartup() ? 1 : 0);
    // Saved at once, unlike the other toggles here, which only set their value.
    m_settings->Save();
}

bool CMainFrame::LaunchesAtStartup() const
{
    return win::autostart::Installed(kAutostartFile);
}

void CMainFrame::OnLaunchAtStartup()
{
    // Toggles against the entry and not the stored setting: if the entry was removed outside the
    // program, the next click installs it again.
    SetLaunchAtStartup(!LaunchesAtStartup());
}

void CMainFrame::OnStatusBar()
{
    // By its own style: the frame itself may be hidden.
    const bool show = (m_statusBar.GetStyle() & win::WS_VISIBLE) == 0;
    m_statusBar.ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
    m_settings->SetStatusBar(show ? 1 : 0);
    // Must follow ShowWindow, because the layout reads the bar's visible style. Run earlier, it
    // would reserve room for a bar about to vanish, or none for one about to appear.
    RecalcLayout();
    Invalidate();
}

// ---- the window ----

void CMainFrame::OnAbout()
{
    m_parts.dialogs.ShowAbout();
}

void CMainFrame::OnTrayExit()
{
    // Shares the path of an ordinary close, with its optional question and its guard against
    // asking twice.
    OnClose();
}

void CMainFrame::OnInitMenuPopup(win::CMenu* pPopupMenu, win::UINT nIndex, win::BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!pPopupMenu)
        return;
    // Repeated at each opening, as the popup may be a different one; deleting an id that the popup
    // lacks has no effect.
    pPopupMenu->DeleteMenu(kTellAbout, win::MF_BYCOMMAND);
    pPopupMenu->DeleteMenu(kMemberProfileEntry, win::MF_BYCOMMAND);
}

// Takes a fresh snapshot for LookOf, which gets nothing else but the command id. OnUpdateCommand
// calls this once for every command it updates, so each source read here, the autostart entry and
// the window search included, is asked again for each menu item and should stay cheap.
FrameFacts CMainFrame::CommandFacts()
{
    FrameFacts facts;
    facts.serviceUp = m_manager.IsServiceUp();
    facts.savedMemberName = !m_settings->GetLastName().empty();
    facts.signInAllowed = m_signInAllowed;
    // Running means that a window of the client's class is found.
    facts.chatClientRunning = programwindows::Find(chatclient::kWindowClass) != nullptr;
    // A mode number, not a yes or no: the status strip reads 0, 1 and 2 as active, away and
    // hidden.
    facts.invisible = m_settings->GetInvisible();
    facts.onlineOnly = m_settings->GetShowOnlineOnly() != 0;
    facts.alwaysOnTop = m_settings->GetAlwaysOnTop() != 0;
    // The entry itself, not the setting (1 on a fresh install, where no entry exists).
    facts.launchAtStartup = LaunchesAtStartup();
    facts.panel = m_parts.panel.CommandState();
    return facts;
}

void CMainFrame::OnUpdateCommand(win::CCmdUI* pCmdUI)
{
    const std::optional<CommandLook> look = LookOf(pCmdUI->m_nID, CommandFacts());
    // A rule offers only a command that something carries out; the others stay greyed.
    win::AFX_CMDHANDLERINFO handler{};
    // With a handler record passed in, OnCmdMsg only looks the handler up. A null pointer there
    // would carry the command out while its menu is merely being prepared.
    if (!look || !OnCmdMsg(pCmdUI->m_nID, win::CN_COMMAND, nullptr, &handler)) {
        // Marks the update as not handled here, so routing goes on and the framework's default
        // look applies.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->Enable(look->enabled);
    // An absent value leaves the item's mark alone, whereas false clears it.
    if (look->check)
        pCmdUI->SetCheck(*look->check);
    if (look->radio)
        pCmdUI->SetRadio(*look->radio);
    if (look->text)
        pCmdUI->SetText(look->text->c_str());
}

const win::MessageMap* CMainFrame::CommandMap() const
{
    using F = CMainFrame;
    // Built on the first call and shared from then on. Commands not listed go on to the CFrameWnd
    // map. An id outside kAdd to kStatusBar does not reach OnUpdateCommand through this map, so a
    // new command has to be numbered within that range to get its rule.
    static const win::MessageMap map(
        win::CFrameWnd::GetMessageMap(),
        {
            win::MapCommand(kReconnect, &F::OnReconnect),
            win::MapCommand(kSignIn, &F::OnSignIn),
            win::MapCommandRange(kRegister, kChangeProfile, &F::OnWebPageCommand),
            win::MapCommandRange(kDirectory, kDirectory, &F::OnWebPageCommand),
            win::MapCommandRange(kHowToUse, kHowToUse, &F::OnWebPageCommand),
            win::MapCommand(kExport, &F::OnExportList),
            win::MapCommand(kImport, &F::OnImportList),
            win::MapCommand(kMerge, &F::OnMergeList),
            win::MapCommandRange(kAdd, kSendMessage, &F::OnListCommand),
            win::MapCommandRange(kRename, kRename, &F::OnListCommand),
            win::MapCommandRange(kSelectionUp, kSelectionDown, &F::OnListCommand),
            win::MapCommand(kViewProfile, &F::OnViewProfile),
            win::MapCommand(kMoreInfo, &F::OnMoreInfo),
            win::MapCommand(kLaunchChatClient, &F::OnLaunchChatClient),
            win::MapCommandRange(kActive, kActive, &F::OnModeCommand),
            win::MapCommandRange(kAway, kHidden, &F::OnModeCommand),
            win::MapCommand(kOnlineOnly, &F::OnOnlineOnly),
            win::MapCommand(kAlwaysOnTop, &F::OnAlwaysOnTop),
            win::MapCommand(kLaunchAtStartup, &F::OnLaunchAtStartup),
            win::MapCommand(kAbout, &F::OnAbout),
            win::MapCommand(kOpenList, &F::OnOpenBuddyList),
            win::MapCommand(kTrayExit, &F::OnTrayExit),
            win::MapCommand(kStatusBar, &F::OnStatusBar),
            // Each of the frame's own commands is offered by its rule; others route on.
            win::MapUpdateCommandUIRange(kAdd, kStatusBar, &F::OnUpdateCommand),
        });
    return &map;
}
