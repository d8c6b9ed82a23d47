#pragma once
// The stateful place model of the server: places by URL with their two containers and the
// entry a test sets for them, members (the clients', with the member type they signed on with,
// and members the model plays itself), groups of the four kinds with seats, place operations
// relayed to the members of a place who can see them (a chat line to everyone within its target,
// the speaker too), group creation and dissolving by the client's rules, groups moved to
// another place by the server, whisper routing (and blocking), broadcasts (a client's relayed
// only from the staff who may send them), service requests and replies with the proof exchange
// of service 289, the member search, elements described on request (message 21), moderation
// requests (applied only from moderators), the stage's invitations (operations 28 and 29, taken
// only from hosts), and place lists; attributes and pictures of every element, auditorium rows,
// refusals a test scripts, and the server's own orders on members (flags, ejects, removal from
// the room, privileged errors). It reads the clients' messages and writes its answers with the
// server's own reader and writer; where an answer goes is the sink's business.

#include "server/session/ServerConfig.h"
#include "server/session/SignOnRequest.h"
#include "server/services/AuditoriumService.h"
#include "server/services/GameService.h"
#include "server/place/BroadcastRecord.h"
#include "server/services/BuddyListService.h"
#include "server/services/ConferenceService.h"
#include "server/services/ListStoreService.h"
#include "server/services/MemberLocation.h"
#include "server/place/MemberRef.h"
#include "server/services/MemberSearch.h"
#include "server/place/ModerationRequest.h"
#include "server/place/ModelNode.h"
#include "server/place/ModelPlace.h"
#include "server/services/ServerProof.h"
#include "server/place/StageRequest.h"
#include "server/place/TypeWord.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

namespace zxserver {

class PlaceModel
{
public:
    using Sink = std::function<void(int connection, std::string message)>;

    explicit PlaceModel(Sink sink);
    ~PlaceModel();
    PlaceModel(const PlaceModel&) = delete;
    PlaceModel& operator=(const PlaceModel&) = delete;

    // ---- the scene ----
    // The room of a place a client opens that nobody defined.
    static constexpr uint16_t kOpenedRoomSeats = 50;
    // A place with a room of roomSeats seats; its ids come from the model's counter.
    // A title (PlaceEntry::title) names it in the places list, which otherwise gives its URL.
    void definePlace(const std::string& url, uint16_t roomSeats, uint16_t type = TypeWord::OrdinaryPlace,
                     const std::string& title = std::string());
    // An auditorium with a stage of stageSeats seats and its rows, which its description tells
    // and which stand in list1 (row k: list1's id plus k, named by the label and k); a member
    // who asks for no seat, or seat 0, in a row gets its lowest free seat.
    void defineAuditorium(const std::string& url, uint16_t stageSeats, AuditoriumRows rows,
                          uint16_t type = TypeWord::Auditorium);
    // How the place describes itself to members who enter it from now on; false when there is
    // no such place.
    bool setEntry(const std::string& url, PlaceEntry entry);
    // An auditorium's stage takes the member of that name when it enters, as a guest its host
    // invited; false when there is no such place.
    bool inviteToStage(const std::string& url, const std::string& name);
    // The place's title in the places list (PlaceEntry::title); false when there is no such place.
    bool setTitle(const std::string& url, const std::string& title);
    // An attribute of an element of the place (0: its room), sent with the element's record
    // (an auditorium's room carries its page as 21 and its slide-show command as 23); clients
    // that see the element hear the change (operation 19). False when there is no such element.
    bool setAttribute(const std::string& url, uint32_t elementId, NamedValue attribute);
    // The same for taking one away (operation 20); false when the element has no such attribute.
    bool removeAttribute(const std::string& url, uint32_t elementId, uint16_t key);
    // A member's new picture: clients that see the member hear of it (operation 22) and ask for
    // the bytes (operation 21). False when there is no such member.
    bool setPicture(const std::string& url, uint32_t memberId, ModelPicture picture);
    // A member the model plays, of that member type, in the container with that id (0: the room);
    // clients already in the place see it arrive, as they see a group that a test adds. Both
    // come with the attributes and picture of details.
    uint32_t addMember(const std::string& url, uint32_t containerId, const std::string& name,
                       ModelLocator locator = {}, uint16_t type = TypeWord::Member,
                       ElementDetails details = {});
    uint32_t addGroup(const std::string& url, uint32_t containerId, uint16_t type, const std::string& name,
                      uint16_t seats, uint16_t flags, ModelLocator locator = {}, ElementDetails details = {});
    void setOwner(const std::string& url, uint32_t groupId, uint32_t memberId);
    // Services the server answers (by record id).
    void setServices(std::set<uint32_t> ids) { m_services = std::move(ids); }
    // The record id of the auditorium's service (number 321) that the server announces (0: none):
    // in auditorium places the model plays it (AuditoriumService.h) instead of answering.
    void setAuditoriumService(uint32_t id) { m_auditoriumService = id; }
    // The record id of the game service (number 328) that the server announces (0: none): the
    // model plays it (GameService.h) instead of answering, and answers as the test says.
    void setGameService(uint32_t id) { m_gameService = id; }
    void setGameServiceAnswer(GameService::Answer answer) { m_gameAnswer = answer; }
    // The record id of the buddy-list service (number 327) that the model plays (0: none): a
    // member who enters the buddy place hears 'h' from it and counts as signed on to it; a member
    // who enters any other place counts as signed on without the 'h'.
    static constexpr const char* kBuddyPlace = "zxbuddy://razerer";
    void setBuddyListService(uint32_t id) { m_buddyListService = id; }
    // ---- the server's messages to the buddy-list program, each sent when a test asks ----
    // A server notice (message 35), to every client or to the one named.
    void serverNotice(const std::string& text, const std::string& to = {});
    // A service announced (message 26, and answered from now on) or withdrawn (message 27).
    void announceService(const ServiceRecord& record);
    void withdrawService(uint32_t id);
    // A new sign-on password on the proof exchange's service 289 (code 9).
    void sendNewPassword(const std::string& to, const std::string& password);
    // Every service request a client sent, in order (the e-mail requests of 330, 329's 101, ...).
    struct ServiceRequestSeen
    {
        std::string member;
        uint32_t serviceId;
        uint32_t value;
        uint16_t kind;
        std::string text;
        std::string data;
    };
    // Copies, like the other lists a test reads: a range-for over model()->... drops the server's
    // hold before its first step, so a reference would be read while the server appends to it.
    std::vector<ServiceRequestSeen> serviceRequests() const { return m_serviceRequests; }
    BuddyListService& buddyList() { return m_buddyList; }
    // The record id of the list-store service (number 335) that the model plays (0: none).
    void setListStoreService(uint32_t id) { m_listStoreService = id; }
    ListStoreService& listStore() { return m_listStore; }
    // The record id of the conference service (number 334) that the model plays (0: none).
    void setConferenceService(uint32_t id) { m_conferenceService = id; }
    ConferenceService& conferences() { return m_conferences; }
    // A service the server answers, in the place of that URL alone unless place is empty.
    void addService(uint32_t id, const std::string& place = {});
    // The event question the auditorium's service sends (reply 22) to every member who enters an
    // auditorium place of that URL (empty: any auditorium place).
    void setEventQuestion(const std::string& place, std::string question);
    // who refuses whispers from from: the sender hears Failed with code 3.
    void ignoreWhispers(const std::string& who, const std::string& from);
    // The member type that a client signing on under that name gets from now on, as the
    // server's own record of the member would say (without one: the type word of its sign-on).
    // It goes back in the place-entered answer and stands in the tree and in the sender's
    // reference of what the member sends.
    void setMemberType(const std::string& name, uint16_t type);
    // The buddy-list program's accounts (names normalised). Without any, every member is let in;
    // with some, a wrong password is refused with error 224 and an unknown member with 226, and a
    // second sign-on of a member ends the first one's with 232.
    void setAccount(const std::string& name, const std::string& password);
    // The proof exchange of service 289 (PlaceServer sets it up from the server's hello); a test
    // changes what the server answers here.
    ProofExchange& proofExchange() { return m_proof; }
    // Member searches are refused (message 6) with the code from now on; 0 answers them again.
    void refuseMemberSearch(uint16_t code) { m_searchRefusal = code; }
    // Place opens are read and left unanswered from now on (a server that stops answering).
    void holdEntries() { m_holdEntries = true; }
    // The next move that the client of that name asks for (operations 6, 7, 8) is refused with
    // the code (operation 9: 107, 301, 302, 305, 307, 308, 310, 311 are those the client knows),
    // its next group request likewise (operation 11: 107, 401 to 404); neither is applied.
    void refuseNextMove(const std::string& name, uint16_t code) { m_moveRefusals[name] = code; }
    void refuseNextGroupRequest(const std::string& name, uint16_t code) { m_groupRefusals[name] = code; }

    // Chat lines one member may say in 10 seconds (0: no bound); those over it go nowhere. The
    // clock counts milliseconds (default: the monotonic clock).
    void setLineLimit(uint32_t per10s) { m_linesPer10s = per10s; }
    void setClock(std::function<uint64_t()> clock) { m_clock = std::move(clock); }

    // Member records (as the tree and its changes carry them) tell each client's member's address;
    // without this they withhold it. The sender's reference of whispers and service requests
    // always carries it.
    void showAddressesInRecords() { m_addressesInRecords = true; }

    // ---- input ----
    // A connection from that source address: the address of the member that signs on over it.
    void opened(int connection, uint32_t address) { m_sourceAddresses[connection] = address; }
    void receive(int connection, const std::string& message);
    void closed(int connection);

    // ---- the server's own messages ----
    // Block kind 0: the binding of that member ends.
    void kick(const std::string& name, uint32_t value);
    // Block kind 1, as a moderator's gag reaches the member: it may no longer chat or whisper.
    void gag(const std::string& name, uint32_t value);
    // A service request to a client, from another member.
    void serviceRequest(const std::string& to, const std::string& from, uint32_t value, uint16_t kind,
                        const std::string& text, const std::string& data);
    // A place operation to a client's member under its place handle.
    void sendOperation(const std::string& to, uint32_t element, uint16_t opcode, const std::string& fields);
    // A broadcast from the server: to every client signed on (member id 0), or to the one named.
    void sendBroadcast(const BroadcastRecord& record, const std::string& to = {});
    // A whisper to a client from a member the model plays (or from another client), with the
    // sender's reference as the server attests it (its id, member type, name) and, when given,
    // the second text; data is the data block (see DataBlock.h). False when either is unknown.
    bool whisperFrom(const std::string& from, const std::string& to, const std::string& text,
                     const std::string& data, std::optional<std::string> second = std::nullopt);
    // A chat line (kind 5) with the data block that a member the model plays says to its whole
    // place (the stage's host putting up a vote: block 4/6), to every client there. False when
    // no such member is played.
    bool sayFrom(const std::string& from, const std::string& text, const std::string& data);
    // A reply of the auditorium's service to the client (AuditoriumService's kinds); false when
    // the client is not connected or the server announces no such service.
    bool auditoriumReply(const std::string& to, uint16_t kind, const std::string& text,
                         const std::string& data = {});
    // Operation 1: the server moves the group that holds the member, with everybody in it, to
    // the place at url (opened as a client's open would): into its room at the position when one
    // is given and the entry lets it in, else outside the room. False when the member is not in a
    // group of members.
    bool orderMove(const std::string& member, const std::string& url,
                   std::optional<ModelLocator> position = std::nullopt);

    // ---- the server's orders on members ----
    // The member's flags (a client's or a played member's), told to every client that sees it
    // (operation 24) and carried in its record from now on; false when there is no such member.
    bool setMemberFlags(const std::string& name, uint16_t flags);
    // The network of a member the model plays (1 unless set), as its references and the member
    // search tell it; false when no such member is played.
    bool setPlayedNetwork(const std::string& name, uint8_t network);
    // The owner's eject: the client's member leaves its group (which it does not own) for the
    // locator (a point, not a seat) in list1 when list1 holds the group, else in the room. It
    // hears operation 25, the others who saw it a move. False when that cannot be.
    bool eject(const std::string& name, const ModelLocator& locator);
    // The client's member, inside the room, is sent back to list1 (operation 26 to it, a move to
    // the others); false when it is not inside the room.
    bool removeFromRoom(const std::string& name);
    // A privileged operation about another member (about) failed: operation 27 with the code to
    // the client to, on that member; false when to does not see such a member.
    bool privilegedError(const std::string& to, const std::string& about, uint16_t code);

    // ---- what the model holds ----
    // The tree as that client should hold it: the room, then its own part of list1.
    std::string view(const std::string& member) const;
    // The URL of the place the member is in; empty when it is in none.
    std::string placeOf(const std::string& member) const;
    uint32_t memberId(const std::string& name) const;
    int connectionOf(const std::string& name) const;
    // The texts the client signed on under that name last gave of itself (operation 23), empty
    // ones until it gives any; none when no such client is connected. A copy, so that it outlives
    // the hold on the server.
    std::optional<MemberIdentity> identityOf(const std::string& name) const;
    // The page the member last reported (message 23): its address and title; none before one.
    std::optional<std::pair<std::string, std::string>> pageOf(const std::string& name) const;
    // The element's attribute of that key; none when the place, the element or the key is not
    // there.
    std::optional<NamedValue> attributeOf(const std::string& url, uint32_t elementId, uint16_t key);
    // The element's picture; none when the place or the element is not there.
    std::optional<ModelPicture> pictureOf(const std::string& url, uint32_t elementId);
    // The sign-ons (message 11) the model read, in order, as read.
    std::vector<SignOnRequest> signOns() const { return m_signOns; }
    // The proof requests the server met, in order.
    const std::vector<ProofRequest>& proofRequests() const { return m_proofRequests; }
    // The moderation requests to service 289, in order, applied or refused.
    const std::vector<ModerationRecord>& moderationRequests() const { return m_moderation; }
    // The stage's invitations and their taking back (operations 28 and 29), in order, applied or
    // refused. Applying one changes nothing the model holds: the host's whisper brings the
    // invitation, and the invited member enters the stage by its own move.
    const std::vector<StageRecord>& stageRequests() const { return m_stageRequests; }
    // The texts the auditorium's service received, in order.
    const std::vector<AuditoriumText>& auditoriumTexts() const { return m_auditoriumTexts; }
    // The requests the game service received, in order.
    std::vector<GameServiceRequest> gameServiceRequests() const { return m_gameRequests; }
    // The clients' broadcasts (message 7) that were not relayed, in order.
    const std::vector<RefusedBroadcast>& refusedBroadcasts() const { return m_refusedBroadcasts; }
    std::vector<std::string> problems() const { return m_problems; }

private:
    // The model's work on one received message or closed connection: connections that close
    // during it (a send that fails) are left only when it is done.
    class WorkScope
    {
    public:
        explicit WorkScope(PlaceModel& model) : m_model(model) { ++m_model.m_workDepth; }
        ~WorkScope();
        WorkScope(const WorkScope&) = delete;
        WorkScope& operator=(const WorkScope&) = delete;

    private:
        PlaceModel& m_model;
    };
    void receiveNow(int connection, const std::string& message);
    void closeNow(int connection);
    int m_workDepth = 0;
    std::vector<int> m_closedDuringWork;

    using Place = ModelPlace;
    struct Client
    {
        int connection = 0;
        uint32_t id = 0;
        std::string name;
        uint8_t network = 1;
        uint16_t type = TypeWord::Member;
        uint16_t flags = 0;
        uint16_t handle = 0;
        Place* place = nullptr;
        ModelNode* node = nullptr;
        std::set<std::string> ignoring;
        MemberIdentity identity; // given to each node the member gets
        ModelPicture picture;    // likewise: the face it signed on with or set since
        uint32_t address = kMemberAddress; // the connection's source address
        std::deque<uint64_t> lines;        // when its recent chat lines were said
    };
    // The client may say one more line now (and it is counted).
    bool mayChat(Client& c);
    struct GroupRequest;

    Place& buildPlace(const std::string& url, uint16_t roomSeats, uint16_t type, const AuditoriumRows& rows);
    Place* placeByUrl(const std::string& url);
    Place& placeToOpen(const std::string& url);
    ModelNode* element(const std::string& url, uint32_t elementId);
    // A member, the client's or a played one, of that name, and its place.
    ModelNode* memberNamed(const std::string& name, Place*& place);
    ModelNode* container(const std::string& url, uint32_t containerId);
    uint32_t nextId() { return m_nextId++; }
    Client* clientOf(int connection);
    Client* clientById(uint32_t id);
    // Keep the indexes: a client's id and name as it signs on, and the place it stands in.
    void index(Client& c);
    void unindex(Client& c);
    void setPlace(Client& c, Place* place);
    Client* clientByName(const std::string& name);
    // The account table's answer to a sign-on: 0 let in, else the error code it is refused with.
    uint16_t checkAccount(const SignOnRequest& signOn) const;
    const Client* clientByName(const std::string& name) const;
    // A member the model plays, found by name in any place (where: its place).
    const ModelNode* playedMember(const std::string& name, const Place** where = nullptr) const;
    // The sender's reference of the client or played member of that name; false when none.
    bool writeSender(WireWriter& w, const std::string& name) const;
    std::vector<Client*> clientsIn(const Place* place, const Client* except = nullptr);
    uint16_t membersIn(const Place* place) const;
    // The members in the place, and of an auditorium's those off the stage apart (its audience).
    struct PlaceCounts
    {
        uint16_t members = 0;
        uint32_t audience = 0;
    };
    PlaceCounts countsIn(const Place* place) const;
    bool sees(const Client& viewer, const ModelNode* element) const;
    void problem(const std::string& what) { m_problems.push_back(what); }
    void toClient(const Client& c, const std::string& message) { m_sink(c.connection, message); }
    // Message 17 to the client: its id, the block's kind and value.
    void block(const Client& c, uint8_t kind, uint32_t value);
    void operation(const Client& c, uint32_t element, uint16_t opcode, const std::string& fields);
    // The operation on e to every client of the place that sees e, but except.
    void toViewers(Place& p, const ModelNode& e, uint16_t opcode, const std::string& fields,
                   const Client* except = nullptr);
    // Operation 4 to a viewer: the element has come into its container.
    void announceAdd(const Client& viewer, const ModelNode& element);
    // The element's id, after telling the clients in the place who see it that it arrived.
    uint32_t announceArrival(const std::string& url, const ModelNode& element);

    // ---- the clients' messages ----
    void placeEnter(int connection, WireReader& r);
    void placeOperation(Client& c, WireReader& r);
    void whisper(Client& c, WireReader& r);
    void service(Client& c, WireReader& r);
    void gameServiceRequest(Client& c, uint32_t value, uint16_t kind, const std::string& text,
                            const std::string& data);
    // Whether the service answers in the client's place.
    bool servesIn(uint32_t serviceId, const Client& c) const;
    // The event question of the client's place, when it has one, from the auditorium's service.
    void askEventQuestion(const Client& c);
    // A member who arrived in the buddy place signs on to the buddy-list service.
    void enterBuddyPlace(const Client& c);
    // A reply of a service the model plays, with its code, text, data and extra value.
    void playedServiceReply(uint32_t serviceId, const std::string& member, uint16_t code,
                            const std::string& text, const std::string& data, uint32_t extra);
    void broadcast(Client& c, WireReader& r);
    void placesList(Client& c, WireReader& r, bool paged);
    void memberSearch(Client& c, WireReader& r);
    void descriptionRequest(Client& c, WireReader& r);
    std::vector<MemberLocation> membersFound(const MemberSearchRequest& q) const;
    void pictureRequest(Client& c, WireReader& r);
    void pageReport(Client& c, WireReader& r);
    void identitySet(Client& c, uint32_t element, const std::string& fields);
    void proofRequest(Client& c, uint32_t value, uint16_t kind, const std::string& text);
    void moderationRequest(const Client& c, uint16_t kind, const std::string& data);
    void applyModeration(const ModerationRecord& q, const Client& target);
    void stageRequest(const Client& c, uint16_t opcode, WireReader& r);

    // ---- entering and leaving ----
    void open(Client& c, WireReader& r);
    void enterPlace(Client& c, Place& p, const ModelLocator* position);
    void seat(Client& c, Place& p, const ModelLocator* roomPosition);
    void leavePlace(Client& c);

    // ---- operations on the tree ----
    void moveOperation(Client& c, uint16_t opcode, ModelNode* element, WireReader& r);
    void move(Client& c, ModelNode* element, uint32_t containerId, const ModelLocator& locator, uint16_t tag);
    // The refusal of moving e into container at locator (0: none), and the locator it gets.
    uint16_t moveRefusal(const Place& p, const ModelNode* e, const ModelNode* container,
                         ModelLocator& locator) const;
    // What each client of the place sees before e moves: e, and the container it moves to.
    struct Sight
    {
        bool element = false;
        bool container = false;
    };
    std::map<Client*, Sight> sightsBefore(Place& p, const ModelNode* e, const ModelNode* container);
    // Moves e (its old parent evaluated for dissolving) and tells the clients in the place but
    // except, by what they saw.
    void moveAndAnnounce(Place& p, ModelNode* e, ModelNode* container, const ModelLocator& locator,
                         uint16_t tag, const Client* except);
    void createGroup(Client& c, WireReader& r);
    bool groupRefused(const Client& c, const GroupRequest& q, const ModelNode* partner) const;
    void announceGroup(const std::vector<Client*>& viewers, const Client& c, const GroupRequest& q,
                       const ModelNode& group);
    void alert(Client& c, uint32_t element, WireReader& r);
    void relay(Client& c, uint32_t element, uint16_t opcode, const std::string& fields,
               const ModelNode* holding);
    void evaluate(Place& p, ModelNode* group, bool ownerLeft);

    // ---- attributes and pictures ----
    void attributeSet(Client& c, ModelNode* e, WireReader& r);
    void attributeRemoved(Client& c, ModelNode* e, WireReader& r);
    void details(Client& c, ModelNode* e, WireReader& r);
    void pictureSet(Client& c, ModelNode* e, WireReader& r);
    void enteredAnswer(Client& c, WireReader& r);

    // ---- a client's orders on other members (operations 25 and 26), and the server's ----
    void ejectRequest(Client& c, ModelNode* target, WireReader& r);
    void returnRequest(Client& c, ModelNode* target, WireReader& r);
    // The member leaves its group for the locator beside it; a client's member hears
    // operation 25, everyone else who saw it a move.
    void ejectMember(Place& p, ModelNode* member, const ModelLocator& locator);
    // The member, inside the room, goes to list1; a client's member hears operation 26.
    void returnMember(Place& p, ModelNode* member);
    // Operation 27 (not authorized) to c on the target, when c sees it.
    void refuseOrder(Client& c, const ModelNode& target);

    // ---- moves to another place ----
    void navigateRequest(Client& c, ModelNode* element, WireReader& r);
    void navigate(Place& from, ModelNode* group, Place& to, const ModelLocator* position);

    Sink m_sink;
    std::vector<std::unique_ptr<Place>> m_places;
    uint32_t m_linesPer10s = 0;
    std::function<uint64_t()> m_clock;
    std::map<int, Client> m_clients;
    // Indexes of m_clients: by member id, by name (the connections signed on under it, lowest
    // first), and by place (its clients by connection), so that finding a member and telling a
    // place cost in proportion to what they reach, not to every client.
    std::unordered_map<uint32_t, Client*> m_clientIds;
    std::map<std::string, std::set<int>> m_clientNames;
    std::unordered_map<const Place*, std::map<int, Client*>> m_placeClients;
    std::set<uint32_t> m_services;
    std::set<uint32_t> m_withdrawn; // services taken away by withdrawService
    std::map<uint32_t, std::string> m_servicePlaces; // services answering in one place alone
    uint32_t m_auditoriumService = 0;
    std::map<std::string, std::string> m_eventQuestions; // by place URL; "": any auditorium
    std::vector<AuditoriumText> m_auditoriumTexts;
    uint32_t m_gameService = 0;
    GameService::Answer m_gameAnswer = GameService::Answer::Open;
    uint32_t m_nextGameRecord = GameService::kFirstRecordId;
    std::vector<GameServiceRequest> m_gameRequests;
    std::map<std::string, uint16_t> m_memberTypes;
    std::map<int, uint32_t> m_sourceAddresses;
    bool m_addressesInRecords = false;
    std::map<std::string, std::string> m_accounts;
    uint32_t m_buddyListService = 0;
    std::vector<ServiceRequestSeen> m_serviceRequests;
    BuddyListService m_buddyList;
    uint32_t m_listStoreService = 0;
    ListStoreService m_listStore;
    uint32_t m_conferenceService = 0;
    ConferenceService m_conferences;
    ProofExchange m_proof;
    std::vector<ProofRequest> m_proofRequests;
    std::vector<ModerationRecord> m_moderation;
    std::vector<StageRecord> m_stageRequests;
    std::vector<RefusedBroadcast> m_refusedBroadcasts;
    // Each member's last reported page (address, title), by name.
    std::map<std::string, std::pair<std::string, std::string>> m_pages;
    std::vector<SignOnRequest> m_signOns;
    uint16_t m_searchRefusal = 0;
    bool m_holdEntries = false;
    std::map<std::string, uint16_t> m_moveRefusals;
    std::map<std::string, uint16_t> m_groupRefusals;
    uint32_t m_nextId = 1000;
    uint32_t m_nextMember = 100;
    std::vector<std::string> m_problems;
};

} // namespace zxserver
