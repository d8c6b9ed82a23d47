#pragma once
// The two sides of a buddy-list file as the tree and the manager see them: lines in, lines out.

#include <string>
#include <string_view>

class IListReader
{
public:
    virtual ~IListReader() = default;
    // The next line without its line break; false when the file ends before its first byte.
    virtual bool ReadLine(std::string& line) = 0;
};

class IListWriter
{
public:
    virtual ~IListWriter() = default;
    // Exactly the bytes given (callers add the line feed); false when they were not all written.
    virtual bool WriteLine(std::string_view text) = 0;
};
