// The server's own orders on members, as a test gives them: flags (operation 24), an owner's
// eject from a group (25), a removal from the room (26) and a privileged operation's failure
// (27). The model's tree changes as each client's changes when it applies the operation.

#include "testing/server/place/PlaceModel.h"
#include "testing/server/place/PlaceOpcode.h"

namespace zxtest {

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
    ModelNode* destination = group->within(p.list1) ? p.list1 : p.list0;
    WireWriter f;
    f.u32(group->id);
    locator.write(f);
    operation(*c, c->id, PlaceOpcode::Position, f.take());
    moveAndAnnounce(p, c->node, destination, locator, kServerMoveTag, c);
    return true;
}

bool PlaceModel::removeFromRoom(const std::string& name)
{
    Client* c = clientByName(name);
    if (!c || !c->place || !c->node || !c->node->within(c->place->list0))
        return false;
    operation(*c, c->id, PlaceOpcode::Return, "");
    moveAndAnnounce(*c->place, c->node, c->place->list1, ModelLocator{}, kServerMoveTag, c);
    return true;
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

} // namespace zxtest
