#pragma once
// The stateful place model of the test server: places by URL with their two containers,
// members (the clients' and members the model plays itself), groups of the four kinds with
// seats, place operations relayed to the members of a place who can see them, group creation
// and dissolving by the client's rules, whisper routing (and blocking), broadcasts, service
// requests and replies, and place lists. It reads the clients' messages and writes its answers
// with the server's own reader and writer; where an answer goes is the sink's business.

#include "testing/server/place/ModelNode.h"
#include "testing/server/place/TypeWord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zxtest {

class PlaceModel
{
public:
    using Sink = std::function<void(int connection, std::string message)>;

    explicit PlaceModel(Sink sink);
    ~PlaceModel();
    PlaceModel(const PlaceModel&) = delete;
    PlaceModel& operator=(const PlaceModel&) = delete;

    // ---- the scene ----
    // A place with a room of roomSeats seats; its ids come from the model's counter.
    void definePlace(const std::string& url, uint16_t roomSeats, uint16_t type = TypeWord::OrdinaryPlace);
    // A member the model plays, in the container with that id (0: the room).
    uint32_t addMember(const std::string& url, uint32_t containerId, const std::string& name,
                       ModelLocator locator = {});
    uint32_t addGroup(const std::string& url, uint32_t containerId, uint16_t type, const std::string& name,
                      uint16_t seats, uint16_t flags, ModelLocator locator = {});
    void setOwner(const std::string& url, uint32_t groupId, uint32_t memberId);
    // Services the server answers (by record id).
    void setServices(std::set<uint32_t> ids) { m_services = std::move(ids); }
    // who refuses whispers from from: the sender hears Failed with code 3.
    void ignoreWhispers(const std::string& who, const std::string& from);

    // ---- input ----
    void receive(int connection, const std::string& message);
    void closed(int connection);

    // ---- the server's own messages ----
    // Block kind 0: the binding of that member ends.
    void kick(const std::string& name, uint32_t value);
    // A service request to a client, from another member.
    void serviceRequest(const std::string& to, const std::string& from, uint32_t value, uint16_t kind,
                        const std::string& text, const std::string& data);
    // A place operation to a client's member under its place handle.
    void sendOperation(const std::string& to, uint32_t element, uint16_t opcode, const std::string& fields);

    // ---- what the model holds ----
    // The tree as that client should hold it: the room, then its own part of list1.
    std::string view(const std::string& member) const;
    uint32_t memberId(const std::string& name) const;
    int connectionOf(const std::string& name) const;
    std::vector<std::string> problems() const { return m_problems; }

private:
    struct Place
    {
        std::string url;
        uint16_t type = TypeWord::OrdinaryPlace;
        std::unique_ptr<ModelNode> root;
        ModelNode* list0 = nullptr;
        ModelNode* list1 = nullptr;
    };
    struct Client
    {
        int connection = 0;
        uint32_t id = 0;
        std::string name;
        uint8_t network = 1;
        uint16_t type = TypeWord::Member;
        uint16_t handle = 0;
        Place* place = nullptr;
        ModelNode* node = nullptr;
        std::set<std::string> ignoring;
    };
    struct GroupRequest;

    Place* placeByUrl(const std::string& url);
    Place& placeToOpen(const std::string& url);
    ModelNode* container(const std::string& url, uint32_t containerId);
    uint32_t nextId() { return m_nextId++; }
    Client* clientOf(int connection);
    Client* clientById(uint32_t id);
    Client* clientByName(const std::string& name);
    const Client* clientByName(const std::string& name) const;
    std::vector<Client*> clientsIn(const Place* place, const Client* except = nullptr);
    uint16_t membersIn(const Place* place) const;
    bool sees(const Client& viewer, const ModelNode* element) const;
    void problem(const std::string& what) { m_problems.push_back(what); }
    void toClient(const Client& c, const std::string& message) { m_sink(c.connection, message); }
    void operation(const Client& c, uint32_t element, uint16_t opcode, const std::string& fields);
    // Operation 4 to a viewer: the element has come into its container.
    void announceAdd(const Client& viewer, const ModelNode& element);

    // ---- the clients' messages ----
    void placeEnter(int connection, WireReader& r);
    void placeOperation(Client& c, WireReader& r);
    void whisper(Client& c, WireReader& r);
    void service(Client& c, WireReader& r);
    void broadcast(Client& c, WireReader& r);
    void placesList(Client& c, WireReader& r, bool paged);

    // ---- entering and leaving ----
    void open(Client& c, WireReader& r);
    void enterPlace(Client& c, Place& p, const ModelLocator* position);
    void seat(Client& c, Place& p, const ModelLocator* roomPosition);
    void leavePlace(Client& c);

    // ---- operations on the tree ----
    void moveOperation(Client& c, uint16_t opcode, ModelNode* element, WireReader& r);
    void move(Client& c, ModelNode* element, uint32_t containerId, const ModelLocator& locator, uint16_t tag);
    void announceMove(Place& p, ModelNode* element, const ModelLocator& locator, uint16_t tag,
                      const std::map<Client*, bool>& saw);
    void createGroup(Client& c, WireReader& r);
    bool groupRefused(const Client& c, const GroupRequest& q, const ModelNode* partner) const;
    void announceGroup(const std::vector<Client*>& viewers, const Client& c, const GroupRequest& q,
                       const ModelNode& group);
    void alert(Client& c, uint32_t element, WireReader& r);
    void relay(Client& c, uint32_t element, uint16_t opcode, const std::string& fields,
               const ModelNode* holding);
    void evaluate(Place& p, ModelNode* group, bool ownerLeft);

    Sink m_sink;
    std::vector<std::unique_ptr<Place>> m_places;
    std::map<int, Client> m_clients;
    std::set<uint32_t> m_services;
    uint32_t m_nextId = 1000;
    uint32_t m_nextMember = 100;
    std::vector<std::string> m_problems;
};

} // namespace zxtest
