#pragma once
// Where the chat client should go (community server, place, replica, member name, layout, game),
// read from a place link, the program's command line or a hand-over file. Every source passes the
// community check: a link or a command line can only lead to a built-in or a listed server.

#include "client/browser/links/CUrlParser.h"
#include "client/core/commands/PlaceCommand.h"
#include "client/core/signon/CommunityServers.h"

#include <string>

class IBuddyListNotice;

// What the parsers consult: the built-in servers, the server list's path, and the buddy-list
// notice each parse ends with (may be null).
struct PlaceAddressContext
{
    CommunityServers servers;
    std::string serverListPath;
    IBuddyListNotice* buddyList = nullptr;
};

class CPlaceAddress : public CUrlParser
{
public:
    static constexpr int kNoLayout = PlaceCommand::kNoLayout;
    // A hand-over file bigger than this is not one the suite wrote.
    static constexpr long kMaxPlaceFileBytes = 64 * 1024;
    static constexpr size_t kMaxPlaceFileWord = 127;

    explicit CPlaceAddress(PlaceAddressContext context);

    void Reset();
    bool HasCommunity() const { return !m_community.empty(); }
    bool HasPlaceUrl() const { return !m_place.empty(); }
    bool HasName() const { return !m_name.empty(); }
    bool HasGameName() const { return !m_gameName.empty(); }
    bool HasLayout() const { return m_layout != kNoLayout; }
    int IsReplicated() const { return m_replicated; }

    std::string GetCommunity() const { return m_community; }
    std::string GetServer() const { return m_server; }
    std::string GetPlaceUrl() const { return m_place; }
    std::string GetName() const { return m_name; }
    std::string GetGameName() const { return m_gameName; }
    int GetReplica() const { return m_replica; }
    int GetDirectory() const { return m_directory; }
    int GetLayout() const { return m_layout; }

    // What the application carries out of this address.
    PlaceCommand ToCommand() const;

    static int ParseLayoutName(const std::string& word);
    // True for a link in the suite's own scheme (ownScheme 1, parameters = whole link) or a web
    // address carrying ZXURL=1 (page = the address without that parameter).
    static bool SplitPlaceLink(const std::string& link, std::string& page, std::string& parameters,
                               int& ownScheme);

    // A link or command line longer than kMaxLinkBytes is refused: the record stays reset.
    bool ParsePlaceUrl(const std::string& link);
    void ParseCommandLine(const std::string& commandLine);
    bool ParsePlaceFile(const std::string& path);

private:
    enum class EmptyCommunity { ClearServer, KeepServer };
    void CheckCommunity(EmptyCommunity onEmpty);
    bool IsListedServer() const;
    void ReadPlaceFileWord(const std::string& word, bool& keyRead);
    void NotifyBuddyList();

    PlaceAddressContext m_context;
    std::string m_community;
    std::string m_server;
    std::string m_place;
    int m_replicated = 0;
    int m_replica = 1;
    std::string m_name;
    int m_directory = 0;
    int m_layout = kNoLayout;
    std::string m_gameName;
};
