// The place model's moves of a whole group to another place (operation 1): ordered by the
// server when a test asks, or asked for by the owner of the group, who moves on with it.

#include "server/place/PlaceModel.h"

#include "server/place/PlaceOpcode.h"

namespace zxserver {

bool PlaceModel::orderMove(const std::string& member, const std::string& url,
                           std::optional<ModelLocator> position)
{
    Client* c = clientByName(member);
    if (!c || !c->place || !c->node)
        return false;
    Place& from = *c->place;
    ModelNode* group = c->node->parent;
    if (group == from.list0 || group == from.list1)
        return false;
    navigate(from, group, placeToOpen(url), position ? &*position : nullptr);
    return true;
}

// The owner's request: the place's name, an optional position, the replica locator and an
// extra text; the element is the group the owner leads.
void PlaceModel::navigateRequest(Client& c, ModelNode* element, WireReader& r)
{
    std::string url, title, extra;
    ModelLocator position;
    bool hasPosition;
    uint8_t replicaByNumber, replica;
    if (!r.str(url, kModelTextLimit) || !position.readOptional(r, hasPosition) || !r.u8(replicaByNumber) ||
        ((replicaByNumber & 1) ? !r.u8(replica) : !r.str(title, kModelTextLimit)) ||
        !r.str(extra, kModelTextLimit)) {
        problem("unreadable navigation from " + c.name);
        return;
    }
    Place* from = c.place;
    if (!from || !element || element != c.node->parent || element->owner != c.node || position.isNumber())
        return;
    navigate(*from, element, placeToOpen(url), hasPosition ? &position : nullptr);
}

void PlaceModel::navigate(Place& from, ModelNode* group, Place& to, const ModelLocator* position)
{
    // Who saw the group in the old place, apart from those who move with it, sees it go.
    std::vector<Client*> movers;
    for (Client* v : clientsIn(&from)) {
        if (v->node->within(group))
            movers.push_back(v);
        else if (sees(*v, group))
            operation(*v, group->id, PlaceOpcode::Remove, WireWriter().str("").take());
    }
    ModelNode* oldParent = group->parent;
    std::unique_ptr<ModelNode> node = oldParent->take(group);
    evaluate(from, oldParent, false);

    // The new place as the movers will hold it: without the group, which they keep and place
    // themselves; the place's name and replica come in the operation's own fields.
    uint16_t status = to.entryStatus(position != nullptr, node->type, node->name);
    WireWriter f;
    f.str(to.url);
    (position ? *position : ModelLocator{}).writeOptional(f, position != nullptr);
    to.writeReplica(f);
    f.str("");
    f.u32(to.root->id).u16(to.type);
    to.writeContents(f, status);
    const std::string fields = f.take();

    bool inRoom = position && status == 0;
    node->locator = inRoom ? *position : ModelLocator{};
    (inRoom ? to.list0 : to.list1)->add(std::move(node));
    for (Client* v : movers) {
        setPlace(*v, &to);
        operation(*v, group->id, PlaceOpcode::Navigate, fields);
    }
    for (Client* v : clientsIn(&to)) {
        if (!v->node->within(group) && sees(*v, group))
            announceAdd(*v, *group);
    }
    for (Client* v : movers) {
        askEventQuestion(*v);
        enterBuddyPlace(*v);
    }
}

} // namespace zxserver
