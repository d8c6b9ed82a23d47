/*
 * Plays the server's side of places: it keeps the signed-on clients and a tree of elements for
 * each place, takes in client messages and sends the answers. A message is handed by its kind to
 * one handler, which changes the tree and tells the clients that can see the change. Clients are
 * held by connection, with indexes by id, name and place that must follow when any of these
 * changes. A connection that closes during such work is queued and leaves when the outermost work
 * ends, so client pointers and tree nodes stay valid inside a handler.
 */
#include "server/place/PlaceModel.h"

#include "server/loop/EventLoop.h"
#include "server/place/TypeWord.h"
#include "server/wire/MessageKind.h"
#include "server/session/SignOnRequest.h"
#include "server/place/BroadcastStaff.h"
#include "server/place/InfoRecord.h"
#include "server/place/MemberRef.h"
#include "server/place/PlaceOpcode.h"
#include "server/place/RefusalCode.h"

#include <cctype>
#include <utility>

namespace zxserver {

namespace {

// What PlaceEntered tells every client: the ids of the entry place, its list1 and list0, and
// the server's peer level.
constexpr uint32_t kEntryPlace = 1;
constexpr uint32_t kEntryList1 = 2;
constexpr uint32_t kEntryList0 = 3;
constexpr uint16_t kPeerLevel = 7;
// A replica in a places list: always the first, and the run of replicas ends after it.
constexpr uint8_t kFirstReplica = 1;
constexpr uint8_t kEndOfReplicas = 1;
// The bit that, beside the place bit 0x800, marks a cool place in the places list.
constexpr uint16_t kListedCoolMark = 0x080;
// Block kinds: the binding ends; chat and whispers are barred.
constexpr uint8_t kBindingEnds = 0;
constexpr uint8_t kChatBarred = 1;
// The seat of a group's owner when the group is made for it alone.
constexpr uint16_t kOwnerSeat = 1;
// A flag byte of the client's requests: bit 0 says the field that follows is there.
constexpr uint8_t kPresent = 1;

std::unique_ptr<ModelNode> makeNode(uint32_t id, uint16_t type, const std::string& name)
{
    auto node = std::make_unique<ModelNode>();
    node->id = id;
    node->type = type;
    node->name = name;
    return node;
}

// Operations 6, 7 and 8 move an element: into a container at a locator, to a seat, or
// anywhere in it.
bool readMove(WireReader& r, uint16_t opcode, uint32_t& container, ModelLocator& locator, uint16_t& tag)
{
    uint8_t hasRecord;
    uint16_t seat;
    switch (opcode) {
    case PlaceOpcode::Move:
        // The last byte is read only so that a message cut short fails; whatever comes after it
        // stays unread.
        return r.u32(container) && locator.read(r) && r.u16(tag) && r.u8(hasRecord);
    case PlaceOpcode::MoveSeat:
        if (!r.u32(container) || !r.u16(seat) || !r.u16(tag))
            return false;
        // A bare seat becomes a number locator, so the later steps can treat all three operations
        // alike.
        locator = ModelLocator::number(seat);
        return true;
    default:
        // This form names no position, so the locator stays as the caller made it: empty.
        return r.u32(container) && r.u16(tag);
    }
}

// e goes into container at locator; an owner moving within its own group stays its owner.
void reparent(ModelNode* e, ModelNode* container, const ModelLocator& locator)
{
    ModelNode* old = e->parent;
    // Read before take, which clears the owner link; a move within the same group puts the link
    // back below.
    bool owned = old->owner == e;
    std::unique_ptr<ModelNode> node = old->take(e);
    node->locator = locator;
    container->add(std::move(node));
    if (old == container && owned)
        container->owner = e;
}

// The refusal a test scripted for the client of that name, taken (0: none).
uint16_t takeScripted(std::map<std::string, uint16_t>& refusals, const std::string& name)
{
    auto it = refusals.find(name);
    if (it == refusals.end())
        return 0;
    uint16_t code = it->second;
    // Erased once taken, so a scripted refusal meets one request and the next is judged by the
    // rules again.
    refusals.erase(it);
    return code;
}

} // namespace

// A group request (operation 10): the group's info, its type, where and under which tag, and
// either the partner it is formed with or the locator it goes to.
struct PlaceModel::GroupRequest
{
    InfoRecord info;
    uint16_t seats = 0;
    uint16_t flags = 0;
    uint16_t type = 0;
    uint32_t container = 0;
    uint16_t tag = 0;
    uint8_t withPartner = 0;
    uint32_t partnerId = 0;
    ModelLocator locator;

    // Must run before readPosition, because the partner flag at its end decides whether an id or a
    // locator comes next.
    bool readHead(WireReader& r)
    {
        return info.read(r) && r.u16(seats) && r.u16(flags) && r.u16(type) && r.u32(container) &&
               r.u16(tag) && r.u8(withPartner);
    }
    bool readPosition(WireReader& r) { return withPartner ? r.u32(partnerId) : locator.read(r); }
};

// The helpers reply through callbacks that hold this object's address, so the model must stay
// where it was constructed. The conference callbacks know members by id and look the client up at
// each call; a reply to a member who has gone is dropped, and its name comes back empty.
PlaceModel::PlaceModel(Sink sink)
    : m_sink(std::move(sink)),
      m_buddyList([this](const std::string& member, uint8_t code, const std::string& body) {
          playedServiceReply(m_buddyListService, member, code, {}, body, 0);
      }),
      m_listStore([this](const std::string& member, uint16_t code, const std::string& text, uint32_t extra) {
          playedServiceReply(m_listStoreService, member, code, text, {}, extra);
      }),
      m_conferences(
          [this](uint32_t member, uint8_t code, const std::string& body, uint32_t extra) {
              if (Client* c = clientById(member))
                  playedServiceReply(m_conferenceService, c->name, code, {}, body, extra);
          },
          [this](uint32_t member) {
              Client* c = clientById(member);
              return c ? c->name : std::string();
          })
{
}

PlaceModel::~PlaceModel() = default;

// ---- the scene ----

void PlaceModel::definePlace(const std::string& url, uint16_t roomSeats, uint16_t type, const std::string& title)
{
    buildPlace(url, roomSeats, type, {}).entry.title = title;
}

void PlaceModel::defineAuditorium(const std::string& url, uint16_t stageSeats, AuditoriumRows rows,
                                  uint16_t type)
{
    buildPlace(url, stageSeats, type, rows);
}

// Builds the tree before the place joins the list. If list1 gets id 11 and there are three rows,
// the rows are 12, 13 and 14, and the counter moves past them before the room takes its id. A
// listed type of 0x880 gives a place of type 0x800, while the list keeps 0x880. The place lives on
// the heap, so pointers to it stay good when the list of places grows.
PlaceModel::Place& PlaceModel::buildPlace(const std::string& url, uint16_t roomSeats, uint16_t type,
                                          const AuditoriumRows& rows)
{
    auto p = std::make_unique<Place>();
    p->url = url;
    p->listedType = type;
    p->type = type & ~uint16_t(kListedCoolMark);
    p->rows = rows;
    p->root = makeNode(nextId(), p->type, url);
    auto list1 = makeNode(nextId(), ModelNode::kList1, "list1");
    // Row k has list1's id plus k: those ids go to nothing else.
    m_nextId += rows.count;
    for (uint32_t k = 1; k <= rows.count; ++k) {
        auto row = makeNode(list1->id + k, TypeWord::Row, rows.label + " " + std::to_string(k));
        row->seats = rows.seats;
        list1->add(std::move(row));
    }
    auto list0 = makeNode(nextId(), ModelNode::kList0, "room");
    list0->seats = roomSeats;
    p->list0 = p->root->add(std::move(list0));
    p->list1 = p->root->add(std::move(list1));
    m_places.push_back(std::move(p));
    return *m_places.back();
}

// False when no place has that url; unlike placeToOpen, this does not open one.
bool PlaceModel::setTitle(const std::string& url, const std::string& title)
{
    Place* p = placeByUrl(url);
    if (p)
        p->entry.title = title;
    return p != nullptr;
}

bool PlaceModel::inviteToStage(const std::string& url, const std::string& name)
{
    Place* p = placeByUrl(url);
    if (p)
        p->stageGuests.insert(name);
    return p != nullptr;
}

// Replaces the whole entry, so a title or text set earlier is gone unless the new entry carries it
// too.
bool PlaceModel::setEntry(const std::string& url, PlaceEntry entry)
{
    Place* p = placeByUrl(url);
    if (p)
        p->entry = std::move(entry);
    return p != nullptr;
}

PlaceModel::Place* PlaceModel::placeByUrl(const std::string& url)
{
    for (auto& p : m_places) {
        if (p->url == url)
            return p.get();
    }
    return nullptr;
}

// A place nobody defined opens on demand; a name that is no address ("://") is a member's own
// private room.
PlaceModel::Place& PlaceModel::placeToOpen(const std::string& url)
{
    if (!placeByUrl(url)) {
        bool isPrivate = url.find("://") == std::string::npos;
        definePlace(url, PlaceModel::kOpenedRoomSeats,
                    isPrivate ? uint16_t(TypeWord::OrdinaryPlace | TypeWord::PrivateBit)
                              : TypeWord::OrdinaryPlace);
    }
    return *placeByUrl(url);
}

// The element with that id in the place (0: the room).
ModelNode* PlaceModel::element(const std::string& url, uint32_t elementId)
{
    Place* p = placeByUrl(url);
    if (!p)
        return nullptr;
    return elementId ? p->root->find(elementId) : p->list0;
}

// Null for an unknown place or id, and also for an element that is no container; id 0 gives the
// room.
ModelNode* PlaceModel::container(const std::string& url, uint32_t containerId)
{
    ModelNode* e = element(url, containerId);
    return e && e->isContainer() ? e : nullptr;
}

// Gives the new member's id, or 0 when the container cannot be found. The member stands for no
// connection, which is how playedMember tells it from a client's member.
uint32_t PlaceModel::addMember(const std::string& url, uint32_t containerId, const std::string& name,
                               ModelLocator locator, uint16_t type, ElementDetails details)
{
    ModelNode* into = container(url, containerId);
    if (!into)
        return 0;
    auto m = makeNode(nextId(), type, name);
    m->locator = locator;
    m->setDetails(std::move(details));
    return announceArrival(url, *into->add(std::move(m)));
}

uint32_t PlaceModel::addGroup(const std::string& url, uint32_t containerId, uint16_t type,
                              const std::string& name, uint16_t seats, uint16_t flags, ModelLocator locator,
                              ElementDetails details)
{
    ModelNode* into = container(url, containerId);
    if (!into)
        return 0;
    // The group is filled in before it is added, since adding is followed at once by telling the
    // clients its record.
    auto g = makeNode(nextId(), type, name);
    g->setDetails(std::move(details));
    g->seats = seats;
    g->groupFlags = flags;
    g->locator = locator;
    return announceArrival(url, *into->add(std::move(g)));
}

// Clients already in the place see what a test adds to it arrive.
uint32_t PlaceModel::announceArrival(const std::string& url, const ModelNode& element)
{
    // The element must already be in the tree: sees follows its parents up to the root, and
    // announceAdd addresses the message to its parent.
    for (Client* v : clientsIn(placeByUrl(url))) {
        if (sees(*v, &element))
            announceAdd(*v, element);
    }
    return element.id;
}

void PlaceModel::setOwner(const std::string& url, uint32_t groupId, uint32_t memberId)
{
    Place* p = placeByUrl(url);
    ModelNode* g = p ? p->root->find(groupId) : nullptr;
    ModelNode* m = p ? p->root->find(memberId) : nullptr;
    // Only a direct child may own a group. take clears the link only for a child leaving that very
    // group, so an owner from elsewhere would leave a dangling pointer behind when it goes.
    if (g && m && m->parent == g)
        g->owner = m;
}

void PlaceModel::ignoreWhispers(const std::string& who, const std::string& from)
{
    if (Client* c = clientByName(who))
        c->ignoring.insert(from);
}

void PlaceModel::setMemberType(const std::string& name, uint16_t type)
{
    m_memberTypes[name] = type;
}

// ---- clients ----

bool PlaceModel::mayChat(Client& c)
{
    // A limit of 0 lets every line through. Otherwise only accepted lines count, over a sliding
    // ten seconds: with a limit of 2 and lines at 0 and 4000 ms, one at 9999 is refused and one at
    // 10000 goes, because the first has then dropped out. A call that returns true uses up one
    // line, so ask once for each line.
    if (!m_linesPer10s)
        return true;
    constexpr uint64_t kWindowMs = 10000;
    const uint64_t now = m_clock ? m_clock() : EventLoop::nowMs();
    while (!c.lines.empty() && now - c.lines.front() >= kWindowMs)
        c.lines.pop_front();
    if (c.lines.size() >= m_linesPer10s)
        return false;
    c.lines.push_back(now);
    return true;
}

PlaceModel::Client* PlaceModel::clientOf(int connection)
{
    auto it = m_clients.find(connection);
    return it == m_clients.end() ? nullptr : &it->second;
}

PlaceModel::Client* PlaceModel::clientById(uint32_t id)
{
    auto it = m_clientIds.find(id);
    return it == m_clientIds.end() ? nullptr : it->second;
}

// The id index holds a plain pointer to the client and the name index its connection number, so
// id, name and connection must all be set before this call.
void PlaceModel::index(Client& c)
{
    m_clientIds[c.id] = &c;
    m_clientNames[c.name].insert(c.connection);
}

// Finds the entries by the id and name the client has now, so it must run before either changes
// and before the client is erased. A client that was never indexed passes through without harm:
// the id entry goes only when it points to this very client.
void PlaceModel::unindex(Client& c)
{
    if (auto id = m_clientIds.find(c.id); id != m_clientIds.end() && id->second == &c)
        m_clientIds.erase(id);
    if (auto name = m_clientNames.find(c.name); name != m_clientNames.end()) {
        name->second.erase(c.connection);
        if (name->second.empty())
            m_clientNames.erase(name);
    }
}

// The one step that changes a client's place, because the index by place has to change with it;
// clientsIn and the counts read that index and not the clients. A place left by its last client
// loses its index entry.
void PlaceModel::setPlace(Client& c, Place* place)
{
    if (c.place == place)
        return;
    if (c.place) {
        auto in = m_placeClients.find(c.place);
        if (in != m_placeClients.end()) {
            in->second.erase(c.connection);
            if (in->second.empty())
                m_placeClients.erase(in);
        }
    }
    c.place = place;
    if (place)
        m_placeClients[place][c.connection] = &c;
}

PlaceModel::Client* PlaceModel::clientByName(const std::string& name)
{
    return const_cast<Client*>(std::as_const(*this).clientByName(name));
}

// The first to sign on under the name, by connection, when several did.
const PlaceModel::Client* PlaceModel::clientByName(const std::string& name) const
{
    auto it = m_clientNames.find(name);
    if (it == m_clientNames.end() || it->second.empty())
        return nullptr;
    auto c = m_clients.find(*it->second.begin());
    return c == m_clients.end() ? nullptr : &c->second;
}

const ModelNode* PlaceModel::playedMember(const std::string& name, const Place** where) const
{
    for (const auto& p : m_places) {
        const ModelNode* m = p->root->findName(name);
        // A connection of 0 marks a member the model plays; a client's own member is found through
        // the client indexes.
        if (m && m->connection == 0) {
            if (where)
                *where = p.get();
            return m;
        }
    }
    return nullptr;
}

ModelNode* PlaceModel::memberNamed(const std::string& name, Place*& place)
{
    // A signed-on client comes before a played member of the same name. While that client is in no
    // place, both the place and the result are null.
    if (Client* c = clientByName(name)) {
        place = c->place;
        return c->node;
    }
    const Place* where = nullptr;
    const ModelNode* m = playedMember(name, &where);
    place = const_cast<Place*>(where);
    return const_cast<ModelNode*>(m);
}

// 0 when nobody is signed on under the name; played members are not looked at.
uint32_t PlaceModel::memberId(const std::string& name) const
{
    const Client* c = clientByName(name);
    return c ? c->id : 0;
}

std::optional<MemberIdentity> PlaceModel::identityOf(const std::string& name) const
{
    const Client* c = clientByName(name);
    return c ? std::optional<MemberIdentity>(c->identity) : std::nullopt;
}

std::optional<std::pair<std::string, std::string>> PlaceModel::pageOf(const std::string& name) const
{
    // Pages are kept by name apart from the clients, so the last one reported can still be read
    // after the member has signed off.
    const auto it = m_pages.find(name);
    if (it == m_pages.end())
        return std::nullopt;
    return it->second;
}

void PlaceModel::pageReport(Client& c, WireReader& r)
{
    uint32_t id;
    std::string page, title;
    // All three fields must be readable, or the page reported before stays as it was.
    if (r.u32(id) && r.str(page) && r.str(title))
        m_pages[c.name] = {page, title};
}

int PlaceModel::connectionOf(const std::string& name) const
{
    const Client* c = clientByName(name);
    return c ? c->connection : 0;
}

// The result is a list of its own, so callers may change the index by place while they walk it.
// Clients without a member in the tree are left out, so the node of each one returned can be used
// without a null test. A null place gives an empty list.
std::vector<PlaceModel::Client*> PlaceModel::clientsIn(const Place* place, const Client* except)
{
    std::vector<Client*> out;
    auto in = m_placeClients.find(place);
    if (in == m_placeClients.end())
        return out;
    out.reserve(in->second.size());
    for (auto& [n, c] : in->second) {
        if (c->node && c != except)
            out.push_back(c);
    }
    return out;
}

PlaceModel::PlaceCounts PlaceModel::countsIn(const Place* place) const
{
    PlaceCounts counts;
    auto in = m_placeClients.find(place);
    if (in == m_placeClients.end())
        return counts;
    for (const auto& [n, client] : in->second) {
        const Client& c = *client;
        // Only an auditorium has an audience: whoever is not inside its room. With 2 clients on
        // the stage and 5 in rows, the counts are 2 members and 5 in the audience; in another
        // place all 7 would be members.
        if (place->isAuditorium() && !(c.node && c.node->within(place->list0)))
            ++counts.audience;
        else
            ++counts.members;
    }
    return counts;
}

uint16_t PlaceModel::membersIn(const Place* place) const
{
    auto in = m_placeClients.find(place);
    return in == m_placeClients.end() ? 0 : uint16_t(in->second.size());
}

// A client holds the room's side of the tree, and of list1 only the part that holds it.
bool PlaceModel::sees(const Client& viewer, const ModelNode* element) const
{
    const Place* p = viewer.place;
    if (!p || !viewer.node || !element || !element->within(p->root.get()))
        return false;
    if (element == p->root.get() || element == p->list0 || element == p->list1 || element->within(p->list0))
        return true;
    // A viewer in the room has no top in list1 and sees nothing of what list1 holds. One standing
    // directly in list1 is its own top, so two such members do not see each other, while members
    // of one row share that row as their top and do.
    const ModelNode* top = p->topInList1(viewer.node);
    return top && element->within(top);
}

void PlaceModel::operation(const Client& c, uint32_t element, uint16_t opcode, const std::string& fields)
{
    WireWriter w(MessageKind::PlaceOp);
    w.u16(c.handle).u32(element).u16(opcode).bytes(fields);
    toClient(c, w.take());
}

// Goes by the tree at the moment of the call, so a removal has to be told while the element is
// still in it, and an addition once it is there.
void PlaceModel::toViewers(Place& p, const ModelNode& e, uint16_t opcode, const std::string& fields,
                           const Client* except)
{
    for (Client* v : clientsIn(&p, except)) {
        if (sees(*v, &e))
            operation(*v, e.id, opcode, fields);
    }
}

void PlaceModel::announceAdd(const Client& viewer, const ModelNode& element)
{
    WireWriter add;
    element.writeWithType(add);
    // Addressed to the parent, not to the new element, whose id the viewer learns from the record.
    operation(viewer, element.parent->id, PlaceOpcode::Add, add.take());
}

void PlaceModel::sendOperation(const std::string& to, uint32_t element, uint16_t opcode,
                               const std::string& fields)
{
    if (Client* c = clientByName(to))
        operation(*c, element, opcode, fields);
}

std::string PlaceModel::view(const std::string& member) const
{
    const Client* c = clientByName(member);
    if (!c || !c->place || !c->node)
        return "";
    const Place* p = c->place;
    std::string out = p->list0->describe() + " | ";
    // The room comes first and then the one part of list1 this client sees, the same division as
    // in sees.
    if (const ModelNode* top = p->topInList1(c->node))
        out += top->describe();
    return out;
}

std::string PlaceModel::placeOf(const std::string& member) const
{
    const Client* c = clientByName(member);
    return c && c->place ? c->place->url : std::string();
}

// ---- input ----

void PlaceModel::receive(int connection, const std::string& message)
{
    WorkScope work(*this);
    receiveNow(connection, message);
}

void PlaceModel::receiveNow(int connection, const std::string& message)
{
    WireReader r(message);
    uint16_t kind;
    bool ignorable;
    if (!r.header(kind, ignorable))
        return;
    // Signing on comes before the client lookup because it is what makes the client; any other
    // kind from a connection that has not signed on is dropped.
    if (kind == MessageKind::PlaceEnter) {
        placeEnter(connection, r);
        return;
    }
    Client* c = clientOf(connection);
    if (!c)
        return;
    switch (kind) {
    case MessageKind::PlaceOp:
        placeOperation(*c, r);
        break;
    case MessageKind::PlaceEnteredAnswer:
        enteredAnswer(*c, r);
        break;
    case MessageKind::PlaceLeave:
        leavePlace(*c);
        break;
    case MessageKind::Whisper:
        whisper(*c, r);
        break;
    case MessageKind::ServiceRequest:
        service(*c, r);
        break;
    case MessageKind::Broadcast:
        broadcast(*c, r);
        break;
    case MessageKind::Places:
        placesList(*c, r, false);
        break;
    case MessageKind::PlacesPaged:
        placesList(*c, r, true);
        break;
    case MessageKind::MemberSearch:
        memberSearch(*c, r);
        break;
    case MessageKind::Picture:
        pictureRequest(*c, r);
        break;
    case MessageKind::Description:
        descriptionRequest(*c, r);
        break;
    case MessageKind::Url:
        pageReport(*c, r);
        break;
    default:
        break;
    }
}

void PlaceModel::closed(int connection)
{
    // A send inside the model's own work can find its connection gone; that member leaves once the
    // work is done, so the tree never changes under a loop that walks it.
    if (m_workDepth > 0) {
        m_closedDuringWork.push_back(connection);
        return;
    }
    WorkScope work(*this);
    closeNow(connection);
}

// The order matters. The helpers are told while the client can still be found by its id, leaving
// the place needs its node, and unindex needs its name, so erasing the client comes last. The
// source address goes even when the connection never signed on.
void PlaceModel::closeNow(int connection)
{
    if (Client* c = clientOf(connection)) {
        m_buddyList.signOff(normalisedName(c->name));
        m_conferences.gone(c->id);
        leavePlace(*c);
        setPlace(*c, nullptr);
        unindex(*c);
        m_clients.erase(connection);
    }
    m_sourceAddresses.erase(connection);
}

PlaceModel::WorkScope::~WorkScope()
{
    // The connections that closed during the work leave now, each as its own work.
    while (m_model.m_workDepth == 1 && !m_model.m_closedDuringWork.empty()) {
        // Copied and taken off the queue first, because telling the others that this member left
        // can find further connections gone and add them to the queue. The loop then goes on until
        // the queue is empty.
        const int connection = m_model.m_closedDuringWork.front();
        m_model.m_closedDuringWork.erase(m_model.m_closedDuringWork.begin());
        m_model.closeNow(connection);
    }
    --m_model.m_workDepth;
}

void PlaceModel::placeEnter(int connection, WireReader& r)
{
    SignOnRequest signOn;
    if (!signOn.read(r, kModelLongTextLimit)) {
        problem("unreadable place enter");
        return;
    }
    // Kept before the account check, so refused sign-ons are recorded as well.
    m_signOns.push_back(signOn);
    if (uint16_t refusal = checkAccount(signOn)) {
        // A refused sign-on makes no client entry, so the answer goes straight to the sink.
        m_sink(connection, WireWriter(MessageKind::Error).u16(refusal).take());
        return;
    }
    // Only with accounts in use is a name held to one client. The earlier one is told here, but it
    // stays a client until its connection closes.
    if (!m_accounts.empty())
        if (Client* first = clientByName(signOn.name); first && first->connection != connection)
            toClient(*first, WireWriter(MessageKind::Error).u16(RefusalCode::SignedOnElsewhere).take());
    auto type = m_memberTypes.find(signOn.name);
    Client& c = m_clients[connection];
    // A connection may sign on again, and then its entry still has the old id and name. These
    // index entries must go before the fields change, and index may run only once the new ones are
    // set.
    unindex(c);
    c.connection = connection;
    c.id = m_nextMember++;
    c.name = signOn.name;
    index(c);
    c.network = signOn.network;
    // A type set for the name through setMemberType replaces the one the client claims; it is read
    // here, so a later change counts from the next sign-on.
    c.type = type != m_memberTypes.end() ? type->second : signOn.memberType;
    c.handle = signOn.handle;
    if (auto source = m_sourceAddresses.find(connection); source != m_sourceAddresses.end())
        c.address = source->second;
    // Own id, name, type; the entry place; the member's flags; the identity text.
    WireWriter w(MessageKind::PlaceEntered);
    w.u16(c.handle).u32(c.id).str(c.name).u16(c.type);
    w.u32(kEntryPlace).u32(kEntryList1).u32(kEntryList0).u16(kPeerLevel).u16(0).str("");
    toClient(c, w.take());
}

void PlaceModel::setAccount(const std::string& name, const std::string& password)
{
    std::string key;
    // The key is the name without white space and with A to Z in lower case: "Ann Lee" is kept as
    // "annlee". Other characters stay as they are.
    for (char ch : name)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            key += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    m_accounts[key] = password;
}

uint16_t PlaceModel::checkAccount(const SignOnRequest& signOn) const
{
    // Until a first account is set, everybody may sign on.
    if (m_accounts.empty())
        return 0;
    auto account = m_accounts.find(signOn.name);
    if (account == m_accounts.end())
        return RefusalCode::UnknownMember;
    // The sign-on data is the password as a protocol string.
    std::string password;
    WireReader blob(signOn.data);
    // Sign-on data that does not hold a readable string counts as a wrong password.
    if (!blob.str(password, kModelLongTextLimit) || password != account->second)
        return RefusalCode::WrongPassword;
    return 0;
}

void PlaceModel::placeOperation(Client& c, WireReader& r)
{
    uint16_t handle, opcode;
    uint32_t element;
    if (!r.u16(handle) || !r.u32(element) || !r.u16(opcode)) {
        problem("unreadable place operation from " + c.name);
        return;
    }
    Place* p = c.place;
    // Null when the client is in no place or the id is not in its place. Handlers get the pointer
    // as it is and must test it themselves.
    ModelNode* e = p ? p->root->find(element) : nullptr;
    uint32_t target;
    switch (opcode) {
    case PlaceOpcode::Open:
        open(c, r);
        break;
    case PlaceOpcode::Navigate:
        navigateRequest(c, e, r);
        break;
    case PlaceOpcode::Move:
    case PlaceOpcode::MoveSeat:
    case PlaceOpcode::Enter:
        moveOperation(c, opcode, e, r);
        break;
    case PlaceOpcode::CreateGroup:
        createGroup(c, r);
        break;
    case PlaceOpcode::Join:
        if (r.u32(target) && p)
            relay(c, element, opcode, WireWriter().u32(target).take(), p->root->find(target));
        break;
    case PlaceOpcode::Say:
        // mayChat comes last in the test because it counts the line: one that cannot be read, or
        // that comes from outside a place, must not use up the speaker's allowance. A line over
        // the limit is dropped without an answer.
        if (r.u32(target) && p && mayChat(c))
            relay(c, element, opcode, WireWriter().u32(target).bytes(r.rest()).take(), p->root->find(target));
        break;
    case PlaceOpcode::Alert:
        alert(c, element, r);
        break;
    case PlaceOpcode::SetAttribute:
        attributeSet(c, e, r);
        break;
    case PlaceOpcode::RemoveAttribute:
        attributeRemoved(c, e, r);
        break;
    case PlaceOpcode::Details:
        details(c, e, r);
        break;
    case PlaceOpcode::Picture:
        pictureSet(c, e, r);
        break;
    case PlaceOpcode::Identity: {
        // Kept in a string because two steps need it: the server stores the identity for itself,
        // then passes the same bytes on.
        std::string fields = r.rest();
        identitySet(c, element, fields);
        relay(c, element, opcode, fields, nullptr);
        break;
    }
    case PlaceOpcode::Leave:
        relay(c, element, opcode, r.rest(), nullptr);
        break;
    case PlaceOpcode::Position:
        ejectRequest(c, e, r);
        break;
    case PlaceOpcode::Return:
        returnRequest(c, e, r);
        break;
    case PlaceOpcode::Invite:
    case PlaceOpcode::InviteReply:
        stageRequest(c, opcode, r);
        break;
    default:
        break;
    }
}

void PlaceModel::whisper(Client& c, WireReader& r)
{
    uint32_t id, target;
    std::string text, data;
    if (!r.u32(id) || !r.str(text, kModelLongTextLimit) || !r.blob(data) || !r.u32(target))
        return;
    Client* to = clientById(target);
    // An unknown recipient and one who ignores the sender give the same answer, so the sender
    // cannot tell which it was. Being in the same place is not asked for: a whisper reaches any
    // client signed on.
    if (!to || to->ignoring.count(c.name)) {
        toClient(
            c, WireWriter(MessageKind::Failed).u32(c.id).u32(target).u16(RefusalCode::WhisperRefused).take());
        return;
    }
    // The recipient's own id, text, data, then the sender's reference.
    WireWriter w(MessageKind::Whisper);
    w.u32(to->id).str(text).blob(data);
    writeMemberRef(w, c.id, c.type, c.name, c.network, c.address);
    toClient(*to, w.take());
}

void PlaceModel::block(const Client& c, uint8_t kind, uint32_t value)
{
    toClient(c, WireWriter(MessageKind::Block).u32(c.id).u8(kind).u32(value).take());
}

// Only tells the client that its binding ends. Its member stays in the tree until the connection
// closes.
void PlaceModel::kick(const std::string& name, uint32_t value)
{
    if (Client* c = clientByName(name))
        block(*c, kBindingEnds, value);
}

void PlaceModel::gag(const std::string& name, uint32_t value)
{
    if (Client* c = clientByName(name))
        block(*c, kChatBarred, value);
}

void PlaceModel::broadcast(Client& c, WireReader& r)
{
    uint32_t id;
    if (!r.u32(id))
        return;
    std::string record = r.rest();
    // The record without the sender's trailing flag, to everybody signed on; the client offers
    // broadcasting to the staff alone, but the server goes by the type it holds.
    if (!record.empty())
        record.pop_back();
    // A refused broadcast is kept with the sender's name and type and goes to nobody; the sender
    // gets no answer either.
    if (!isBroadcastStaff(c.type)) {
        m_refusedBroadcasts.push_back({c.name, c.type, std::move(record)});
        return;
    }
    for (auto& [n, v] : m_clients) {
        if (&v != &c)
            toClient(v, WireWriter(MessageKind::Broadcast).u32(0).bytes(record).take());
    }
}

void PlaceModel::placesList(Client& c, WireReader& r, bool paged)
{
    uint32_t id, a = 0, b = 0;
    uint8_t flag = 0;
    if (!r.u32(id) || !r.u32(a) || (paged && (!r.u32(b) || !r.u8(flag))))
        return;
    // The paged flag asks for places a to a + b; without it every place is listed.
    const size_t first = paged && flag ? std::min<size_t>(a, m_places.size()) : 0;
    // With 8 places, a = 5 and b = 10 list places 5 to 7, as only 3 are left; a = 20 is cut to 8
    // and lists none. Taking the smaller of b and what is left also keeps the sum from running
    // past the end.
    const size_t end = paged && flag ? first + std::min<size_t>(b, m_places.size() - first) : m_places.size();
    WireWriter entries;
    uint32_t memberTotal = 0, audienceTotal = 0;
    // The totals cover all places, also when the page shows only some of them.
    for (const auto& p : m_places) {
        const PlaceCounts counts = countsIn(p.get());
        memberTotal += counts.members;
        audienceTotal += counts.audience;
    }
    for (size_t i = first; i < end; ++i) {
        const Place* p = m_places[i].get();
        const PlaceCounts counts = countsIn(p);
        entries.u16(p->listedType).str(p->url).str(p->entry.title.empty() ? p->url : p->entry.title);
        entries.u16(p->list0->seats).u32(p->root->id).u32(counts.audience).u16(counts.members);
        if (TypeWord::isReplicaPlace(p->type)) {
            entries.u8(kFirstReplica);
            if (!paged)
                entries.u8(kEndOfReplicas);
        }
    }
    const uint32_t count = uint32_t(end - first);
    const uint32_t total = uint32_t(m_places.size());
    WireWriter w(paged ? MessageKind::PlacesPaged : MessageKind::Places);
    if (paged)
        w.u32(c.id).u32(a).u32(b).u8(flag).u32(total).u32(memberTotal).u32(audienceTotal).u32(count).bytes(
            entries.data());
    else
        w.u32(c.id).u32(a).u32(count).bytes(entries.data()).u32(0).u32(0).u32(0);
    toClient(c, w.take());
}

// ---- entering and leaving ----

void PlaceModel::open(Client& c, WireReader& r)
{
    uint16_t proposed;
    std::string url, extra, title;
    uint8_t replicaByNumber, replica = kFirstReplica;
    bool hasPosition;
    ModelLocator position;
    // The fields must be read in this order, as each starts where the last one ended. Bit 0 of the
    // replica byte decides whether a number or a title follows; either is read to reach the last
    // text, and the place is then chosen by its url alone.
    if (!r.u16(proposed) || !r.str(url, kModelTextLimit) || !position.readOptional(r, hasPosition) ||
        !r.u8(replicaByNumber) ||
        ((replicaByNumber & kPresent) ? !r.u8(replica) : !r.str(title, kModelTextLimit)) ||
        !r.str(extra, kModelTextLimit)) {
        problem("unreadable open from " + c.name);
        return;
    }
    // While entries are held the client gets no answer and stays in the place it was in.
    if (m_holdEntries)
        return;
    // The old place is left before the new one is judged. A member who opens the same full room
    // again would otherwise be counted against itself and be refused.
    leavePlace(c);
    c.handle = proposed;
    enterPlace(c, placeToOpen(url), hasPosition ? &position : nullptr);
}

void PlaceModel::enterPlace(Client& c, Place& p, const ModelLocator* position)
{
    // Asked before seat adds the member: with one seat left, the newcomer would fill it and then
    // be told that the room is full.
    uint16_t status = p.entryStatus(position != nullptr, c.type, c.name);
    bool inRoom = position && status == 0;
    // The place as this client will hold it: the room without the client itself, which the
    // client adds on its own side once it reads a status of 0.
    WireWriter w;
    w.u32(p.root->id).u16(p.type).str(p.url);
    p.writeReplica(w);
    p.writeContents(w, status);

    // A client that asked for a position but was refused goes into list1, like one that asked for
    // none. The two differ only in the status they get.
    seat(c, p, inRoom ? position : nullptr);
    operation(c, c.id, PlaceOpcode::Entered, w.take());
    // The others are told only now that the member is in the tree, and only those who see where it
    // went: one placed directly in list1 is announced to nobody.
    for (Client* v : clientsIn(&p, &c)) {
        if (sees(*v, c.node))
            announceAdd(*v, *c.node);
    }
    askEventQuestion(c);
    enterBuddyPlace(c);
}

// The client's member goes into the room at its position, or without one into list1.
void PlaceModel::seat(Client& c, Place& p, const ModelLocator* roomPosition)
{
    // The member's element has the client's own id, so an id found in the tree can be looked up
    // with clientById as well.
    auto node = makeNode(c.id, c.type, c.name);
    node->network = c.network;
    node->memberFlags = c.flags;
    node->connection = c.connection;
    node->identity = c.identity;
    node->picture = c.picture;
    // Unless addresses are switched on, the record keeps the node's default of all ones, which
    // stands for a withheld address.
    if (m_addressesInRecords)
        node->address = c.address;
    if (roomPosition)
        node->locator = *roomPosition;
    // The tree owns the member and the client keeps only a plain pointer, which leavePlace must
    // clear.
    c.node = (roomPosition ? p.list0 : p.list1)->add(std::move(node));
    setPlace(c, &p);
}

// Does nothing for a client that is in no place, so open and closeNow can call it without asking
// first.
void PlaceModel::leavePlace(Client& c)
{
    Place* p = c.place;
    ModelNode* x = c.node;
    if (!p || !x)
        return;
    // Told while the member is still in the tree, since sees needs its parents to decide who could
    // see it.
    for (Client* v : clientsIn(p, &c)) {
        if (sees(*v, x))
            operation(*v, x->id, PlaceOpcode::Remove, WireWriter().str("").take());
    }
    ModelNode* parent = x->parent;
    // take clears the owner link, so whether the owner is leaving has to be noted first for
    // evaluate.
    bool owned = parent->owner == x;
    parent->take(x);
    c.node = nullptr;
    setPlace(c, nullptr);
    // Comes last because it may dissolve the parent and free it; the pointer must not be used
    // afterwards.
    evaluate(*p, parent, owned);
}

// ---- operations on the tree ----

void PlaceModel::moveOperation(Client& c, uint16_t opcode, ModelNode* element, WireReader& r)
{
    uint32_t containerId;
    ModelLocator locator;
    uint16_t tag;
    // An id that is not in the client's place gets no refusal: the request is dropped like one
    // that cannot be read.
    if (readMove(r, opcode, containerId, locator, tag) && element)
        move(c, element, containerId, locator, tag);
}

void PlaceModel::move(Client& c, ModelNode* e, uint32_t containerId, const ModelLocator& requested,
                      uint16_t tag)
{
    Place& p = *c.place;
    ModelNode* container = p.root->find(containerId);
    ModelLocator locator = requested;
    // A scripted refusal goes before the rules and is used up even when they would have refused
    // the move anyway.
    uint16_t code = takeScripted(m_moveRefusals, c.name);
    if (code == 0)
        code = moveRefusal(p, e, container, locator);
    if (code != 0) {
        // Only the asking client hears of a refusal. The container and tag go back as it sent
        // them, so that it can match the answer to its request.
        operation(c, e->id, PlaceOpcode::MoveRefused,
                  WireWriter().u16(code).u32(containerId).u16(tag).take());
        return;
    }
    // Nobody is left out: the client that asked learns from the same operation that its move was
    // made.
    moveAndAnnounce(p, e, container, locator, tag, nullptr);
}

// Gives 0 when the move may be made, and may then have filled in the locator, so the caller must
// go on with that one and not with the one requested.
uint16_t PlaceModel::moveRefusal(const Place& p, const ModelNode* e, const ModelNode* container,
                                 ModelLocator& locator) const
{
    if (!container || !container->isContainer() || container == p.root.get() || e == p.list0 || e == p.list1)
        return RefusalCode::MoveRefused;
    // Without this an element could go below itself and its branch would hang loose from the tree.
    // It stops a move of the root as well, since each container lies within it.
    if (container->within(e))
        return RefusalCode::MoveIntoItself;
    if (!container->canAccept(e))
        return container == p.list0 ? RefusalCode::RoomFull : RefusalCode::MoveRefused;
    if (!container->isRow())
        return 0;
    // A row seats by number: the seat asked for, or without one (or 0) the lowest free seat.
    uint16_t seat = locator.isNumber() ? locator.first : 0;
    if (seat > container->seats)
        return RefusalCode::MoveRefused;
    if (seat != 0)
        return container->seatTaken(seat, e) ? RefusalCode::SeatTaken : 0;
    // Already in this row and asking for no seat in particular: the element keeps the one it has.
    if (e->parent == container && e->locator.isNumber()) {
        locator = e->locator;
        return 0;
    }
    seat = container->freeSeat();
    locator = ModelLocator::number(seat);
    return seat != 0 ? 0 : RefusalCode::MoveRefused;
}

std::map<PlaceModel::Client*, PlaceModel::Sight> PlaceModel::sightsBefore(Place& p, const ModelNode* e,
                                                                          const ModelNode* container)
{
    std::map<Client*, Sight> before;
    // Has to run before the tree changes, because afterwards sees can tell only who sees the
    // element in its new spot.
    for (Client* v : clientsIn(&p))
        before[v] = {sees(*v, e), sees(*v, container)};
    return before;
}

// Who saw the element before hears operation 6; who sees it only now, operation 4. A client that
// did not see the container before (a group in list1) gets it with the move, as it stood.
void PlaceModel::moveAndAnnounce(Place& p, ModelNode* e, ModelNode* container, const ModelLocator& locator,
                                 uint16_t tag, const Client* except)
{
    std::map<Client*, Sight> before = sightsBefore(p, e, container);
    std::string topRecord;
    // Written before the move, so the record does not yet hold the element; the move that comes
    // with it then puts it there. For a container in the room, or list1 itself, there is no top
    // and the record stays empty.
    if (const ModelNode* top = p.topInList1(container)) {
        WireWriter w;
        top->writeWithType(w);
        topRecord = w.take();
    }
    ModelNode* old = e->parent;
    bool owned = old->owner == e;
    reparent(e, container, locator);
    for (Client* v : clientsIn(&p, except)) {
        const Sight& saw = before[v];
        if (saw.element) {
            // A target this client cannot see: it goes into list1, where the client lets it go.
            bool seen = sees(*v, container);
            bool withRecord = seen && !saw.container && !topRecord.empty();
            WireWriter f;
            f.u32(seen ? container->id : p.list1->id);
            locator.write(f);
            f.u16(tag).u8(withRecord ? 1 : 0);
            if (withRecord)
                f.bytes(topRecord);
            operation(*v, e->id, PlaceOpcode::Move, f.take());
        } else if (sees(*v, e)) {
            // The client did not know the element, so a move would mean nothing to it; it gets the
            // whole record instead.
            announceAdd(*v, *e);
        }
    }
    // A move inside one group takes nobody out of it, so there is nothing to dissolve.
    if (old != container)
        evaluate(p, old, owned);
}

void PlaceModel::createGroup(Client& c, WireReader& r)
{
    Place* p = c.place;
    GroupRequest q;
    if (!p || !q.readHead(r)) {
        problem("unreadable group request from " + c.name);
        return;
    }
    // A request cut short here is dropped without a note, unlike one whose head cannot be read.
    if (!q.readPosition(r))
        return;
    ModelNode* e = c.node;
    ModelNode* parent = e->parent;
    ModelNode* partner = q.withPartner ? p->root->find(q.partnerId) : nullptr;
    uint16_t code = takeScripted(m_groupRefusals, c.name);
    if (code == 0 && groupRefused(c, q, partner))
        code = RefusalCode::GroupRefused;
    if (code != 0) {
        operation(c, e->id, PlaceOpcode::CreateRefused, WireWriter().u16(code).u16(q.type).u16(q.tag).take());
        return;
    }
    // Collected before the tree is rebuilt: the members who saw the old surroundings are those who
    // have to hear how they change.
    std::vector<Client*> viewers;
    for (Client* v : clientsIn(p)) {
        if (sees(*v, parent))
            viewers.push_back(v);
    }
    auto g = makeNode(nextId(), q.type, q.info.name);
    g->seats = q.seats;
    g->groupFlags = q.flags;
    g->setDetails(q.info.details());
    ModelNode* group = g.get();
    // The group is owned by a unique pointer that is moved into the parent below; the plain
    // pointer to it stays good through that.
    if (q.withPartner) {
        // The partner owns the new group, which takes the partner's place.
        g->locator = partner->locator;
        auto second = parent->take(partner);
        // The partner's locator has gone to the group, so within the group both members start
        // without one.
        second->locator = {};
        group->owner = group->add(std::move(second));
        auto first = parent->take(e);
        first->locator = {};
        group->add(std::move(first));
        parent->add(std::move(g));
    } else {
        // The client owns the new group, in its first seat.
        g->locator = q.locator;
        auto self = parent->take(e);
        parent->add(std::move(g));
        self->locator = ModelLocator::number(kOwnerSeat);
        group->owner = group->add(std::move(self));
    }
    announceGroup(viewers, c, q, *group);
}

// The client's rules: an owner does not leave its group so; a partner must be a sibling that
// does not own the group; a group at a locator does not go to a numbered seat.
bool PlaceModel::groupRefused(const Client& c, const GroupRequest& q, const ModelNode* partner) const
{
    const ModelNode* parent = c.node->parent;
    // Tested first because it holds for both forms of the request.
    if (parent->owner == c.node)
        return true;
    if (q.withPartner)
        return !partner || partner->parent != parent || parent->owner == partner;
    return q.locator.isNumber();
}

void PlaceModel::announceGroup(const std::vector<Client*>& viewers, const Client& c, const GroupRequest& q,
                               const ModelNode& group)
{
    for (Client* v : viewers) {
        WireWriter f;
        group.writeGroupInfo(f);
        // The client that asked is among the viewers. It learns the new group's id here and finds
        // its own request again by the tag.
        f.u16(q.type).u32(group.id).u16(q.tag).u8(q.withPartner ? 1 : 0);
        if (q.withPartner)
            f.u32(q.partnerId);
        else
            q.locator.write(f);
        operation(*v, c.node->id, PlaceOpcode::CreateGroup, f.take());
    }
}

// To the target member alone, when it can see the sender.
void PlaceModel::alert(Client& c, uint32_t element, WireReader& r)
{
    uint32_t target;
    Client* to = r.u32(target) ? clientById(target) : nullptr;
    // An id that is not signed on, the sender itself, another place or a target that cannot see
    // the sender: in each case the alert is dropped and the sender is not told.
    if (to && to != &c && to->place == c.place && sees(*to, c.node))
        operation(*to, element, PlaceOpcode::Alert, WireWriter().u32(target).take());
}

// To the other clients of the place that see the element (and, for an operation with a target,
// whose member lies within that target: holding). A chat line goes back to its speaker too: the
// speaker shows its own line when the server has said it.
void PlaceModel::relay(Client& c, uint32_t element, uint16_t opcode, const std::string& fields,
                       const ModelNode* holding)
{
    Place* p = c.place;
    ModelNode* e = p ? p->root->find(element) : nullptr;
    if (!e)
        return;
    for (Client* v : clientsIn(p, PlaceOpcode::reachesSender(opcode) ? nullptr : &c)) {
        if (!sees(*v, e))
            continue;
        // Seeing the target is not enough. The audience sees an auditorium's room but does not
        // stand in it, so a targeted operation aimed at the room passes them by. A target that was
        // not found reaches nobody.
        if (PlaceOpcode::isTargeted(opcode) && (!holding || !sees(*v, holding) || !v->node->within(holding)))
            continue;
        operation(*v, element, opcode, fields);
    }
}

// The client's rules for dissolving, so that the model's tree stays the clients' tree.
void PlaceModel::evaluate(Place& p, ModelNode* group, bool ownerLeft)
{
    // The root and its two containers stay, whatever they hold. An auditorium's rows stay too,
    // because they are made without group flags and dissolves is then false.
    if (!group || group == p.root.get() || group == p.list0 || group == p.list1 || group->isMember())
        return;
    if (!group->dissolves(ownerLeft))
        return;
    // Decided while the group still hangs in the tree. What it holds goes to the container on its
    // own side, never across.
    ModelNode* destination = group->within(p.list0) ? p.list0 : p.list1;
    // Takes the first child again and again, since each take shortens the list. Their locators
    // were positions inside the group and mean nothing outside it, so they are cleared.
    while (!group->children.empty()) {
        auto child = group->take(group->children.front().get());
        child->locator = {};
        destination->add(std::move(child));
    }
    // Noted first, because take gives back the group's only owner and dropping that frees the
    // group.
    ModelNode* parent = group->parent;
    parent->take(group);
    // Losing this group may empty the one around it, or leave it with one child, so the test goes
    // on upwards until a group stays or a container is reached. No message is sent for it: the
    // clients dissolve the group by the same rules.
    evaluate(p, parent, false);
}

} // namespace zxserver
