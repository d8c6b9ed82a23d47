/*
 * Plays the server side of a place protocol from memory: a tree of nodes for each place and a
 * record for each signed-on connection. receive() decodes a message and hands it to a handler,
 * which changes the tree and then writes messages to the clients affected, through the sink.
 * sees() decides who hears of a change, so handlers that move or remove nodes must work out part
 * of the audience before they touch the tree. A connection has to send a place enter before its
 * other messages count, and gets a node in a tree once it opens a place.
 */
#include "testing/server/place/PlaceModel.h"

#include "testing/server/HexText.h"

#include <algorithm>

namespace zxtest {

namespace {

// Message types, matched in receive() and written into outgoing headers. Several serve in both
// directions: a whisper, a broadcast, a place operation, a service request and both place lists
// keep their number whether a client or the model sends them.
constexpr uint16_t kWhisper = 5;
constexpr uint16_t kFailed = 6;
constexpr uint16_t kBroadcast = 7;
constexpr uint16_t kPlaceEnter = 11;
constexpr uint16_t kPlaceEntered = 12;
constexpr uint16_t kPlaceLeave = 14;
constexpr uint16_t kPlaceOp = 15;
constexpr uint16_t kBlock = 17;
constexpr uint16_t kPlaces = 24;
constexpr uint16_t kPlacesPaged = 25;
constexpr uint16_t kServiceRequest = 28;
constexpr uint16_t kServiceReply = 29;
constexpr uint16_t kServiceFailed = 30;

// Skips an info record as the client writes it (values present when full).
bool readInfo(WireReader& r, std::string& name, uint16_t& seats, uint16_t& flags)
{
    // Every field has to be read even though most are thrown away, because the records have no
    // overall length: one field missed would shift seats, flags and whatever the caller reads
    // next.
    uint8_t full, kind, present;
    uint16_t count;
    std::string skip;
    if (!r.u8(full) || !r.str(name, 512) || !r.u8(kind) || !r.u8(present))
        return false;
    if ((present & 1) && full && !r.blob(skip))
        return false;
    if (!r.u16(count))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t kb;
        uint16_t key;
        if (!r.u8(kb) || !r.u16(key))
            return false;
        // The top bit of the kind byte marks a value that is written only in a full record. With
        // kb = 0x82 and full = 0 the key stands alone and the loop goes on; with full = 1 the low
        // bits give 2 and a u32 follows.
        if ((kb & 0x80) && !full)
            continue;
        uint32_t v32;
        uint16_t v16;
        uint8_t v8;
        bool ok = true;
        switch (kb & 0x7F) {
        case 0:
            ok = r.str(skip, 512);
            break;
        case 1:
            ok = r.blob(skip);
            break;
        case 2:
            ok = r.u32(v32);
            break;
        case 3:
            ok = r.u16(v16);
            break;
        default:
            ok = r.u8(v8);
            break;
        }
        if (!ok)
            return false;
    }
    return r.u16(seats) && r.u16(flags);
}

} // namespace

PlaceModel::PlaceModel(Sink sink) : m_sink(std::move(sink)) {}

PlaceModel::~PlaceModel() = default;

// ---- the scene ----

void PlaceModel::definePlace(const std::string& url, uint16_t roomSeats, uint16_t type)
{
    // Nothing checks for an existing place with this URL, and placeByUrl() returns the first
    // match, so a second definition would show up in place lists without ever being opened.
    auto p = std::make_unique<Place>();
    p->url = url;
    p->type = type;
    p->root = std::make_unique<ModelNode>();
    // Ids are drawn in the order root, list1, list0, so the first place of a fresh model gets
    // 1000, 1001 and 1002. The containers are added below in the other order, room first; tests
    // that count on ids depend on this sequence.
    p->root->id = m_nextId++;
    p->root->type = type;
    p->root->name = url;
    auto list1 = std::make_unique<ModelNode>();
    list1->id = m_nextId++;
    list1->type = ModelNode::kList1;
    list1->name = "list1";
    auto list0 = std::make_unique<ModelNode>();
    list0->id = m_nextId++;
    list0->type = ModelNode::kList0;
    list0->name = "room";
    list0->seats = roomSeats;
    // The root owns both containers; list0 and list1 are plain pointers into its tree and stay
    // good only as long as the root does. move() refuses to relocate either of them.
    p->list0 = p->root->add(std::move(list0));
    p->list1 = p->root->add(std::move(list1));
    m_places.push_back(std::move(p));
}

PlaceModel::Place* PlaceModel::placeByUrl(const std::string& url)
{
    for (auto& p : m_places) {
        if (p->url == url)
            return p.get();
    }
    return nullptr;
}

uint32_t PlaceModel::addMember(const std::string& url, uint32_t containerId, const std::string& name,
                               ModelLocator locator)
{
    // Returns 0 for an unknown URL or container. No client is told of the new member, so clients
    // already in the place don't learn of it; those that open the place later get it in the room
    // record if it is in the room.
    Place* p = placeByUrl(url);
    ModelNode* container = p ? (containerId ? p->root->find(containerId) : p->list0) : nullptr;
    if (!container)
        return 0;
    auto m = std::make_unique<ModelNode>();
    m->id = m_nextId++;
    m->type = 0x100;
    m->name = name;
    m->locator = locator;
    return container->add(std::move(m))->id;
}

uint32_t PlaceModel::addGroup(const std::string& url, uint32_t containerId, uint16_t type,
                              const std::string& name, uint16_t seats, uint16_t flags, ModelLocator locator)
{
    // Follows the same rules as addMember(): container 0 is the room, 0 comes back on failure, and
    // nothing is sent. The flags are the dissolving rules that evaluate() tests later, not now, so
    // an empty group may be set up and filled afterwards.
    Place* p = placeByUrl(url);
    ModelNode* container = p ? (containerId ? p->root->find(containerId) : p->list0) : nullptr;
    if (!container)
        return 0;
    auto g = std::make_unique<ModelNode>();
    g->id = m_nextId++;
    g->type = type;
    g->name = name;
    g->seats = seats;
    g->groupFlags = flags;
    g->locator = locator;
    return container->add(std::move(g))->id;
}

void PlaceModel::setOwner(const std::string& url, uint32_t groupId, uint32_t memberId)
{
    Place* p = placeByUrl(url);
    ModelNode* g = p ? p->root->find(groupId) : nullptr;
    ModelNode* m = p ? p->root->find(memberId) : nullptr;
    // An owner must be a direct child of its group; a member nested deeper, or sitting elsewhere,
    // leaves the present owner unchanged.
    if (g && m && m->parent == g)
        g->owner = m;
}

void PlaceModel::ignoreWhispers(const std::string& who, const std::string& from)
{
    // The set lives in the client's record, so the call has an effect only while that client is
    // signed on, and the choice is lost when its connection closes.
    if (Client* c = clientByName(who))
        c->ignoring.insert(from);
}

// ---- clients ----

PlaceModel::Client* PlaceModel::clientOf(int connection)
{
    auto it = m_clients.find(connection);
    return it == m_clients.end() ? nullptr : &it->second;
}

PlaceModel::Client* PlaceModel::clientById(uint32_t id)
{
    for (auto& [n, c] : m_clients) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

PlaceModel::Client* PlaceModel::clientByName(const std::string& name)
{
    // Names are not kept unique. When two clients share one, the map's order makes the lowest
    // connection number win, here and in the const overload.
    for (auto& [n, c] : m_clients) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

const PlaceModel::Client* PlaceModel::clientByName(const std::string& name) const
{
    for (const auto& [n, c] : m_clients) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

uint32_t PlaceModel::memberId(const std::string& name) const
{
    const Client* c = clientByName(name);
    return c ? c->id : 0;
}

int PlaceModel::connectionOf(const std::string& name) const
{
    const Client* c = clientByName(name);
    return c ? c->connection : 0;
}

std::vector<PlaceModel::Client*> PlaceModel::clientsIn(const Place* place, const Client* except)
{
    std::vector<Client*> out;
    for (auto& [n, c] : m_clients) {
        // A client that has signed on but opened no place has no node and is left out. The
        // pointers stay valid as long as the records are not erased, since a std::map does not
        // move its elements.
        if (c.place == place && c.node && &c != except)
            out.push_back(&c);
    }
    return out;
}

// A client holds the room's side of the tree, and of list1 only the part that holds it.
bool PlaceModel::sees(const Client& viewer, const ModelNode* element) const
{
    const Place* p = viewer.place;
    if (!p || !viewer.node || !element || !element->within(p->root.get()))
        return false;
    if (element == p->root.get() || element == p->list0 || element == p->list1 || element->within(p->list0))
        return true;
    // Climbs from the viewer to the direct child of list1 that holds it. If the viewer sits in
    // group G in list1, top becomes G, so all of G is visible and a neighbouring group is not. A
    // viewer in the room climbs to the root, whose parent is null, so it sees nothing inside
    // list1.
    const ModelNode* top = viewer.node;
    while (top->parent && top->parent != p->list1)
        top = top->parent;
    return top->parent == p->list1 && element->within(top);
}

void PlaceModel::operation(const Client& c, uint32_t element, uint16_t opcode, const std::string& fields)
{
    // The envelope carries the handle the receiving client chose in open(), so one change goes out
    // to several viewers with different handles but the same element id and fields.
    WireWriter w(kPlaceOp);
    w.u16(c.handle).u32(element).u16(opcode).bytes(fields);
    toClient(c, w.take());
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
    // The same climb as in sees(). For a client in the room nothing is added after the separator,
    // so the text ends in " | ".
    const ModelNode* top = c->node;
    while (top->parent && top->parent != p->list1)
        top = top->parent;
    if (top->parent == p->list1)
        out += top->describe();
    return out;
}

// ---- input ----

void PlaceModel::receive(int connection, const std::string& message)
{
    WireReader r(message);
    uint16_t type;
    bool ignorable;
    if (!r.header(type, ignorable))
        return;
    // Place enter is handled before the lookup because it creates the client record. Other types
    // from a connection without a record are dropped silently.
    if (type == kPlaceEnter) {
        placeEnter(connection, r);
        return;
    }
    Client* c = clientOf(connection);
    if (!c)
        return;
    switch (type) {
    case kPlaceOp:
        placeOperation(*c, r);
        break;
    case kPlaceLeave:
        leavePlace(*c);
        break;
    case kWhisper:
        whisper(*c, r);
        break;
    case kServiceRequest:
        service(*c, r);
        break;
    case kBroadcast:
        broadcast(*c, r);
        break;
    case kPlaces:
        placesList(*c, r, false);
        break;
    case kPlacesPaged:
        placesList(*c, r, true);
        break;
    default:
        break;
    }
}

void PlaceModel::closed(int connection)
{
    if (Client* c = clientOf(connection)) {
        // The leave has to come before the erase: it needs the record to find the node, tell the
        // viewers and take the node out. Erased first, the member would stay in the tree with no
        // client behind it.
        leavePlace(*c);
        m_clients.erase(connection);
    }
}

void PlaceModel::placeEnter(int connection, WireReader& r)
{
    uint16_t handle, type;
    uint8_t network;
    std::string name, data;
    if (!r.u16(handle) || !r.str(name, 512) || !r.u8(network) || !r.u16(type) || !r.blob(data)) {
        problem("unreadable place enter");
        return;
    }
    // The record is made only after the whole message has been read, so an unreadable one adds no
    // client. Member ids come from their own counter, starting at 100, apart from the node ids
    // that start at 1000.
    Client& c = m_clients[connection];
    c.connection = connection;
    c.id = m_nextMember++;
    c.name = name;
    c.network = network;
    c.type = type;
    c.handle = handle;
    // Own id, name, type; the ids of the entry place (place, list1, list0); the server's peer
    // level; the member's flags; the identity text.
    WireWriter w(kPlaceEntered);
    w.u16(handle).u32(c.id).str(name).u16(type).u32(1).u32(2).u32(3).u16(7).u16(0).str("");
    toClient(c, w.take());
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
    // Null when the client is in no place or the id is not in its tree. The three move cases test
    // e last, which also assures move() that c.place is set.
    ModelNode* e = p ? p->root->find(element) : nullptr;
    switch (opcode) {
    case 0:
        open(c, r);
        break;
    // Cases 6, 7 and 8 are one move with different positions: a full locator, a bare seat number,
    // or none. An unknown element gets no answer, while a bad container is refused inside move()
    // with a code.
    case 6: {
        uint32_t container;
        ModelLocator locator;
        uint16_t tag;
        uint8_t hasRecord;
        if (r.u32(container) && locator.read(r) && r.u16(tag) && r.u8(hasRecord) && e)
            move(c, e, container, locator, tag);
        break;
    }
    case 7: {
        uint32_t container;
        uint16_t seat, tag;
        if (r.u32(container) && r.u16(seat) && r.u16(tag) && e)
            move(c, e, container, ModelLocator::number(seat), tag);
        break;
    }
    case 8: {
        uint32_t container;
        uint16_t tag;
        if (r.u32(container) && r.u16(tag) && e)
            move(c, e, container, ModelLocator(), tag);
        break;
    }
    case 10:
        createGroup(c, r);
        break;
    case 15: {
        uint32_t target;
        // The target serves twice: as the field sent on, and as the holder that relay() uses to
        // narrow the audience to members inside it. An id not in the tree gives null, and then
        // nobody is told.
        if (r.u32(target) && p) {
            ModelNode* t = p->root->find(target);
            relay(c, element, 15, WireWriter().u32(target).take(), t);
        }
        break;
    }
    case 17: {
        uint32_t target;
        if (!r.u32(target) || !p)
            break;
        std::string rest = r.rest();
        relay(c, element, 17, WireWriter().u32(target).bytes(rest).take(), p->root->find(target));
        break;
    }
    case 18: {
        uint32_t target;
        // Goes to one client instead of through relay(). The target must be another client in the
        // same place who can see the sender's node, else the operation is dropped.
        Client* to = r.u32(target) ? clientById(target) : nullptr;
        if (to && to != &c && to->place == p && sees(*to, c.node))
            operation(*to, element, 18, WireWriter().u32(target).take());
        break;
    }
    case 22: {
        uint8_t kind, hasData;
        // Only the lowest bit of the second byte is passed on, so 3 goes out as 1, and bytes after
        // it are not relayed.
        if (r.u8(kind) && r.u8(hasData))
            relay(c, element, 22, WireWriter().u8(kind).u8(hasData & 1).take(), nullptr);
        break;
    }
    case 16:
    case 19:
    case 20:
    case 23:
        // These opcodes need no decoding: the remaining bytes go unchanged to the viewers of the
        // element.
        relay(c, element, opcode, r.rest(), nullptr);
        break;
    default:
        break;
    }
}

void PlaceModel::open(Client& c, WireReader& r)
{
    uint16_t proposed;
    std::string url, extra, title;
    uint8_t hasLocator, isNumber, number = 1;
    ModelLocator position;
    // The locator is present only when hasLocator is exactly 1, and the lowest bit of isNumber
    // picks between a one-byte number and a text. Both are read to reach the last field; the URL
    // alone picks the place.
    if (!r.u16(proposed) || !r.str(url, 512) || !r.u8(hasLocator) || (hasLocator == 1 && !position.read(r)) ||
        !r.u8(isNumber) || ((isNumber & 1) ? !r.u8(number) : !r.str(title, 512)) || !r.str(extra, 512)) {
        problem("unreadable open from " + c.name);
        return;
    }
    // Comes after the full read, so an unreadable request leaves the client where it was. Opening
    // the place it is already in also passes through a leave, so the others see it go and come
    // back.
    leavePlace(c);
    c.handle = proposed;
    Place* p = placeByUrl(url);
    if (!p) {
        // A URL that was not defined beforehand becomes a place with 50 seats and the default
        // type, so an open does not fail for want of a definition.
        definePlace(url, 50);
        p = placeByUrl(url);
    }
    enterPlace(c, *p, hasLocator == 1 ? &position : nullptr);
}

void PlaceModel::enterPlace(Client& c, Place& p, const ModelLocator* position)
{
    // With 2 seats and 2 children in the room, a client that asks for a position gets status 1 and
    // lands in list1. A client that asks for none also lands in list1, but with status 0. Members
    // played by the model take seats too.
    bool inRoom = position && p.list0->children.size() < p.list0->seats;
    uint16_t status = position && !inRoom ? 1 : 0;
    // The place as this client will hold it: the room without the client itself, which the
    // client adds on its own side once it reads a status of 0.
    WireWriter w;
    w.u32(p.root->id).u16(p.type).str(p.url).u8(1).u8(1).u32(p.list1->id);
    p.list0->writeRecord(w);
    w.u16(status);
    // The mask drops bits 5 to 7 before the comparison, so 0x801, 0x821 and 0x841 all get the
    // extra fields and 0x802 does not.
    if ((p.type & ~0xE0) == 0x801)
        w.u16(0).u16(0).str("Row");
    w.str("Welcome to " + p.url);

    auto node = std::make_unique<ModelNode>();
    // The node carries the client's own id. This lets other clients name a member by one number,
    // which clientById() and the tree search both resolve.
    node->id = c.id;
    node->type = 0x100;
    node->name = c.name;
    node->network = c.network;
    node->connection = c.connection;
    if (inRoom)
        node->locator = *position;
    // Must follow writeRecord() above, or the client would find itself in the room it is sent.
    c.node = (inRoom ? p.list0 : p.list1)->add(std::move(node));
    c.place = &p;
    operation(c, c.id, 3, w.take());

    // Runs after the node is in the tree, since sees() tests its place there. A client that landed
    // in list1 stands alone under it, so no other client gets the add.
    for (Client* v : clientsIn(&p, &c)) {
        if (sees(*v, c.node)) {
            WireWriter add;
            c.node->writeWithType(add);
            operation(*v, c.node->parent->id, 4, add.take());
        }
    }
}

void PlaceModel::leavePlace(Client& c)
{
    Place* p = c.place;
    ModelNode* x = c.node;
    if (!p || !x)
        return;
    // The viewers are told first, while x is still in the tree; once it is taken out sees() would
    // be false for all of them.
    for (Client* v : clientsIn(p, &c)) {
        if (sees(*v, x))
            operation(*v, x->id, 5, WireWriter().str("").take());
    }
    ModelNode* parent = x->parent;
    bool owned = parent->owner == x;
    // The returned owner is dropped, which destroys the node, so c.node has to be cleared and x
    // must not be used again. Whether x owned the group was noted above for the same reason.
    parent->take(x);
    c.node = nullptr;
    c.place = nullptr;
    evaluate(*p, parent, owned);
}

void PlaceModel::move(Client& c, ModelNode* e, uint32_t containerId, const ModelLocator& locator,
                      uint16_t tag)
{
    Place& p = *c.place;
    ModelNode* container = p.root->find(containerId);
    // The refusal goes to the requester alone and returns its container id and tag, so it can
    // match the answer to its request.
    auto refuse = [&](uint16_t code) {
        operation(c, e->id, 9, WireWriter().u16(code).u32(containerId).u16(tag).take());
    };
    if (!container || !container->isContainer() || container == p.root.get() || e == p.list0 || e == p.list1)
        return refuse(302);
    // Moving a group into its own subtree would cut that branch off from the root.
    if (container->within(e))
        return refuse(305);
    if (!container->canAccept(e))
        return refuse(container == p.list0 ? 307 : 302);
    // Records who saw the element before the move, the requester included. Together with the view
    // afterwards this picks the message: those who saw it get a move, those who see it only now
    // get an add, the rest get nothing.
    std::map<Client*, bool> saw;
    for (Client* v : clientsIn(&p))
        saw[v] = sees(*v, e);
    ModelNode* old = e->parent;
    bool owned = old->owner == e;
    std::unique_ptr<ModelNode> node = old->take(e);
    node->locator = locator;
    container->add(std::move(node));
    // A move within one container is only a change of position, so the ownership is put back, and
    // the dissolving check at the end is skipped.
    if (old == container && owned)
        container->owner = e;
    for (Client* v : clientsIn(&p)) {
        if (saw[v]) {
            // A target this client cannot see: it goes into list1, where the client lets it go.
            uint32_t target = sees(*v, container) ? container->id : p.list1->id;
            WireWriter f;
            f.u32(target);
            locator.write(f);
            f.u16(tag).u8(0);
            operation(*v, e->id, 6, f.take());
        } else if (sees(*v, e)) {
            WireWriter add;
            e->writeWithType(add);
            operation(*v, container->id, 4, add.take());
        }
    }
    // Runs after the messages, so the viewers hear of the move while the old group still stands;
    // they then apply the same dissolving rules themselves.
    if (old != container)
        evaluate(p, old, owned);
}

void PlaceModel::createGroup(Client& c, WireReader& r)
{
    Place* p = c.place;
    std::string name;
    uint16_t seats, flags, type, tag;
    uint32_t container;
    uint8_t withPartner;
    if (!p || !readInfo(r, name, seats, flags) || !r.u16(type) || !r.u32(container) || !r.u16(tag) ||
        !r.u8(withPartner)) {
        problem("unreadable group request from " + c.name);
        return;
    }
    ModelNode* e = c.node;
    ModelNode* parent = e->parent;
    ModelNode* partner = nullptr;
    ModelLocator locator;
    uint32_t partnerId = 0;
    // The message ends either with a partner's id or with the position of the new group, so only
    // one of the two is read.
    if (withPartner) {
        if (!r.u32(partnerId))
            return;
        partner = p->root->find(partnerId);
    } else if (!locator.read(r)) {
        return;
    }
    // A group's owner can't start a new one. A partner must share the requester's container and
    // not own it; without a partner, a numeric locator is refused.
    bool refused =
        parent->owner == e || (withPartner ? !partner || partner->parent != parent || parent->owner == partner
                                           : locator.isNumber());
    if (refused) {
        operation(c, e->id, 11, WireWriter().u16(404).u16(type).u16(tag).take());
        return;
    }
    // Gathered before any node moves. No exception is passed to clientsIn(), so the requester is
    // among them and learns the new group's id from the same message.
    std::vector<Client*> viewers;
    for (Client* v : clientsIn(p)) {
        if (sees(*v, parent))
            viewers.push_back(v);
    }
    auto g = std::make_unique<ModelNode>();
    g->id = m_nextId++;
    g->type = type;
    g->name = name;
    g->seats = seats;
    g->groupFlags = flags;
    ModelNode* group = g.get();
    if (withPartner) {
        // The group takes over the partner's position, and the partner goes in first and becomes
        // owner. Both members lose their old locators, which meant something only in the old
        // container.
        g->locator = partner->locator;
        auto second = parent->take(partner);
        second->locator = {};
        group->owner = group->add(std::move(second));
        auto first = parent->take(e);
        first->locator = {};
        group->add(std::move(first));
        parent->add(std::move(g));
    } else {
        g->locator = locator;
        auto self = parent->take(e);
        parent->add(std::move(g));
        // Alone in the new group, the requester takes number 1 and owns it; the requested position
        // belongs to the group itself.
        self->locator = ModelLocator::number(1);
        group->owner = group->add(std::move(self));
    }
    for (Client* v : viewers) {
        WireWriter f;
        f.u8(0).str(name).u8(0).u8(0).u16(0).u16(seats).u16(flags);
        f.u16(type).u32(group->id).u16(tag).u8(withPartner ? 1 : 0);
        if (withPartner)
            f.u32(partnerId);
        else
            locator.write(f);
        operation(*v, e->id, 10, f.take());
    }
}

// To the other clients of the place that see the element (and, when holding is given, whose
// member that element holds).
void PlaceModel::relay(Client& c, uint32_t element, uint16_t opcode, const std::string& fields,
                       const ModelNode* holding)
{
    Place* p = c.place;
    ModelNode* e = p ? p->root->find(element) : nullptr;
    if (!e)
        return;
    for (Client* v : clientsIn(p, &c)) {
        if (!sees(*v, e))
            continue;
        // For 15 and 17 a viewer must also sit inside the holding element, and a null holder shuts
        // everybody out. For the other opcodes holding is not looked at.
        if ((opcode == 15 || opcode == 17) && (!holding || !sees(*v, holding) || !v->node->within(holding)))
            continue;
        operation(*v, element, opcode, fields);
    }
}

// The client's rules for dissolving, so that the model's tree stays the clients' tree.
void PlaceModel::evaluate(Place& p, ModelNode* group, bool ownerLeft)
{
    if (!group || group == p.root.get() || group == p.list0 || group == p.list1 || group->isMember())
        return;
    size_t n = group->children.size();
    uint16_t f = group->groupFlags;
    // Bit 1 dissolves an empty group, bit 2 one with a single child, bit 4 one whose owner has
    // left. With flags 3 and one child left the group goes; with flags 1 it stays until that child
    // leaves too.
    if (!((n == 0 && (f & 1)) || (n == 1 && (f & 2)) || (ownerLeft && (f & 4))))
        return;
    // Children go to the top container on their side, not to the group's parent, and without a
    // position. No message is sent for this.
    ModelNode* destination = group->within(p.list0) ? p.list0 : p.list1;
    while (!group->children.empty()) {
        auto child = group->take(group->children.front().get());
        child->locator = {};
        destination->add(std::move(child));
    }
    ModelNode* parent = group->parent;
    parent->take(group);
    // Losing this group may leave the parent empty or with one child, so the check climbs until a
    // group stays or a top container is reached. The parent is fetched beforehand because take()
    // gives up the group, which is destroyed.
    evaluate(p, parent, false);
}

void PlaceModel::whisper(Client& c, WireReader& r)
{
    uint32_t id, target;
    std::string text, data;
    if (!r.u32(id) || !r.str(text, 512) || !r.blob(data) || !r.u32(target))
        return;
    Client* to = clientById(target);
    // An unknown target and one that ignores the sender give the same answer, code 3, so the
    // sender can't tell them apart.
    if (!to || to->ignoring.count(c.name)) {
        toClient(c, WireWriter(kFailed).u32(c.id).u32(target).u16(3).take());
        return;
    }
    // The recipient's own id, text, data, then the sender's reference.
    const uint8_t address[4] = {127, 0, 0, 1};
    WireWriter w(kWhisper);
    w.u32(to->id).str(text).blob(data).u32(c.id).u16(0x100).str(c.name).u8(c.network).raw32(address);
    toClient(*to, w.take());
}

void PlaceModel::service(Client& c, WireReader& r)
{
    uint32_t id, value, serviceId;
    uint16_t kind;
    std::string text, data;
    if (!r.u32(id) || !r.u32(value) || !r.u16(kind) || !r.str(text, 512) || !r.blob(data) ||
        !r.u32(serviceId))
        return;
    // Only ids given through setServices() are answered. Others get code 602 with the request's
    // value and service id, which let the client match the failure.
    if (!m_services.count(serviceId)) {
        toClient(c, WireWriter(kServiceFailed).u32(c.id).u32(value).u32(serviceId).u16(602).take());
        return;
    }
    WireWriter w(kServiceReply);
    w.u32(c.id).u32(value).u16(kind).str("re: " + text).blob(data).u32(serviceId);
    toClient(c, w.take());
}

void PlaceModel::serviceRequest(const std::string& to, const std::string& from, uint32_t value, uint16_t kind,
                                const std::string& text, const std::string& data)
{
    Client* c = clientByName(to);
    Client* sender = clientByName(from);
    if (!c)
        return;
    const uint8_t address[4] = {127, 0, 0, 1};
    WireWriter w(kServiceRequest);
    w.u32(c->id).u32(value).u16(kind).str(text).blob(data);
    // A sender who is not a signed-on client is written with id 1 but keeps the given name, so a
    // test can make up a requester.
    w.u32(sender ? sender->id : 1).u16(0x100).str(from).u8(1).raw32(address);
    toClient(*c, w.take());
}

void PlaceModel::kick(const std::string& name, uint32_t value)
{
    // Only the message is sent: the client's record and node stay until it leaves or its
    // connection closes.
    if (Client* c = clientByName(name))
        toClient(*c, WireWriter(kBlock).u32(c->id).u8(0).u32(value).take());
}

void PlaceModel::broadcast(Client& c, WireReader& r)
{
    // The sender's id is read to step past it; receivers get 0 in its place, and the sender gets
    // no copy.
    uint32_t id;
    if (!r.u32(id))
        return;
    std::string record = r.rest();
    // The record without the sender's trailing flag, to everybody signed on.
    if (!record.empty())
        record.pop_back();
    for (auto& [n, v] : m_clients) {
        if (&v != &c)
            toClient(v, WireWriter(kBroadcast).u32(0).bytes(record).take());
    }
}

void PlaceModel::placesList(Client& c, WireReader& r, bool paged)
{
    uint32_t id, a = 0, b = 0;
    uint8_t flag = 0;
    if (!r.u32(id) || !r.u32(a) || (paged && (!r.u32(b) || !r.u8(flag))))
        return;
    WireWriter entries;
    for (const auto& p : m_places) {
        uint16_t members = 0;
        // Counts connected clients only; members added by addMember() are in the tree but not in
        // this number.
        for (const auto& [n, v] : m_clients)
            members += v.place == p.get() ? 1 : 0;
        entries.u16(p->type)
            .str(p->url)
            .str(p->url)
            .u16(p->list0->seats)
            .u32(p->root->id)
            .u32(0)
            .u16(members);
        // Both bits have to be set: 0x841 passes, 0x801 does not. The extra bytes depend on the
        // list form, so entries built for one form can't be reused for the other.
        if ((p->type & 0x840) == 0x840) {
            entries.u8(1); // replica 1
            if (!paged)
                entries.u8(1); // the end of its run of replicas
        }
    }
    // Both forms hold every place, and the request's numbers are only echoed, not used to select a
    // page. They differ in layout: the three zeros stand before the count in the paged form and
    // after the entries in the plain one.
    WireWriter w(paged ? kPlacesPaged : kPlaces);
    if (paged)
        w.u32(c.id)
            .u32(a)
            .u32(b)
            .u8(flag)
            .u32(0)
            .u32(0)
            .u32(0)
            .u32(uint32_t(m_places.size()))
            .bytes(entries.data());
    else
        w.u32(c.id).u32(a).u32(uint32_t(m_places.size())).bytes(entries.data()).u32(0).u32(0).u32(0);
    toClient(c, w.take());
}

} // namespace zxtest
