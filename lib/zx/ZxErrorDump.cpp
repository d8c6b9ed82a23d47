/*
 * Turns a bad message and the session's saved frames into text and appends it to a file.
 * dumpProtocolError gets the whole text from zxErrorDumpText, which lists the bytes of each buffer
 * present through appendBytes. The buffers are borrowed through the dump's pointers, so they must
 * outlive the call.
 */
#include "lib/zx/ZxErrorDump.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblError.h"
#include "lib/tmbl/TmblText.h"
#include "lib/zx/ZxMessageTypes.h"
#include "platform/base/Format.h"
#include "platform/base/Paths.h"

#include <cstdio>

namespace {

void appendBytes(std::string& out, const TmblBuffer& bytes)
{
    for (uint32_t i = 0; i < bytes.length(); ++i) {
        // A row holds 16 bytes and begins with the decimal offset of its first one: 18 bytes give
        // rows labelled 0 and 16.
        if (i % 16 == 0)
            out += win::Format("\n%6d: ", i);
        out += win::Format("%2x  ", bytes.data()[i]);
    }
}

} // namespace

std::string zxErrorDumpText(const ZxErrorDump& dump)
{
    std::string text = win::Format("Bad message %s %s (version %hu.%hu/%hu.%hu), module=%u, err=%u.\n",
                                   dump.direction, dump.channelName, kZxMajorVersion, kZxMinorVersion,
                                   dump.peerMajor, dump.peerMinor, dump.module, dump.code);
    text += win::Format("Detected at %s\n", tmblTimestamp());
    // The message may be absent too; its length is then given as 0 and no bytes follow.
    uint32_t length = dump.message ? dump.message->length() : 0;
    text += win::Format("Message length %u, bug identified at offset 0x%X.\n", length, dump.offset);
    if (dump.message)
        appendBytes(text, *dump.message);
    if (dump.original) {
        text += win::Format("\nOriginal message length was %lu", dump.original->length());
        appendBytes(text, *dump.original);
    }
    if (dump.last) {
        text += win::Format("\nLast message length was %lu", dump.last->length());
        appendBytes(text, *dump.last);
    }
    if (dump.preLast) {
        text += win::Format("\nPre-last message length was %lu", dump.preLast->length());
        appendBytes(text, *dump.preLast);
    }
    text += "\n\n\n";
    return text;
}

void dumpProtocolError(const std::string& fileName, const ZxErrorDump& dump)
{
    std::string path = win::paths::Resolve(fileName);
    // An empty path never reaches fopen and is reported like a file that cannot be opened. Append
    // mode keeps earlier dumps.
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!file) {
        tmblReportError("Protocol error", "Could not dump bug into `%s'", fileName);
        return;
    }
    std::string text = zxErrorDumpText(dump);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    tmblReportError("Protocol error", "Please send '%s' to %s", fileName, dump.supportAddress);
}
