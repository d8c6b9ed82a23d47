#pragma once
// The buddy manager: owner of the buddy tree, the visibility mode and its two lists. Here it
// reads and writes the buddy-list file over them; its service, panel and settings roads come
// with the parts that use them.

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/core/CNameList.h"

#include <cstdint>
#include <string>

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

    // Reads either form into the tree and the lists; an import adds to them and keeps the mode.
    virtual ListFileResult LoadFromReader(IListReader& reader, bool import);
    virtual ListFileResult SaveToWriter(IListWriter& writer);
    // Skips lines up to a section line ("[Buddies]", "[List]", "[Allowed]", "[Not Allowed]").
    virtual bool FindSection(IListReader& reader, std::string& line);
    // A count line, then that many lines whose first word is a member name, added once each.
    virtual bool ReadNameList(IListReader& reader, CNameList& list);

private:
    ListFileResult ReadOldForm(IListReader& reader, bool import, int64_t firstNumber);
    bool WriteNameList(IListWriter& writer, const char* section, CNameList& list);

    IBuddyPanel& m_panel;
    CBuddyNode m_root;
    CNameList m_allowed;
    CNameList m_notAllowed;
    bool m_oldForm = false;
    int m_mode = EveryoneSees;
};
