#pragma once
// The quoted fields of the module's own store files (registry, secrets): a line holds fields
// separated by one blank, each a bare word or a quoted byte string. Inside quotes, bytes
// 0x20..0x7E other than '"' and '%' stand for themselves and any other byte is written %XX, so
// any byte survives and no field holds a line end.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>

namespace win::profile {

void AppendQuoted(std::string& out, std::string_view bytes);

class FieldReader
{
public:
    explicit FieldReader(std::string_view line) : m_rest(line) {}

    // Each reads the next field (after the separating blank when it is not the first) and fails
    // when the field is missing or malformed.
    bool word(std::string_view& out);
    // Fails when the decoded bytes would exceed limit.
    bool quoted(std::string& out, size_t limit);
    // Decimal, at most 10 digits, no sign, at most 0xFFFFFFFF.
    bool number(DWORD& out);
    bool atEnd() const { return m_rest.empty(); }

private:
    bool separator();

    std::string_view m_rest;
    bool m_first = true;
};

} // namespace win::profile
