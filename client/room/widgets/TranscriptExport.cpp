/*
 * Turns transcript lines into tab-separated text with CRLF row ends and writes it to a file,
 * reporting how that went.
 */
#include "client/room/widgets/TranscriptExport.h"

#include "platform/base/AtomicFile.h"

std::string TranscriptExportBytes(const std::vector<std::string>& names, const std::vector<CTranscriptLine>& lines)
{
    std::string bytes;
    // Names and lines pair by index up to the shorter list: three lines with two names give two
    // rows.
    for (size_t i = 0; i < lines.size() && i < names.size(); ++i)
        bytes += names[i] + "\t" + lines[i].text + "\r\n";
    return bytes;
}

TranscriptSaveResult SaveTranscriptFile(const std::string& path, const std::vector<std::string>& names,
                                        const std::vector<CTranscriptLine>& lines)
{
    // Returns before the path is used, so an existing file stays as it was.
    if (lines.empty())
        return TranscriptSaveResult::NothingToSave;
    return win::files::ReplaceFile(path, TranscriptExportBytes(names, lines)) ? TranscriptSaveResult::Saved
                                                                               : TranscriptSaveResult::WriteFailed;
}
