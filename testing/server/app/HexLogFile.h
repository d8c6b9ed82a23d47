#pragma once
// The file zxtestserver writes its hex log into: made anew, one line a frame, each line written
// out at once so that the log can be read while the server runs and survives its end.

#include <cstdio>
#include <string>

namespace zxtest {

class HexLogFile
{
public:
    HexLogFile() = default;
    ~HexLogFile();
    HexLogFile(const HexLogFile&) = delete;
    HexLogFile& operator=(const HexLogFile&) = delete;

    bool open(const std::string& path);
    const std::string& error() const { return m_error; }
    void write(const std::string& line);

private:
    std::FILE* m_file = nullptr;
    std::string m_error;
};

} // namespace zxtest
