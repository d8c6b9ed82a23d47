#pragma once
// The buddy tree: groups under one root, persons under the groups. Within one parent no two nodes
// of one kind share a member name (ignoring letter case); one member may stand in several groups,
// and such persons share the online state and number. Its list-file lines are in
// CBuddyNodeFile.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CNameList;
class IBuddyPanel;
class IListReader;
class IListWriter;

class CBuddyNode
{
public:
    enum Kind
    {
        AnyKind = 0,
        GroupKind = 1,
        PersonKind = 2
    };

    // The root.
    CBuddyNode();
    // A group (group true) or a person; the member name is stored normalised.
    CBuddyNode(std::string name, std::string_view memberName, bool group, bool open);
    virtual ~CBuddyNode();
    CBuddyNode(const CBuddyNode&) = delete;
    CBuddyNode& operator=(const CBuddyNode&) = delete;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetMemberName() const { return m_memberName; }
    void SetMemberName(std::string_view memberName);
    int GetType() const { return m_group ? 1 : 0; }
    bool IsRoot() const { return m_root; }
    bool IsOnline() const { return m_online; }
    void SetOnline(bool online) { m_online = online; }
    uint32_t GetNumber() const { return m_number; }
    void SetNumber(uint32_t number) { m_number = number; }
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }
    bool IsListed() const { return m_listed; }
    void SetListed(bool listed) { m_listed = listed; }
    CBuddyNode* GetParent() const { return m_parent; }

    CBuddyNode* GetFirstChild() const;
    CBuddyNode* GetNextChild(const CBuddyNode* child) const;
    size_t GetChildCount() const { return m_children.size(); }
    // The child's place among the children; the count when it is not one.
    size_t ChildPlace(const CBuddyNode* child) const;

    // Takes the child (child is then null) and answers true, or refuses it and leaves it with the
    // caller: a person takes no children, only the root takes groups, and no two nodes of one kind
    // in one parent share a member name. A person takes the online state and number of the first
    // person of that member in the tree. It goes right after `after`, or at the end.
    bool AddChild(std::unique_ptr<CBuddyNode>& child, CBuddyNode* after = nullptr);
    // The child, unlinked, or null when it is not a child of this node.
    std::unique_ptr<CBuddyNode> RemoveChild(CBuddyNode* child);
    void DeleteChildren();
    // Unlinks the node from its parent and frees it; nothing without a parent.
    void Delete();

    // Depth first from this node (itself first, the root skipped), ignoring letter case.
    CBuddyNode* FindByMember(std::string_view memberName, Kind kind) const;
    CBuddyNode* FindByName(std::string_view name, Kind kind) const;
    // On the root: the persons of that member (ignoring letter case), in no particular order.
    const std::vector<CBuddyNode*>& PersonsOfMember(std::string_view memberName) const;
    // On the root: the groups holding a person of that member; -1 on any other node.
    int CountGroupsWithMember(std::string_view memberName) const;
    template <typename Visit> void ForEachNode(Visit&& visit);
    // Every person's member name once, with its number (only listed persons when asked).
    void CollectMembers(CNameList& list, bool listedOnly) const;
    void ClearOnline();
    bool HasOnlinePerson() const;

    // The node's list-file line without its line feed; empty for the root.
    std::string FormatLine() const;
    bool WriteTree(IListWriter& writer) const;
    // On the root: the tree part of each file form, shown on the panel as it is read. False for a
    // tree part whose lines hold no node (none at all is an empty list), for the older form also
    // on a broken pair or a missing end line.
    bool ReadTree(IListReader& reader, IBuddyPanel& panel);
    bool ReadOldTree(IListReader& reader, IBuddyPanel& panel);

private:
    const CBuddyNode* Root() const;
    // The tree's root when this node hangs in one, else null.
    CBuddyNode* TreeRoot();
    // On the root: the persons that stand for each member (ASCII case folded), so that adding a
    // person looks through the tree only when its member is there already, and a presence report
    // finds its persons without a walk of the tree.
    void CountPersons(CBuddyNode& subtree, int delta);
    CBuddyNode* FindGroupKey(std::string_view key) const;
    CBuddyNode* FindFirst(std::string_view text, Kind kind, bool byMember) const;
    bool HoldsSameKind(const CBuddyNode& child) const;
    void CollectNewMembers(CNameList& list, bool listedOnly, std::unordered_set<std::string>& held) const;
    // A group read from a file, under a key made free by counting (Friends, Friends1, ...).
    CBuddyNode* AddUniqueGroup(std::string key, std::string name, bool open, IBuddyPanel& panel);
    CBuddyNode* AddPersonLine(CBuddyNode* group, std::string_view name, std::string_view member,
                              IBuddyPanel& panel);

    std::vector<std::unique_ptr<CBuddyNode>> m_children;
    CBuddyNode* m_parent = nullptr;
    bool m_root = false;
    std::string m_name;
    std::string m_memberName;
    uint32_t m_number = 0;
    bool m_group = false;
    bool m_online = false;
    bool m_open = false;
    bool m_listed = false;
    std::unordered_map<std::string, std::vector<CBuddyNode*>> m_personsOfMember;
};

template <typename Visit> void CBuddyNode::ForEachNode(Visit&& visit)
{
    if (!m_root)
        visit(*this);
    for (auto& child : m_children)
        child->ForEachNode(visit);
}
