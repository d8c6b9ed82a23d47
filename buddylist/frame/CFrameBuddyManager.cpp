/*
 * Connects the buddy manager to the main frame: service events go to the frame and panel, messages
 * to the peers, and questions to the dialogs. The list-file commands share one path:
 * CreateListFile makes a file that asks for its own name, OpenChosen opens it, the base class
 * reads or writes it, and CloseChosen closes it. Their results are 0 for done, -3 for nothing
 * chosen, -2 for a file that could not be made or opened, and -1 for a failed close.
 */
#include "buddylist/frame/CFrameBuddyManager.h"

#include "buddylist/core/CListFile.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/frame/IFrameParts.h"
#include "platform/base/Format.h"
#include "platform/controls/MessageBox.h"

namespace {

// A list file whose name the member chooses in the frame's file dialog.
class ChosenListFile : public CListFile
{
public:
    explicit ChosenListFile(IFrameDialogs& dialogs) : m_dialogs(dialogs) {}
    bool AskFileName(bool open, std::string& path) override { return m_dialogs.AskListFileName(open, path); }

private:
    // Held by reference, so the dialogs must outlive the file object.
    IFrameDialogs& m_dialogs;
};

} // namespace

CFrameBuddyManager::CFrameBuddyManager(CMainFrame& frame, IFramePanel& panel, IFramePeers& peers,
                                       IFrameDialogs& dialogs)
    : CBuddyManager(panel), m_frame(frame), m_panel(panel), m_peers(peers), m_dialogs(dialogs)
{
}

void CFrameBuddyManager::OnServiceError(uint16_t code)
{
    m_frame.ReportSignOnError(code);
}

// The frame's connection state is updated before the panel refreshes.
void CFrameBuddyManager::OnServiceStateChanged()
{
    m_frame.UpdateConnectionState();
    m_panel.RefreshState();
}

std::unique_ptr<CListFile> CFrameBuddyManager::CreateListFile()
{
    return std::make_unique<ChosenListFile>(m_dialogs);
}

// A message of a list-file operation may come from a list the list store sent, inside a library
// notification: the frame shows it afterwards.
void CFrameBuddyManager::ShowListMessage(const std::string& text)
{
    m_frame.PostListMessage(text);
}

void CFrameBuddyManager::OpenMessage(uint32_t number, const std::string& displayName,
                                     const std::string& memberName)
{
    // A member who is marked Away becomes active again by opening a message.
    CSettings* settings = GetSettings();
    if (settings && settings->GetInvisible() == CMainFrame::Away)
        m_frame.SetActive();
    // Without a member name the display name serves as the address.
    m_peers.SendIM(number, displayName, memberName.empty() ? displayName : memberName);
}

// No node, or one of type 1, opens a blank message with number 0. A buddy who is online gets a
// message addressed to them; for one who is offline a box says so and no message opens.
void CFrameBuddyManager::SendMessageTo(CBuddyNode* node)
{
    if (!node || node->GetType() == 1) {
        m_peers.SendIM(0, std::string(), std::string());
        return;
    }
    if (node->IsOnline()) {
        OpenMessage(node->GetNumber(), node->GetName(), node->GetMemberName());
        return;
    }
    const std::string format = ResString(kesto::IDS_NOT_ONLINE);
    const std::string text = win::Format(format.c_str(), node->GetName().c_str());
    win::MessageBox(m_frame.m_hWnd, text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

void CFrameBuddyManager::ShowAwayDialog()
{
    CSettings* settings = GetSettings();
    if (!settings)
        return;
    // The dialog edits these local copies, so a cancel leaves the settings unchanged.
    std::string message = settings->GetAwayMessage();
    int32_t showAgain = settings->GetShowAwayMsg();
    if (!m_dialogs.AskAwayMessage(message, showAgain))
        return;
    settings->SetAwayMessage(message);
    settings->SetShowAwayMsg(showAgain);
}

// Returns 0 when the file is open, so callers can pass on a nonzero result as their own. A
// cancelled choice (-3) is silent, while a failed open (-2) is also reported.
int CFrameBuddyManager::OpenChosen(CListFile& file)
{
    std::string path;
    if (!file.AskFileName(true, path))
        return -3;
    if (!file.Open(path, "r+t")) {
        ShowListMessage(ResString(kesto::IDS_LIST_OPEN_ERROR));
        return -2;
    }
    return 0;
}

bool CFrameBuddyManager::CloseChosen(CListFile& file)
{
    if (file.Close())
        return true;
    ShowListMessage(ResString(kesto::IDS_LIST_CLOSE_ERROR));
    return false;
}

int CFrameBuddyManager::LoadChosenListFile()
{
    // An empty list has nothing to lose, so the replace-or-merge question is skipped.
    if (GetRoot().GetChildCount()) {
        switch (m_dialogs.AskImportList()) {
        case IFrameDialogs::ImportChoice::Load:
            break;
        case IFrameDialogs::ImportChoice::Merge:
            ImportList();
            // ImportList has already sent and saved the merged list, so the caller gets the same
            // -3 as for a cancel, whatever the merge returned.
            return -3;
        case IFrameDialogs::ImportChoice::Cancel:
            return -3;
        }
    }
    std::unique_ptr<CListFile> file = CreateListFile();
    if (!file)
        return -2;
    // The file is chosen and opened before anything is cleared, so a cancel or a failed open keeps
    // the current list.
    if (const int opened = OpenChosen(*file))
        return opened;
    if (GetRoot().GetChildCount()) {
        // The panel's items go before the nodes are deleted.
        m_panel.ClearItems();
        GetRoot().DeleteChildren();
    }
    GetAllowed().Clear();
    GetNotAllowed().Clear();
    const ListFileResult loaded = LoadFromReader(*file, false);
    if (!CloseChosen(*file))
        return -1;
    // The old list is already gone by now, so a load that ends in -2 is replaced by the default
    // list. That list is then sent and saved like a loaded one, and the result is still 0.
    if (loaded.code == -2) {
        ShowListMessage(ResString(kesto::IDS_LIST_LOAD_ERROR) + "\n" + ResString(kesto::IDS_LOADING_DEFAULT_LIST));
        LoadDefaultList();
    }
    SendFullState();
    SaveListFile();
    RequestStoredList();
    return 0;
}

// Unlike LoadChosenListFile, this clears nothing first and passes true to the reader, so the
// entries join the current list. The load's own code is returned after the list was sent and
// saved.
int CFrameBuddyManager::ImportList()
{
    std::unique_ptr<CListFile> file = CreateListFile();
    if (!file)
        return -2;
    if (const int opened = OpenChosen(*file))
        return opened;
    const ListFileResult loaded = LoadFromReader(*file, true);
    if (!CloseChosen(*file))
        return -1;
    SendFullState();
    RequestStoredList();
    SaveListFile();
    return loaded.code;
}

int CFrameBuddyManager::SaveChosenListFile()
{
    // An empty list goes on to the file dialog only when the settings name a list file and the
    // service is up. Otherwise the call ends with 0 and the member is asked nothing.
    if (!GetRoot().GetChildCount()) {
        CSettings* settings = GetSettings();
        if (!settings || settings->GetListFileName().empty() || !IsServiceUp())
            return 0;
    }
    std::unique_ptr<CListFile> file = CreateListFile();
    if (!file)
        return -2;
    std::string path;
    if (!file->AskFileName(false, path))
        return -3;
    if (!file->Open(path, "w+t")) {
        ShowListMessage(ResString(kesto::IDS_LIST_OPEN_ERROR));
        return -2;
    }
    const ListFileResult saved = SaveToWriter(*file);
    // The file is closed whatever the write returned, and a failed close (-1) takes precedence
    // over a failed write (-2).
    if (!CloseChosen(*file))
        return -1;
    return saved.code == 0 ? 0 : -2;
}
