/*
 * Joins names and lines pairwise into one block of bytes and has it replace the file in a single
 * call.
 */
#include "widgets/TranscriptExport.h"

#include "platform/base/AtomicFile.h"
#include "platform/profile/ProfileFiles.h"

namespace {

// The lines of private conversations: a new file is the member's alone.
constexpr unsigned kNewTranscriptFileMode = 0600;

} // namespace

std::string TranscriptExportBytes(const std::vector<std::string>& names, const std::vector<CTranscriptLine>& lines)
{
    std::string bytes;
    // Names and lines belong together by index; the shorter list sets the end.
    for (size_t i = 0; i < lines.size() && i < names.size(); ++i)
        bytes += names[i] + "\t" + lines[i].text + "\r\n";
    return bytes;
}

TranscriptSaveResult SaveTranscriptFile(const std::string& path, const std::vector<std::string>& names,
                                        const std::vector<CTranscriptLine>& lines)
{
    if (lines.empty())
        return TranscriptSaveResult::NothingToSave;
    // The mode is looked up before the replacement, while the old file is still there to be asked.
    const unsigned mode = win::profile::ModeOr(path, kNewTranscriptFileMode);
    return win::files::ReplaceFile(path, TranscriptExportBytes(names, lines), mode)
               ? TranscriptSaveResult::Saved
               : TranscriptSaveResult::WriteFailed;
}
