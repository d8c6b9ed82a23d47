/*
 * Opens one DDE session, sends a command string through it piece by piece and closes it again.
 * Pieces go out in order, each with the shared timeout. A piece that fails is reported and the
 * rest are still sent.
 */
#include "client/browser/slideshow/CSlideShowClient.h"

#include "platform/base/Trace.h"

namespace {

constexpr const char* kService = "CssPlug";
constexpr const char* kTopic = "SlideShow";

} // namespace

void CSlideShowClient::Execute(const std::string& commands)
{
    if (!start(nullptr, nullptr) || !connect(kService, kTopic, nullptr)) {
        win::OutputDebugString("CSlideShowClient: the DDE session with the slide show could not be made\n");
        return;
    }
    size_t begin = 0;
    // For "a;;b" this sends "a" and "b". After "a;" begin equals the size, which gives one last
    // empty piece, skipped below.
    while (begin <= commands.size()) {
        size_t end = commands.find(';', begin);
        if (end == std::string::npos)
            end = commands.size();
        std::string piece = commands.substr(begin, end - begin);
        if (!piece.empty() && !execute(piece.c_str(), 0, kTmblDdeTimeoutMs))
            win::OutputDebugString("CSlideShowClient: a message could not be sent to the slide show\n");
        begin = end + 1;
    }
    disconnect(0);
}
