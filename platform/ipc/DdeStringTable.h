#pragma once
// String handles of the DDE library: one counted handle per text without regard to ASCII case
// (the first spelling is kept), for the whole process, like the platform's atoms.

#include "platform/base/StrCase.h"
#include "platform/ipc/Ipc.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace win::ipc {

class DdeStringTable
{
public:
    static constexpr size_t kMaxLength = 255;

    static DdeStringTable& Get();

    // A new reference to the text's handle; null for an empty or too long text.
    HSZ create(std::string_view text);
    bool free(HSZ hsz);
    bool keep(HSZ hsz);
    std::optional<std::string> text(HSZ hsz);

private:
    struct Entry
    {
        std::string text;
        size_t count = 0;
    };

    std::mutex m_mutex;
    uintptr_t m_next = 1;
    std::map<uintptr_t, Entry> m_byHandle;
    std::map<std::string, uintptr_t, LessNoCase> m_byText;
};

// A handle for the duration of a scope (for the names handed to a callback).
class ScopedHsz
{
public:
    explicit ScopedHsz(std::string_view text)
        : m_hsz(text.empty() ? nullptr : DdeStringTable::Get().create(text))
    {
    }
    ~ScopedHsz()
    {
        if (m_hsz)
            DdeStringTable::Get().free(m_hsz);
    }
    ScopedHsz(const ScopedHsz&) = delete;
    ScopedHsz& operator=(const ScopedHsz&) = delete;
    HSZ get() const { return m_hsz; }

private:
    HSZ m_hsz;
};

} // namespace win::ipc
