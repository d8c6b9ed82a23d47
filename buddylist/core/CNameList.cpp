/*
 * Keeps names and tags in a linked list, so the cursor, an iterator into it, survives additions
 * and the removal of other nodes. That cursor is shared state: additions, successful searches,
 * removals and even writing move it, so such calls inside a loop over the same list disturb the
 * loop.
 */
#include "buddylist/core/CNameList.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxMemberKey.h"

// Copying member by member would leave the cursor pointing into the other list, so the nodes are
// added anew.
CNameList& CNameList::operator=(const CNameList& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

bool CNameList::Append(std::string name, uint32_t tag)
{
    if (m_nodes.size() >= kMaxCount)
        return false;
    m_nodes.push_back({std::move(name), tag});
    m_cursor = std::prev(m_nodes.end());
    return true;
}

bool CNameList::Add(std::string_view name, uint32_t tag, bool unique)
{
    if (unique && Find(name))
        return false;
    return Append(std::string(name), tag);
}

void CNameList::AddAll(const CNameList& other, bool unique)
{
    // Refused names, whether duplicates or past the limit, are passed over without notice.
    for (const Node& node : other.m_nodes)
        Add(node.name, node.tag, unique);
    Reset();
}

void CNameList::Assign(const CNameList& other)
{
    // Without this check Clear would empty the source before it is copied.
    if (this == &other)
        return;
    Clear();
    AddAll(other, false);
}

bool CNameList::Find(std::string_view name)
{
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if (it->name == name) {
            m_cursor = it;
            return true;
        }
    }
    return false;
}

void CNameList::Remove(std::string_view name, uint32_t tag)
{
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if (it->name == name && (tag == 0 || it->tag == tag)) {
            m_nodes.erase(it);
            // The cursor may have stood on the erased node and would then be invalid.
            Reset();
            return;
        }
    }
}

void CNameList::RemoveHead()
{
    if (!m_nodes.empty())
        m_nodes.pop_front();
    Reset();
}

void CNameList::Clear()
{
    m_nodes.clear();
    m_cursor = m_nodes.end();
}

void CNameList::Reset()
{
    // On an empty list begin() equals end(), so this gives the null cursor.
    m_cursor = m_nodes.begin();
}

bool CNameList::GetCurrent(std::string& name) const
{
    if (AtEnd())
        return false;
    name = m_cursor->name;
    return true;
}

bool CNameList::GetCurrentTag(uint32_t& tag) const
{
    if (AtEnd())
        return false;
    tag = m_cursor->tag;
    return true;
}

void CNameList::SetCurrentTag(uint32_t tag)
{
    if (!AtEnd())
        m_cursor->tag = tag;
}

bool CNameList::MoveNext()
{
    if (!AtEnd() && std::next(m_cursor) != m_nodes.end()) {
        ++m_cursor;
        return true;
    }
    Reset();
    return false;
}

bool CNameList::WriteForm(TmblNdrStream& stream, Form form)
{
    Reset();
    // Append and ReadForm keep the list within 65,535 nodes, so the 16-bit count is exact.
    stream.writeU16(GetCount(), /*network=*/true);
    for (const Node& node : m_nodes) {
        stream.writeString(form == Form::Normalised ? ZxMemberKey::normalised(node.name) : node.name);
        if (form == Form::Tagged)
            stream.writeU32(node.tag, /*network=*/true);
    }
    return !stream.failed();
}

bool CNameList::Write(TmblNdrStream& stream)
{
    return WriteForm(stream, Form::Names);
}

bool CNameList::WriteNormalized(TmblNdrStream& stream)
{
    return WriteForm(stream, Form::Normalised);
}

bool CNameList::WriteWithTags(TmblNdrStream& stream)
{
    return WriteForm(stream, Form::Tagged);
}

bool CNameList::ReadForm(TmblNdrStream& stream, bool tagged)
{
    Clear();
    uint16_t count = 0;
    bool ok = stream.readU16(count, /*network=*/true);
    // If the count says 5 and the third name cannot be read, three nodes remain and the answer is
    // false; a failed count leaves the list empty.
    for (uint16_t i = 0; ok && i < count; ++i) {
        // The node goes in even when its read fails: the entries so far plus the one cut short.
        Node node;
        ok = stream.readString(node.name) && (!tagged || stream.readU32(node.tag, /*network=*/true));
        m_nodes.push_back(std::move(node));
    }
    Reset();
    return ok;
}

bool CNameList::Read(TmblNdrStream& stream)
{
    return ReadForm(stream, false);
}

bool CNameList::ReadWithTags(TmblNdrStream& stream)
{
    return ReadForm(stream, true);
}
