// Start-up of the chat client. The steps run in one fixed order on the user-interface thread;
// start-up answers false when the resource library is missing or incompatible, when a running
// client took the command line over, when the protocol or component support cannot start, or
// when the chat window cannot be made. The framework then runs ExitInstance, which ends only
// what was made.

#include "client/core/app/AvatarBoxStrings.h"
#include "client/core/app/CRarozedApp.h"

#include "client/core/app/IStartupWindows.h"
#include "client/core/app/StartupPhases.h"
#include "client/core/commands/IPlaceLinkParsers.h"
#include "client/core/neighbours/IAutomationMaker.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/neighbours/ISoundLibrary.h"
#include "client/core/neighbours/ITips.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/AppFilePath.h"
#include "client/core/settings/DownloadFolder.h"
#include "client/core/settings/EditionDefaults.h"
#include "client/core/settings/IEditionSource.h"
#include "client/core/signon/LoopbackRule.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "picture/CPaletteDib.h"
#include "platform/base/Trace.h"
#include "platform/framework/AfxOle.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CWnd.h"
#include "platform/net/WinSock.h"
#include "platform/resources/Resources.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

#include <cstdint>

namespace {

// Strings of the program's own resources (read before the resource library takes over).
constexpr unsigned kNotFoundString = 1;
constexpr unsigned kIncompatibleString = 2;
// Strings of the resource library.
constexpr unsigned kOleFailedString = 574;
// Version 1.1 of the sockets interface.
constexpr win::WORD kVoiceSocketsVersion = 0x0101;
constexpr const char* kVoiceSocketsFailed = "Could not initialize Windows Sockets for voice!";

constexpr win::WORD kPaletteBitmap = 454;
constexpr win::WORD kSecondBitmap = 210;
constexpr int kStartupTipTopic = 1;
// The resource library's buffers are 80 bytes.
constexpr size_t kDllVersionBuffer = 80;

// What this platform has nothing to apply to stays visible in the start-up trace.
void TraceNotApplicable(const char* step)
{
    win::trace::Write(std::string("start-up: ") + step + ": not applicable here");
}

} // namespace

template <typename Function> Function CRarozedApp::ResourceFunction(const char* name) const
{
    if (!m_resourceLibrary)
        return nullptr;
    return reinterpret_cast<Function>(win::GetProcAddress(m_resourceLibrary, name));
}

std::string CRarozedApp::DefaultCommunityServer() const
{
    IEditionSource* edition = m_settings.GetEditionSource();
    return edition ? GetDefaultServer(*edition) : std::string();
}

win::BOOL CRarozedApp::InitInstance()
{
    TraceStartupPhase("settings");
    m_settings.SetIniFileName(GetSettingsFileStem() + ".ini");
    m_settings.LoadAllSettings(1, 1);
    m_downloadFolder = UserDownloadFolder();
    // The resource library, checked, becomes the resource source; the sound library starts.
    if (!BindResourceLibrary())
        return FALSE;
    m_layoutMode = m_settings.LayoutMode;
    // A directory program still running from an earlier client learns that it ended.
    TellDirectoryClientEnds();
    // Control hosting and the framework's own settings.
    win::AfxEnableControlContainer();
    LoadStdProfileSettings(0);
    CPaletteDib::Application().Load(kPaletteBitmap);
    // A running chat window takes the command line over.
    if (HandOverToRunningClient())
        return FALSE;
    const PlaceCommand command = m_neighbours.placeLinks->ParseCommandLine(m_strCmdLine);
    ReadCommandLine(command);
    m_neighbours.startup->TakeWindowLayout(m_settings.Layout, m_settings.MainXPos, m_settings.MainYPos,
                                           m_settings.WinWidth, m_settings.WinHeight);
    TraceStartupPhase("protocol");
    if (!StartProtocol())
        return FALSE;
    CreateFonts();
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        m_pictures[i] = std::make_unique<CDib>();
        m_pictures[i]->LoadDibResource(m_resourceLibrary, i == 0 ? kPaletteBitmap : kSecondBitmap);
    }
    m_browserClass = ChooseBrowserClass();
    if (win::CDocTemplate* documents = m_neighbours.startup->CreateDocumentTemplate(m_browserClass))
        AddDocTemplate(documents);
    if (!win::AfxOleInit()) {
        ShowMessageText(1, LoadString(kOleFailedString));
        return FALSE;
    }
    win::AfxEnableControlContainer();
    // The pages' browser takes seconds to start: it starts as soon as the pages' view and its
    // control can be made, beside the windows and the sign-on; the place's browser frame and its
    // first page wait for it, not the program.
    TraceStartupPhase("page browser");
    MakeCompanion(StartupObject::PageBrowser);
    TraceNotApplicable("the browser's registry value");
    // Sockets for voice.
    win::WSADATA sockets{};
    if (win::WSAStartup(kVoiceSocketsVersion, &sockets) != 0)
        ShowMessageText(1, kVoiceSocketsFailed);
    m_startDirectoryKnown = GetStartDirectory(m_startDirectory);
    return MakeWindowsAndSession(command) ? TRUE : FALSE;
}

bool CRarozedApp::BindResourceLibrary()
{
    const std::string& name = m_settings.Resources;
    m_resourceLibrary = win::LoadLibrary(name.c_str());
    if (!m_resourceLibrary) {
        ShowMessageBox(kStrProgramError, kNotFoundString, name);
        return false;
    }
    using CheckVersionFunction = int32_t (*)(int32_t, int32_t, int32_t);
    auto checkVersion = ResourceFunction<CheckVersionFunction>("CheckVersion");
    // A library without the check cannot say it is compatible.
    if (!checkVersion || checkVersion(0, 1, 1) == 0) {
        ShowMessageBox(kStrProgramError, kIncompatibleString, name);
        return false;
    }
    m_neighbours.sound->InitModule(win::AfxGetInstanceHandle());
    win::AfxSetResourceHandle(m_resourceLibrary);
    return true;
}

bool CRarozedApp::HandOverToRunningClient()
{
    // With MultiInstance set every start runs a client of its own.
    if (m_settings.MultiInstance == 0 && HandOverCommandLine(m_strCmdLine))
        return true;
    TraceNotApplicable("ending the external browser");
    return false;
}

void CRarozedApp::ReadCommandLine(const PlaceCommand& command)
{
    if (command.HasName())
        m_settings.nickname = command.name;
    if (command.HasCommunity()) {
        SetServerHost(command.community);
        SetServerTitle(command.communityTitle);
        // A server named on the command line is reached as a place link is.
        SetSignOnOrigin(SignOnOrigin::PlaceLink);
    } else {
        SetServerHost(m_settings.HomeServer);
        SetServerTitle(m_settings.HomeServer);
    }
    m_serverHost = ApplyLoopbackRule(m_serverHost, DefaultCommunityServer());
    if (command.HasPlace()) {
        m_homeArmed = 0;
        m_startPlace = command.place;
    }
    m_directoryAtStart = command.directory != 0 ? 1 : 0;
    if (command.HasLayout())
        m_layoutMode = command.layout;
}

bool CRarozedApp::MakeWindowsAndSession(const PlaceCommand& command)
{
    IStartupWindows& windows = *m_neighbours.startup;
    TraceStartupPhase("chat window");
    m_chatWindow = windows.CreateChatWindow();
    if (!m_chatWindow)
        return false;
    m_pMainWnd = m_chatWindow;
    const win::HWND chat = m_chatWindow->GetSafeHwnd();
    TraceStartupPhase("chat window's companions");
    // The chat window's companions.
    MakeCompanion(StartupObject::InPlaceTransfer);
    MakeCompanion(StartupObject::MemberWindows);
    MakeCompanion(StartupObject::DirectoryCallback);
    TraceStartupPhase("settings of the chosen server");
    // First run: the settings file is written once.
    if (m_settings.StartUpDone == 0) {
        m_settings.StartUpDone = 1;
        m_settings.SaveAllSettings(0, 1);
    }
    // Reload, with the identity of the server chosen so far.
    m_settings.SetIniFileName(m_settings.GetIniFileName());
    m_settings.nickname = command.name;
    // Without a name on the command line the member signs on with the nickname kept for this
    // server, and that nickname's identity is the one saved (the face chosen last time).
    if (m_settings.nickname.empty())
        m_settings.nickname = m_settings.GetServerNickName(m_serverHost);
    m_settings.LoadAllSettings(1, 1);
    // Session texts.
    if (!command.HasCommunity()) {
        SetServerHost(m_settings.HomeServer);
        SetServerTitle(m_settings.ServerTitle);
    }
    m_homeUrl = m_settings.HomeURL;
    SetBrowserHomePage(m_settings.HomeURL);
    TraceStartupPhase("place");
    CreateMyselfAndPlace();
    // The room view's metrics, the places history, the animator, the status picture.
    MakeCompanion(StartupObject::AvatarMetrics);
    MakeCompanion(StartupObject::PlacesHistory);
    MakeCompanion(StartupObject::RectAnimator);
    m_statusPicture = windows.CreateStatusPicture(chat);
    if (m_statusPicture)
        AddWindow(m_statusPicture);
    // Automation owner and the audio/video client.
    m_automationBefore = m_neighbours.automation;
    if (IAutomationOwner* owner = m_neighbours.automationMaker->MakeAutomation()) {
        m_neighbours.automation = owner;
        m_automationMade = true;
    }
    MakeCompanion(StartupObject::AvAppClient);
    // Shown, running, laid out once more.
    TraceStartupPhase("chat window's first paint");
    ShowConnectingStatus();
    win::UpdateWindow(chat);
    m_running = 1;
    win::RECT frame{};
    if (win::GetWindowRect(chat, &frame))
        win::MoveWindow(chat, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    m_retryCount = -1;
    TraceNotApplicable("the \".htm\" content type");
    // Local pages, the place's browser frame, the window's own position.
    TraceStartupPhase("local pages");
    WriteLocalPages();
    TraceStartupPhase("place view");
    m_place->CreateView();
    windows.PlaceChatWindow();
    windows.CloseSplash();
    m_serverHost = ApplyLoopbackRule(m_serverHost, DefaultCommunityServer());
    TraceStartupPhase("connecting");
    Connect();
    // Tip of the day, then the keyboard focus.
    if (m_settings.showStartupTip)
        Tips().ShowTip(kStartupTipTopic, 0);
    win::SetFocus(chat);
    win::SetActiveWindow(chat);
    return true;
}

bool CRarozedApp::CreateMyselfAndPlace()
{
    // The local member as the place's member factory makes it; its record is filled here.
    ZxMember* myself = Elements().CreateMember();
    if (!myself)
        myself = new ZxMember();
    ZxMemberInfo& record = *myself->memberInfo();
    record.setName(m_settings.nickname);
    record.setRealName(m_settings.Name);
    record.setLocation(m_settings.Address);
    record.setEmail(m_settings.Email);
    if (m_settings.UsesAvatarService())
        m_settings.ClearFacePictures();
    using GetDllVersionFunction = char* (*)(char*, int32_t*, int32_t*);
    char version[kDllVersionBuffer] = {};
    if (auto getDllVersion = ResourceFunction<GetDllVersionFunction>("GetDllVersion")) {
        int32_t major = 0;
        int32_t minor = 0;
        getDllVersion(version, &major, &minor);
        version[kDllVersionBuffer - 1] = '\0';
    }
    record.setExtraText(LoadString(kStrProgramVersion) + ",branding:" + version);

    ZxGroup* room = Elements().CreateGroup(GroupKind::Room);
    SetPlace(new CPlace(myself, room ? room : new ZxGroup(), new ZxGroup()));
    // The picture goes to the local member, so it is loaded once the member stands in the place.
    LoadAvatarPicture();
    if (m_serverHost.empty())
        m_serverHost = DefaultCommunityServer();
    return true;
}

void CRarozedApp::LoadAvatarPicture()
{
    if (m_settings.PictureNormal.empty())
        return;
    const std::string selected = m_settings.GetSelectedFacePicture();
    if (Elements().LoadFaceFromFile(selected))
        return;
    m_settings.RemoveSelectedFace();
    // When the selected face was the normal picture, nothing is left to try, and the box names
    // the file that failed rather than an empty text.
    const std::string normal = m_settings.PictureNormal;
    if (!normal.empty() && Elements().LoadFaceFromFile(normal))
        return;
    ShowMessageBox(kAvatarBoxPrefix, kAvatarFileString, normal.empty() ? selected : normal);
    m_settings.ClearFacePictures();
}

void CRarozedApp::MakeCompanion(StartupObject object)
{
    if (m_neighbours.startup->Make(object))
        m_madeObjects.insert(object);
}

void CRarozedApp::EndCompanion(StartupObject object)
{
    if (m_madeObjects.erase(object) != 0)
        m_neighbours.startup->End(object);
}
