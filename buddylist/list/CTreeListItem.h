#pragma once
// One shown node of a tree list; the root item has no node. An item owns its children, kept in
// display order.

#include <cstdint>
#include <memory>
#include <vector>

class CBuddyNode;

class CTreeListItem
{
public:
    // Bit 0 of the flags: the row can be opened (a group).
    static constexpr uint32_t Expandable = 1;

    CTreeListItem(CTreeListItem* parent, CBuddyNode* node);
    CTreeListItem(const CTreeListItem&) = delete;
    CTreeListItem& operator=(const CTreeListItem&) = delete;

    CTreeListItem* GetParent() const { return m_parent; }
    int GetLevel() const { return m_level; }
    CBuddyNode* GetNode() const { return m_node; }
    const std::vector<std::unique_ptr<CTreeListItem>>& GetChildren() const { return m_children; }

    bool IsCurrent() const { return m_current; }
    void SetCurrent(bool current) { m_current = current; }
    bool IsMarked() const { return m_marked; }
    void SetMarked(bool marked) { m_marked = marked; }
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    bool IsExpandable() const { return (m_flags & Expandable) != 0; }

    // The new child goes before `before`, or at the end when it is null.
    CTreeListItem* InsertChild(std::unique_ptr<CTreeListItem> child, const CTreeListItem* before);
    // The child, unlinked; null when it is not a child of this item.
    std::unique_ptr<CTreeListItem> RemoveChild(const CTreeListItem* child);

private:
    CTreeListItem* m_parent;
    int m_level;
    CBuddyNode* m_node;
    std::vector<std::unique_ptr<CTreeListItem>> m_children;
    bool m_current = false;
    bool m_marked = false;
    bool m_open = false;
    uint32_t m_flags = 0;
};
