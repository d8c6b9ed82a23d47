/*
 * Turns a place link, a command line or a small place file into one set of place values, which
 * ToCommand copies out. Links and command lines start from reset values; a command line without a
 * known key is taken as the path of a place file. Places pass the address policy, and a community
 * must be a configured server or stand in the server list file, or the default server takes its
 * place. The buddy list hears of the community only after these checks.
 */
#include "client/browser/links/CPlaceAddress.h"

#include "client/core/commands/AddressPolicy.h"
#include "client/core/programs/IBuddyListNotice.h"
#include "client/core/signon/LoopbackRule.h"
#include "client/core/signon/ServerList.h"
#include "platform/base/StrCase.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The suite's own place-link scheme (string 561 of the resource library).
constexpr const char* kPlaceLinkScheme = "zx://";

// Leading white space and a sign allowed, reading stops at the first non-digit, no digits give 0.
int ReadDecimalPrefix(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // strtol stops at the limits of long, which can be wider than int; the clamp makes
    // "3000000000" INT_MAX instead of a wrapped number.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool IsPlaceFileSpace(char c)
{
    // The cast matters for bytes above 127: a negative char is not a valid argument of isspace.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

CPlaceAddress::CPlaceAddress(PlaceAddressContext context) : m_context(std::move(context)) {}

void CPlaceAddress::Reset()
{
    m_community.clear();
    m_server.clear();
    m_place.clear();
    m_replicated = 0;
    m_replica = 1;
    m_name.clear();
    m_directory = 0;
    m_layout = kNoLayout;
    m_gameName.clear();
}

// The index in the table is the layout number, from Classic as 0 to Text as 3, so the order must
// stay. The first match wins, and a word that matches none gives kNoLayout.
int CPlaceAddress::ParseLayoutName(const std::string& word)
{
    static constexpr const char* layouts[] = {"Classic", "Browser", "Avatars", "Text"};
    for (int i = 0; i < 4; ++i)
        if (PrefixMatch(layouts[i], 1, word))
            return i;
    return kNoLayout;
}

// Splits a link into the page and the parameter text. A link of the suite's own scheme is
// parameters throughout and leaves page untouched; another link counts only with ZXURL equal to 1,
// and the page is then put together from the text around the parameters.
bool CPlaceAddress::SplitPlaceLink(const std::string& link, std::string& page, std::string& parameters,
                                   int& ownScheme)
{
    if (StartsWithNoCase(kPlaceLinkScheme, link)) {
        ownScheme = 1;
        parameters = link;
        return true;
    }
    std::string value;
    int position = 0;
    if (!GetParameter(link, "ZXURL", 5, value, position) || value != "1")
        return false;
    page = link.substr(0, position);
    const size_t equals = link.find('=', position);
    const std::string rest = link.substr(equals);
    // A '?' after the key ends the client's parameters and begins the page's own query. With rest
    // "=1&Name=Den?id=7" the parameters are "=1&Name=Den" and "?id=7" goes back onto the page.
    const size_t query = rest.find('?');
    if (query != std::string::npos) {
        parameters = rest.substr(0, query);
        page += rest.substr(query);
    } else {
        parameters = rest;
    }
    ownScheme = 0;
    return true;
}

bool CPlaceAddress::ParsePlaceUrl(const std::string& link)
{
    Reset();
    if (RefuseOverlong(link, "a place link"))
        return false;
    std::string page, parameters, value;
    int ownScheme = 0, position = 0;
    if (!SplitPlaceLink(link, page, parameters, ownScheme))
        return false;
    if (ownScheme) {
        if (GetParameter(parameters, "Place", 1, value, position)) {
            // The place runs to the very end of the link: its own '&' and '?' belong to it.
            m_place = parameters.substr(parameters.find('=', position) + 1);
            if (StartsWithNoCase("http:/", m_place) && !StartsWithNoCase("http://", m_place))
                m_place = "http://" + m_place.substr(6);
        }
    } else {
        m_place = page;
    }
    // Decoding comes first, so the policy judges the real address and not its encoded form.
    DecodeText(m_place);
    ClearUnlessAllowedPlace(m_place);
    if (GetParameter(parameters, "Community", 1, value, position))
        m_community = value;
    CheckCommunity(EmptyCommunity::ClearServer);
    if (GetParameter(parameters, "Name", 1, value, position))
        m_name = value;
    // The key alone marks the place as replicated and its value is the replica number: "3" gives
    // 3, "-2" gives 1, and a value without digits gives 0.
    if (GetParameter(parameters, "Replicated", 1, value, position)) {
        m_replicated = 1;
        m_replica = ReadDecimalPrefix(value);
        if (m_replica < 0)
            m_replica = 1;
    }
    int flag = 0;
    // A word that is neither yes nor no leaves the 0 from Reset.
    if (GetParameter(parameters, "Directory", 1, value, position) && ParseYesNo(value, flag))
        m_directory = flag;
    if (GetParameter(parameters, "Layout", 1, value, position))
        m_layout = ParseLayoutName(value);
    if (GetParameter(parameters, "GameName", 1, value, position)) {
        m_gameName = value;
        // Drops one trailing slash, so "chess/" becomes "chess".
        if (!m_gameName.empty() && m_gameName.back() == '/')
            m_gameName.pop_back();
    }
    NotifyBuddyList();
    return true;
}

// The names do not pair up one to one: replicaIndex takes the 0 or 1 of m_replicated, replicaCount
// the number in m_replica, and communityTitle the server address in m_server.
PlaceCommand CPlaceAddress::ToCommand() const
{
    PlaceCommand command;
    command.community = m_community;
    command.communityTitle = m_server;
    command.place = m_place;
    command.replicaIndex = m_replicated;
    command.replicaCount = m_replica;
    command.name = m_name;
    command.directory = m_directory;
    command.layout = m_layout;
    command.gameName = m_gameName;
    return command;
}

void CPlaceAddress::ParseCommandLine(const std::string& commandLine)
{
    // An overlong line also clears the values of an earlier parse, so ToCommand cannot repeat an
    // old place.
    if (RefuseOverlong(commandLine, "a command line")) {
        Reset();
        return;
    }
    // The buddy-list program starts the chat client with a place link whose place is encoded.
    if (StartsWithNoCase(kPlaceLinkScheme, commandLine)) {
        // Resets the values and tells the buddy list itself, so nothing is left to do here.
        ParsePlaceUrl(commandLine);
        return;
    }
    Reset();
    bool keyFound = false;
    std::string value;
    int position = 0;
    if (GetParameter(commandLine, "Community", 1, value, position)) {
        m_community = value;
        keyFound = true;
    }
    CheckCommunity(EmptyCommunity::ClearServer);
    if (GetParameter(commandLine, "Place", 1, value, position)) {
        keyFound = true;
        const size_t start = commandLine.find('=', position) + 1;
        const size_t end = commandLine.find(' ', start);
        m_place = commandLine.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ClearUnlessAllowedPlace(m_place);
    }
    if (GetParameter(commandLine, "Name", 1, value, position)) {
        m_name = value;
        keyFound = true;
    }
    int flag = 0;
    if (GetParameter(commandLine, "Directory", 1, value, position)) {
        // The key counts as found even when its value is not understood, which keeps the line from
        // being taken as a file path.
        keyFound = true;
        if (ParseYesNo(value, flag))
            m_directory = flag;
    }
    if (GetParameter(commandLine, "Layout", 1, value, position)) {
        keyFound = true;
        m_layout = ParseLayoutName(value);
    }
    if (!keyFound) {
        size_t start = 0;
        while (start < commandLine.size() && IsPlaceFileSpace(commandLine[start]))
            ++start;
        // All that follows the leading white space is the path, so a path may contain spaces.
        if (start < commandLine.size())
            ParsePlaceFile(commandLine.substr(start));
    }
    NotifyBuddyList();
}

bool CPlaceAddress::ParsePlaceFile(const std::string& path)
{
    if (path.empty())
        return false;
    // Whatever the command line names: never through a link, never a device or a pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    // Checks the open descriptor and not the path, so the file examined is the very one read
    // below.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > kMaxPlaceFileBytes) {
        ::close(fd);
        return false;
    }
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    // The file can grow after the size check, so the loop has its own limit; it stops once the
    // text is over the limit, and the whole file is then refused.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 &&
           bytes.size() <= static_cast<size_t>(kMaxPlaceFileBytes))
        bytes.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    if (got < 0 || bytes.size() > static_cast<size_t>(kMaxPlaceFileBytes))
        return false;

    bool keyRead = false;
    size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && IsPlaceFileSpace(bytes[i]))
            ++i;
        const size_t start = i;
        while (i < bytes.size() && !IsPlaceFileSpace(bytes[i]))
            ++i;
        // White space ends a word, so no value in the file can contain any. An overlong word is
        // skipped and the rest of the file still counts.
        if (i > start && i - start <= kMaxPlaceFileWord)
            ReadPlaceFileWord(bytes.substr(start, i - start), keyRead);
    }

    // A one-time hand-over: removed only when it is ours, it was one, and it is still the file read.
    struct stat now {};
    // A file that gave no key stays, so an ordinary file named by mistake is not deleted. Device
    // and inode tell whether the path still names the file read, and lstat looks at the path
    // itself, not at a link's target.
    if (keyRead && opened.st_uid == ::geteuid() && ::lstat(path.c_str(), &now) == 0 &&
        now.st_dev == opened.st_dev && now.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    NotifyBuddyList();
    // True says that the file was read, not that it held a key or could be removed.
    return true;
}

// Takes one word of the file. keyRead is only ever set here, never cleared, so it gathers over all
// words.
void CPlaceAddress::ReadPlaceFileWord(const std::string& word, bool& keyRead)
{
    std::string value;
    int position = 0;
    if (GetParameter(word, "Community", 1, value, position)) {
        m_community = value;
        keyRead = true;
    }
    // Runs for each word, also before a community was read, so an empty community must leave
    // m_server alone here.
    CheckCommunity(EmptyCommunity::KeepServer);
    if (GetParameter(word, "Place", 1, value, position)) {
        m_place = word.substr(word.rfind('=') + 1);
        ClearUnlessAllowedPlace(m_place);
        keyRead = true;
    }
    int flag = 0;
    if (GetParameter(word, "Directory", 1, value, position)) {
        keyRead = true;
        if (ParseYesNo(value, flag))
            m_directory = flag;
    }
    if (GetParameter(word, "Layout", 1, value, position)) {
        keyRead = true;
        m_layout = ParseLayoutName(value);
    }
}

// Settles m_community and m_server together. The default and the adult server are accepted without
// a look at the list and leave m_server as it was; a listed address is copied to m_server; any
// other community is replaced by the default server.
void CPlaceAddress::CheckCommunity(EmptyCommunity onEmpty)
{
    if (m_community.empty()) {
        if (onEmpty == EmptyCommunity::ClearServer)
            m_server.clear();
        return;
    }
    const CommunityServers& servers = m_context.servers;
    // The loopback rule goes first, because its result is what the comparisons below must judge.
    m_community = ApplyLoopbackRule(m_community, servers.defaultServer);
    if (m_community == servers.defaultServer ||
        (!servers.adultServer.empty() && m_community == servers.adultServer))
        return;
    if (IsListedServer())
        m_server = m_community;
    else
        m_community = servers.defaultServer;
}

// A listed community is one of the list's server addresses, not a fragment of the file.
bool CPlaceAddress::IsListedServer() const
{
    // The file is read anew for each check, so a changed list takes effect at once. An unreadable
    // list lists nothing, which sends the community to the default server.
    const auto list = ReadServerListFile(m_context.serverListPath);
    if (!list)
        return false;
    for (const ServerListEntry& entry : *list)
        if (!entry.address.empty() && win::EqualsNoCase(entry.address, m_community))
            return true;
    return false;
}

void CPlaceAddress::NotifyBuddyList()
{
    // The buddy list is optional. When present it gets the checked community, which may be empty,
    // and two empty texts.
    if (m_context.buddyList)
        m_context.buddyList->SendBuddyListConnect(m_community, std::string(), std::string());
}
