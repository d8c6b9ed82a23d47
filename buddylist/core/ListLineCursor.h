#pragma once
// Lines of a list file held in memory, split as the list file has always split them: one CR or
// LF at the start of a read is the rest of the previous line's break and is skipped, then the
// line runs to the next CR, LF or the end. So "a\r\nb" and "a\n\nb" give a, b, and "a\r\n\r\nb"
// gives a, "", b. A line longer than kMaxLine bytes is skipped whole.

#include "buddylist/core/IListLines.h"

#include <cstddef>
#include <string>

class ListLineCursor : public IListReader
{
public:
    explicit ListLineCursor(std::string bytes = {}) : m_bytes(std::move(bytes)) {}

    bool ReadLine(std::string& line) override;

    static constexpr size_t kMaxLine = 64 * 1024;

private:
    bool ReadOne(std::string& line, bool& tooLong);

    std::string m_bytes;
    size_t m_pos = 0;
};
