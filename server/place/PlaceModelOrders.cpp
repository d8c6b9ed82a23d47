// The server's own orders on members, as a test gives them: flags (operation 24), an owner's
// eject from a group (25), a removal from the room (26) and a privileged operation's failure
// (27); and the same eject and removal when a client asks for them, refused (27) to a client
// that may not. The model's tree changes as each client's changes when it applies the operation.

#include "server/place/PlaceModel.h"
#include "server/place/PlaceOpcode.h"
#include "server/place/RefusalCode.h"

namespace zxserver {

namespace {

// The tag of a move the server makes of its own accord, as a member's own request carries it.
constexpr uint16_t kServerMoveTag = 1;

} // namespace

bool PlaceModel::setMemberFlags(const std::string& name, uint16_t flags)
{
    Client* c = clientByName(name);
    if (c)
        c->flags = flags;
    Place* p = nullptr;
    ModelNode* m = memberNamed(name, p);
    if (!m || !p)
        return c != nullptr;
    m->memberFlags = flags;
    toViewers(*p, *m, PlaceOpcode::Flags, WireWriter().u16(flags).take());
    return true;
}

bool PlaceModel::setPlayedNetwork(const std::string& name, uint8_t network)
{
    ModelNode* m = const_cast<ModelNode*>(playedMember(name));
    if (!m)
        return false;
    m->network = network;
    return true;
}

// The client releases its member into list1 when list1 holds the group, else into the room,
// and does not let the group dissolve; the others see a move, after which the group goes by
// their rules, which the model follows.
bool PlaceModel::eject(const std::string& name, const ModelLocator& locator)
{
    Client* c = clientByName(name);
    if (!c || !c->place || !c->node || locator.isNumber())
        return false;
    Place& p = *c->place;
    ModelNode* group = c->node->parent;
    if (group == p.list0 || group == p.list1 || group->owner == c->node)
        return false;
    ejectMember(p, c->node, locator);
    return true;
}

bool PlaceModel::removeFromRoom(const std::string& name)
{
    Client* c = clientByName(name);
    if (!c || !c->place || !c->node || !c->node->within(c->place->list0))
        return false;
    returnMember(*c->place, c->node);
    return true;
}

void PlaceModel::ejectMember(Place& p, ModelNode* member, const ModelLocator& locator)
{
    ModelNode* group = member->parent;
    ModelNode* destination = group->within(p.list1) ? p.list1 : p.list0;
    Client* ejected = member->connection ? clientOf(member->connection) : nullptr;
    if (ejected) {
        WireWriter f;
        f.u32(group->id);
        locator.write(f);
        operation(*ejected, member->id, PlaceOpcode::Position, f.take());
    }
    moveAndAnnounce(p, member, destination, locator, kServerMoveTag, ejected);
}

void PlaceModel::returnMember(Place& p, ModelNode* member)
{
    Client* returned = member->connection ? clientOf(member->connection) : nullptr;
    if (returned)
        operation(*returned, member->id, PlaceOpcode::Return, "");
    moveAndAnnounce(p, member, p.list1, ModelLocator{}, kServerMoveTag, returned);
}

// The owner of a group puts another member of it out, beside the group (a point, not a seat).
void PlaceModel::ejectRequest(Client& c, ModelNode* target, WireReader& r)
{
    uint32_t groupId;
    ModelLocator locator;
    if (!r.u32(groupId) || !locator.read(r)) {
        problem("unreadable eject from " + c.name);
        return;
    }
    if (!target || !c.place || !c.node)
        return;
    ModelNode* group = target->parent;
    bool owner = group && group->id == groupId && group->owner == c.node;
    if (!target->isMember() || target == c.node || !owner || locator.isNumber()) {
        refuseOrder(c, *target);
        return;
    }
    ejectMember(*c.place, target, locator);
}

// Staff send another member inside the room out of it, to list1.
void PlaceModel::returnRequest(Client& c, ModelNode* target, WireReader& r)
{
    uint32_t containerId = 0;
    if (r.remaining() && !r.u32(containerId)) {
        problem("unreadable removal from " + c.name);
        return;
    }
    if (!target || !c.place || !c.node)
        return;
    uint16_t low = c.type & 0x7F;
    bool staff = TypeWord::isMember(c.type) && low >= 16 && low <= 31;
    if (!staff || !target->isMember() || target == c.node || !target->within(c.place->list0)) {
        refuseOrder(c, *target);
        return;
    }
    returnMember(*c.place, target);
}

void PlaceModel::refuseOrder(Client& c, const ModelNode& target)
{
    if (&target != c.node && sees(c, &target))
        operation(c, target.id, PlaceOpcode::Value, WireWriter().u16(RefusalCode::NotAuthorized).take());
}

bool PlaceModel::privilegedError(const std::string& to, const std::string& about, uint16_t code)
{
    Client* c = clientByName(to);
    if (!c || !c->place || !c->node)
        return false;
    const ModelNode* m = c->place->root->findName(about);
    if (!m || m == c->node || !sees(*c, m))
        return false;
    operation(*c, m->id, PlaceOpcode::Value, WireWriter().u16(code).take());
    return true;
}

} // namespace zxserver
