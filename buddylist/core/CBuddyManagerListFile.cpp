// The buddy manager's automatic loads and saves of the member's list file.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CListFile.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/core/KestoFolder.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "platform/base/Format.h"
#include "platform/controls/MessageBox.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDefaultListFile = "default.dat";

// Loads and saves of the current file never ask for a name.
class CurrentListFile : public CListFile
{
public:
    bool AskFileName(bool, std::string&) override { return false; }
};

} // namespace

std::unique_ptr<CListFile> CBuddyManager::CreateListFile()
{
    return std::make_unique<CurrentListFile>();
}

void CBuddyManager::ShowListMessage(const std::string& text)
{
    win::MessageBox(nullptr, text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

std::string CBuddyManager::GetListFilePath() const
{
    const std::string name = m_settings ? m_settings->GetListFileName() : std::string();
    return kesto::PathInFolder(name.empty() ? kDefaultListFile : name);
}

bool CBuddyManager::KeepUnreadable(const std::string& path)
{
    std::string kept = path + ".bad";
    for (int n = 1; std::filesystem::exists(kept); ++n)
        kept = path + ".bad" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(path, kept, error);
    return !error;
}

void CBuddyManager::KeepListUnwritten(const std::string& path)
{
    if (m_listReadOnly)
        return;
    m_listReadOnly = true;
    ShowListMessage(win::Format(ResString(kesto::IDS_LIST_READ_ONLY).c_str(), path.c_str()));
}

int CBuddyManager::LoadListFile()
{
    std::unique_ptr<CListFile> file = CreateListFile();
    if (!file)
        return -2;
    const std::string current = GetListFilePath();
    std::string path = current;
    if (file->Open(path, "r+t")) {
        m_listReadOnly = false;
    } else {
        // A file that is there but cannot be read (its mode, a folder it may not enter) still
        // holds the member's list: it is never written over.
        std::error_code error;
        if (std::filesystem::exists(current, error) || error)
            KeepListUnwritten(current);
        const std::string fallback = kesto::PathInFolder(kDefaultListFile);
        if (path == fallback || !file->Open(fallback, "r+t")) {
            LoadDefaultList();
            // The service learns this member's list even when there is no file to load.
            SendFullState();
            return 0;
        }
        path = fallback;
    }
    if (m_root.GetChildCount()) {
        m_panel.ClearItems();
        m_root.DeleteChildren();
    }
    m_allowed.Clear();
    m_notAllowed.Clear();
    const ListFileResult loaded = LoadFromReader(*file, false);
    if (!file->Close())
        return -1;
    if (loaded.code == -2) {
        // The member's list is never lost: the file stays beside the default list, or, when it
        // cannot be moved there, in its place and unwritten.
        if (!KeepUnreadable(path) && path == current)
            KeepListUnwritten(current);
        ShowListMessage(ResString(kesto::IDS_LIST_LOAD_ERROR) + "\n" +
                        ResString(kesto::IDS_LOADING_DEFAULT_LIST));
        LoadDefaultList();
    }
    SendFullState();
    SaveListFile();
    if (m_settings && m_settings->GetListChanged())
        RequestStoredList();
    return 0;
}

int CBuddyManager::SaveListFile()
{
    if (m_listReadOnly)
        return -2;
    if (!m_root.GetChildCount()) {
        const bool named = m_settings && !m_settings->GetListFileName().empty();
        if (!named || !m_serviceUp)
            return 0;
    }
    std::unique_ptr<CListFile> file = CreateListFile();
    if (!file)
        return -2;
    if (!file->Open(GetListFilePath(), "w+t"))
        return -2;
    const ListFileResult saved = SaveToWriter(*file);
    if (!file->Close())
        return -1;
    return saved.code == 0 ? 0 : -2;
}

void CBuddyManager::LoadDefaultList()
{
    m_panel.ClearItems();
    m_root.DeleteChildren();
    m_mode = EveryoneSees;
    m_allowed.Clear();
    m_notAllowed.Clear();
    for (const char* name : {"Friends", "Work"}) {
        auto group = std::make_unique<CBuddyNode>(name, name, true, true);
        CBuddyNode* shown = group.get();
        if (m_root.AddChild(group))
            m_panel.AddNodeItem(*shown);
    }
    m_panel.RefreshList(true, true);
}
