#pragma once
// The person the people page's member menu acts on: a row's node (the list keeps it) or a node
// made for the menu alone (owned here). Setting a new person or releasing frees an owned node
// exactly once, so a failed or cancelled menu cannot leak it or leave a stale owner.

#include "client/community/people/CPeopleNode.h"

#include <memory>

class PeopleMenuContext
{
public:
    void Set(CPeopleNode& node) { Release(), m_node = &node; }
    void Set(std::unique_ptr<CPeopleNode> node)
    {
        Release(), m_owned = std::move(node), m_node = m_owned.get();
    }
    void Release() { m_node = nullptr, m_owned.reset(); }

    CPeopleNode* Node() const { return m_node; }
    bool Owned() const { return m_owned != nullptr; }

private:
    CPeopleNode* m_node = nullptr;
    std::unique_ptr<CPeopleNode> m_owned;
};
