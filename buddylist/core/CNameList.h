#pragma once
// A list of (member name, 32-bit tag) pairs in insertion order, with a cursor and a 16-bit count,
// and its three wire forms. Names compare exactly; callers that want case-insensitive identity
// normalise before they add.
//
// Iteration, as every caller does it:
//     list.Reset();
//     std::string name;
//     if (list.GetCurrent(name)) do { list.GetCurrent(name); ... } while (list.MoveNext());
// (MoveNext only moves the cursor: each turn reads its name again.)

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

class TmblNdrStream;

class CNameList
{
public:
    CNameList() = default;
    CNameList(const CNameList& other) { Assign(other); }
    CNameList& operator=(const CNameList& other);

    // At the tail, as the cursor. The 16-bit count never wraps: a 65,536th node is refused.
    bool Append(std::string name, uint32_t tag);
    // With unique set an existing name is left alone (the cursor then stands on it).
    bool Add(std::string_view name, uint32_t tag, bool unique);
    void AddAll(const CNameList& other, bool unique);
    void Assign(const CNameList& other);
    bool Find(std::string_view name);
    // The first node of that name whose tag is tag (0 matches any tag).
    void Remove(std::string_view name, uint32_t tag);
    void RemoveHead();
    void Clear();
    void Reset();
    bool GetCurrent(std::string& name) const;
    bool GetCurrentTag(uint32_t& tag) const;
    void SetCurrentTag(uint32_t tag);
    // Past the last node the cursor goes back to the head and the answer is false.
    bool MoveNext();
    uint16_t GetCount() const { return static_cast<uint16_t>(m_nodes.size()); }

    // u16 count, then the names (normalised, or each followed by its u32 tag). False when the
    // stream failed (a name above its write limit): the bytes must not be sent.
    bool Write(TmblNdrStream& stream);
    bool WriteNormalized(TmblNdrStream& stream);
    bool WriteWithTags(TmblNdrStream& stream);
    // Clear, then read; a cut list keeps the entries so far plus the one that failed, and false.
    bool Read(TmblNdrStream& stream);
    bool ReadWithTags(TmblNdrStream& stream);

    static constexpr size_t kMaxCount = 65535;

private:
    struct Node
    {
        std::string name;
        uint32_t tag = 0;
    };
    enum class Form
    {
        Names,
        Normalised,
        Tagged
    };
    bool WriteForm(TmblNdrStream& stream, Form form);
    bool ReadForm(TmblNdrStream& stream, bool tagged);
    bool AtEnd() const { return m_cursor == m_nodes.end(); }

    std::list<Node> m_nodes;
    std::list<Node>::iterator m_cursor = m_nodes.end(); // end() is the null cursor
};
