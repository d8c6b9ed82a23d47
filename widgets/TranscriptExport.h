#pragma once
// The transcript as a text file: one line per source line, name TAB text CR LF, the bytes held;
// separator rows are not written.

#include "widgets/CTranscriptRow.h"

#include <string>
#include <vector>

std::string TranscriptExportBytes(const std::vector<std::string>& names, const std::vector<CTranscriptLine>& lines);

enum class TranscriptSaveResult
{
    Saved,
    NothingToSave, // no lines: no file is written
    WriteFailed,   // the old file, if any, is left as it was
};

// Replaces the file at path whole (temporary file and rename), keeping an existing file's mode;
// a new file is made 0600.
TranscriptSaveResult SaveTranscriptFile(const std::string& path, const std::vector<std::string>& names,
                                        const std::vector<CTranscriptLine>& lines);
