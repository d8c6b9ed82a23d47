/*
 * Hands out counted handles for texts, with one map from text to handle and one from handle to
 * text and count. Both maps change together under the mutex, so a text has an entry in one exactly
 * while it has one in the other.
 */
#include "platform/ipc/DdeStringTable.h"

namespace win::ipc {

DdeStringTable& DdeStringTable::Get()
{
    static DdeStringTable* t = new DdeStringTable;
    return *t;
}

HSZ DdeStringTable::create(std::string_view text)
{
    if (text.empty() || text.size() > kMaxLength || text.find('\0') != std::string_view::npos)
        return nullptr;
    std::lock_guard lock(m_mutex);
    auto it = m_byText.find(text);
    uintptr_t id;
    if (it != m_byText.end()) {
        id = it->second;
    } else {
        id = m_next++;
        m_byHandle[id].text = std::string(text);
        m_byText.emplace(std::string(text), id);
    }
    // Counts new and known texts alike: creating "Calc" and then "CALC" gives one handle with
    // count 2, so it takes two frees to drop it.
    ++m_byHandle[id].count;
    return reinterpret_cast<HSZ>(id);
}

bool DdeStringTable::free(HSZ hsz)
{
    std::lock_guard lock(m_mutex);
    auto it = m_byHandle.find(reinterpret_cast<uintptr_t>(hsz));
    if (it == m_byHandle.end())
        return false;
    if (--it->second.count == 0) {
        // The text map goes first, because its key is read from the entry the next line destroys.
        m_byText.erase(it->second.text);
        m_byHandle.erase(it);
    }
    return true;
}

bool DdeStringTable::keep(HSZ hsz)
{
    std::lock_guard lock(m_mutex);
    // Ids start at 1, so a null handle is not found and gives false.
    auto it = m_byHandle.find(reinterpret_cast<uintptr_t>(hsz));
    if (it == m_byHandle.end())
        return false;
    ++it->second.count;
    return true;
}

std::optional<std::string> DdeStringTable::text(HSZ hsz)
{
    std::lock_guard lock(m_mutex);
    auto it = m_byHandle.find(reinterpret_cast<uintptr_t>(hsz));
    if (it == m_byHandle.end())
        return std::nullopt;
    return it->second.text;
}

} // namespace win::ipc
