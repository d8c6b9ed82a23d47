// The three local pages the browser views show while no page of the community is available.

#include "client/core/app/CRarozedApp.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

struct LocalPage
{
    const char* fileName;
    const char* text; // "\n" is stored as CR LF, as text-mode files are
};

const LocalPage kLocalPages[] = {
    {"welcome.htm",
     "<HTML>\n<HEAD>\n<TITLE>Welcome to VOzeda</TITLE>\n</HEAD>\n<BODY BGCOLOR=#9999ff>\n"
     "<H2><CENTER><HR><BR>\n<BR>\n"
     "Welcome to VOzeda</CENTER>\n</H2>\n<H3><CENTER>Connecting to community...<BR>\n<HR></CENTER>\n</H3>\n"
     "</BODY>\n</HTML>"},
    {"blank.htm", "<HTML>\n<HEAD>\n<TITLE>Rarozed</TITLE>\n</HEAD>\n<BODY>\n</BODY>\n</HTML>\n"},
    {"error.htm",
     "<HTML>\n<HEAD>\n<TITLE>VOzeda</TITLE>\n</HEAD>\n<BODY BGCOLOR=#9999ff>\n"
     "<H2><CENTER><HR><BR>\n<BR>\n"
     "ERROR</CENTER>\n</H2>\n<H3><CENTER>The requested URL could not be retrieved<BR>\n<HR></CENTER>\n</H3>\n"
     "</BODY>\n</HTML>"},
};

std::string TextModeBytes(const char* text)
{
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            out += '\r';
        out += *c;
    }
    return out;
}

bool CanOpenForReading(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

void CRarozedApp::WriteLocalPages()
{
    const std::string home = win::paths::HomeFolder();
    std::string* const paths[] = {&m_welcomePage, &m_blankPage, &m_errorPage};
    bool allPresent = true;
    for (size_t i = 0; i < std::size(kLocalPages); ++i) {
        *paths[i] = home + "/" + kLocalPages[i].fileName;
        allPresent = CanOpenForReading(*paths[i]) && allPresent;
    }
    // Without a home folder the names would lead to the root: nothing is written.
    if (allPresent || home.empty())
        return;
    // A page that cannot be written is skipped: the view then shows its own error.
    for (size_t i = 0; i < std::size(kLocalPages); ++i)
        win::files::ReplaceFile(*paths[i], TextModeBytes(kLocalPages[i].text));
}
