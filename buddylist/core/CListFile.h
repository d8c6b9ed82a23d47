#pragma once
// The list-file object through which the buddy manager reads and writes a list file. Every read
// mode opens the file read-only (so a read-only list file loads) and takes its bytes at once; a
// write mode (any mode without "r") collects the lines, and Close replaces the file
// atomically (temporary file, mode 0600, renamed over the target only when complete, under the
// folder lock): a failed write or close leaves the old file as it was. The object does not close
// itself when destroyed; its owner closes it first.

#include "buddylist/core/IListLines.h"
#include "buddylist/core/ListLineCursor.h"

#include <optional>
#include <string>

class CListFile : public IListReader, public IListWriter
{
public:
    ~CListFile() override = default;

    // mode: the standard library's open modes ("r+t", "w+t", ...).
    virtual bool Open(const std::string& path, const std::string& mode);
    // No open file: false. A write mode's lines reach the file here.
    virtual bool Close();
    bool ReadLine(std::string& line) override;
    // An empty text writes nothing and answers false.
    bool WriteLine(std::string_view text) override;
    // The file dialog, with the dialogs; open: for opening, else for saving.
    virtual bool AskFileName(bool open, std::string& path) = 0;

private:
    enum class State
    {
        Closed,
        Reading,
        Writing
    };
    State m_state = State::Closed;
    std::string m_path;
    std::optional<ListLineCursor> m_lines;
    std::string m_written;
};
