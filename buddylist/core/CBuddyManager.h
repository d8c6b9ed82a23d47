#pragma once
// The buddy manager: owner of the buddy tree, the visibility mode and its two lists. It reads and
// writes the buddy-list file over them (CBuddyManager.cpp) and keeps the buddy-list service in
// step with every change (CBuddyManagerService.cpp): what to watch, who may see the member, and
// which buddies are online. The coder it speaks through and the settings are attached to it.

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/core/CNameList.h"

#include <cstdint>
#include <memory>
#include <string>

class CBLProt;
class CListFile;
class IListStore;
class CSettings;
class IBuddyPanel;
class IListReader;
class IListWriter;

// A list-file operation's result (0, or -2 for a failed load or save) and the number of the
// string that says why (0 with success); the caller decides whether to show it.
struct ListFileResult
{
    int code = 0;
    uint32_t messageId = 0;
    friend bool operator==(const ListFileResult&, const ListFileResult&) = default;
};

class CBuddyManager
{
public:
    enum Mode
    {
        EveryoneSees = 0,
        OnlyAllowedSee = 1,
        AllButNotAllowedSee = 2
    };

    explicit CBuddyManager(IBuddyPanel& panel);
    virtual ~CBuddyManager();

    CBuddyNode& GetRoot() { return m_root; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    CNameList& GetAllowed() { return m_allowed; }
    CNameList& GetNotAllowed() { return m_notAllowed; }

    // ---- the buddy-list service ----
    void AttachProtocol(CBLProt* protocol) { m_protocol = protocol; }
    void AttachSettings(CSettings* settings) { m_settings = settings; }
    void AttachListStore(IListStore* listStore) { m_listStore = listStore; }
    CSettings* GetSettings() const { return m_settings; }
    // Set by the frame once a sign-on has completed: the full state goes out only then.
    void SetSignedOn(bool signedOn) { m_signedOn = signedOn; }
    bool IsServiceUp() const { return m_serviceUp; }
    // Up: the full state, and the list store asked when the list changed meanwhile. Down: every
    // person offline. Then OnServiceStateChanged.
    virtual void SetServiceUp(bool up);
    // The member name comes normalised; a repeated online report changes nothing.
    virtual void OnPresence(bool online, const std::string& memberName, uint32_t number);
    // Around the reports of one update: the panel shows them all at the end.
    void OnUpdateReports(bool begins);
    void SendFullState();
    // A group goes under the root, a person under parent (after `after`, else last); false when
    // the tree refuses it (node stays with the caller).
    virtual bool AddNode(std::unique_ptr<CBuddyNode>& node, CBuddyNode* parent, CBuddyNode* after);
    virtual bool ChangeNode(CBuddyNode* node, const std::string& name, const std::string& memberName);
    // Onto a group: its end; onto a person: right after it.
    virtual void MoveNode(CBuddyNode* node, CBuddyNode* target);
    virtual bool RemoveNode(CBuddyNode* node);
    virtual void SetVisibility(int mode, const CNameList& allowed, const CNameList& notAllowed);
    void SetHidden(bool hidden);
    // ---- lookups ----
    // The display name of the person with that member name (normalised first), or empty.
    std::string GetDisplayName(const std::string& memberName) const;
    // The member name of the person with that display name (ignoring letter case), or empty.
    std::string GetMemberName(const std::string& displayName) const;
    // The person's number while it is online, else 0.
    uint32_t GetNumber(const std::string& memberName) const;
    bool IsMemberOnline(const std::string& memberName) const;
    int GetGroupCount() const { return static_cast<int>(m_root.GetChildCount()); }

    virtual void OnServiceError(uint16_t /*code*/) {}
    virtual void OnServiceStateChanged() {}

    // ---- the member's list file (the current file, without messages) ----
    // kesto's folder and the member's list file name, or "default.dat" without one.
    std::string GetListFilePath() const;
    // A missing file loads "default.dat", and the groups Friends and Work when that is missing
    // too; a file that does not load is kept beside it as "<name>.bad" (numbered when one
    // exists) before the default list replaces it. The full state goes out in every case; after
    // a file was read, the file is saved and the list store asked when ListChanged is set. A
    // member's file that is there but cannot be
    // opened, or not moved aside, makes the list read-only (the member is told once) until a
    // later load opens it.
    int LoadListFile();
    // An empty tree is written only with a list file name and the service up. 0, -1 when the
    // file could not be closed, -2 when it could not be written or the list is read-only.
    int SaveListFile();
    // The member's list file is not written (nor replaced by a stored list) while this is set.
    bool IsListReadOnly() const { return m_listReadOnly; }
    void LoadDefaultList();
    // The list-file object: the frame's manager makes one that can ask for a file name.
    virtual std::unique_ptr<CListFile> CreateListFile();

    // Reads either form into the tree and the lists; an import adds to them and keeps the mode.
    virtual ListFileResult LoadFromReader(IListReader& reader, bool import);
    virtual ListFileResult SaveToWriter(IListWriter& writer);
    // Skips lines up to a section line ("[Buddies]", "[List]", "[Allowed]", "[Not Allowed]").
    virtual bool FindSection(IListReader& reader, std::string& line);
    // A count line, then that many lines whose first word is a member name, added once each.
    virtual bool ReadNameList(IListReader& reader, CNameList& list);

protected:
    // The list file saved after a change and the list store asked for the stored copy; the
    // frame's manager does both.
    virtual void SaveCurrentList() { SaveListFile(); }
    virtual void RequestStoredList();
    // A message of a list-file operation (a message box).
    virtual void ShowListMessage(const std::string& text);

private:
    // Moves a file that did not load aside; false when it stays where it is.
    bool KeepUnreadable(const std::string& path);
    void KeepListUnwritten(const std::string& path);
    // The block flag and list of the visibility mode.
    uint8_t VisibilityFor(CNameList& list);
    ListFileResult ReadOldForm(IListReader& reader, bool import, int64_t firstNumber);
    bool WriteNameList(IListWriter& writer, const char* section, CNameList& list);

    IBuddyPanel& m_panel;
    CBuddyNode m_root;
    CNameList m_allowed;
    CNameList m_notAllowed;
    bool m_oldForm = false;
    int m_mode = EveryoneSees;
    CBLProt* m_protocol = nullptr;
    CSettings* m_settings = nullptr;
    IListStore* m_listStore = nullptr;
    bool m_signedOn = false;
    bool m_serviceUp = false;
    bool m_listReadOnly = false;
};
