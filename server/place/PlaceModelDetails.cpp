// The place model's attributes and pictures: set by a test or by a client (operations 19, 20
// and 22), kept on the element so that its record carries them, told to the clients that see
// the element, and a picture's bytes handed to the client that asks for them (operation 21).

#include "server/place/InfoRecord.h"
#include "server/place/PlaceModel.h"
#include "server/place/PlaceOpcode.h"

namespace zxserver {

namespace {

// A flag byte of the picture operation: bit 0 says the bytes follow.
constexpr uint8_t kHasData = 1;

std::string pictureFields(const ModelPicture& picture)
{
    return WireWriter().u8(picture.kind).u8(picture.present ? 1 : 0).take();
}

} // namespace

bool PlaceModel::setAttribute(const std::string& url, uint32_t elementId, NamedValue attribute)
{
    ModelNode* e = element(url, elementId);
    if (!e)
        return false;
    WireWriter f;
    attribute.write(f);
    e->setAttribute(std::move(attribute));
    toViewers(*placeByUrl(url), *e, PlaceOpcode::SetAttribute, f.take());
    return true;
}

std::optional<NamedValue> PlaceModel::attributeOf(const std::string& url, uint32_t elementId, uint16_t key)
{
    const ModelNode* e = element(url, elementId);
    if (!e)
        return std::nullopt;
    for (const NamedValue& a : e->attributes)
        if (a.key == key)
            return a;
    return std::nullopt;
}

std::optional<ModelPicture> PlaceModel::pictureOf(const std::string& url, uint32_t elementId)
{
    const ModelNode* e = element(url, elementId);
    if (!e)
        return std::nullopt;
    return e->picture;
}

bool PlaceModel::removeAttribute(const std::string& url, uint32_t elementId, uint16_t key)
{
    ModelNode* e = element(url, elementId);
    if (!e || !e->removeAttribute(key))
        return false;
    toViewers(*placeByUrl(url), *e, PlaceOpcode::RemoveAttribute, WireWriter().u16(key).take());
    return true;
}

bool PlaceModel::setPicture(const std::string& url, uint32_t memberId, ModelPicture picture)
{
    ModelNode* m = element(url, memberId);
    if (!m || !m->isMember())
        return false;
    m->picture = std::move(picture);
    toViewers(*placeByUrl(url), *m, PlaceOpcode::Picture, pictureFields(m->picture));
    return true;
}

// A client stores an attribute of its own member itself; of any other element it learns only
// from the server, so there the change goes back to it too.
void PlaceModel::attributeSet(Client& c, ModelNode* e, WireReader& r)
{
    NamedValue attribute;
    bool valued;
    if (!readAttribute(r, /*full=*/true, attribute, valued)) {
        problem("unreadable attribute from " + c.name);
        return;
    }
    if (!e)
        return;
    WireWriter f;
    attribute.write(f);
    e->setAttribute(std::move(attribute));
    toViewers(*c.place, *e, PlaceOpcode::SetAttribute, f.take(), e == c.node ? &c : nullptr);
}

void PlaceModel::attributeRemoved(Client& c, ModelNode* e, WireReader& r)
{
    uint16_t key;
    if (!r.u16(key)) {
        problem("unreadable attribute removal from " + c.name);
        return;
    }
    // Nobody holds an attribute the model does not have: nothing to tell.
    if (e && e->removeAttribute(key))
        toViewers(*c.place, *e, PlaceOpcode::RemoveAttribute, WireWriter().u16(key).take(),
                  e == c.node ? &c : nullptr);
}

// The answer names the kind asked for, then the bytes when the element has a picture.
void PlaceModel::details(Client& c, ModelNode* e, WireReader& r)
{
    uint16_t kind;
    if (!r.u16(kind) || !e || !sees(c, e))
        return;
    WireWriter f;
    f.u16(kind);
    if (e->picture.present)
        f.blob(e->picture.data);
    operation(c, e->id, PlaceOpcode::Details, f.take());
}

// A member's new face: the others hear that it changed and fetch the bytes themselves.
void PlaceModel::pictureSet(Client& c, ModelNode* e, WireReader& r)
{
    ModelPicture picture;
    uint8_t hasData;
    if (!r.u8(picture.kind) || !r.u8(hasData)) {
        problem("unreadable picture from " + c.name);
        return;
    }
    picture.present = (hasData & kHasData) != 0;
    if ((picture.present && !r.blob(picture.data)) || !e || !e->isMember())
        return;
    e->picture = std::move(picture);
    // The member's own face goes with it to every place it enters next.
    if (e == c.node)
        c.picture = e->picture;
    toViewers(*c.place, *e, PlaceOpcode::Picture, pictureFields(e->picture), &c);
}

// The answer to PlaceEntered (message 13): the place handle, then the member's own info as the
// client keeps it (the element info, written full, with the face it signs on with; then its
// texts, which the model takes from operation 23 only). Its face is the member's from now on.
void PlaceModel::enteredAnswer(Client& c, WireReader& r)
{
    uint16_t handle;
    InfoRecord info;
    if (!r.u16(handle) || !info.read(r)) {
        problem("unreadable answer to place entered from " + c.name);
        return;
    }
    c.picture = std::move(info.picture);
    if (!c.node)
        return;
    c.node->picture = c.picture;
    toViewers(*c.place, *c.node, PlaceOpcode::Picture, pictureFields(c.node->picture), &c);
}

// A member's face, asked for by id (message 19): the answer carries the requester's own id, the
// id asked for and the bytes when that member, in any place, has a picture.
void PlaceModel::pictureRequest(Client& c, WireReader& r)
{
    uint32_t id, memberId;
    if (!r.u32(id) || !r.u32(memberId)) {
        problem("unreadable picture request from " + c.name);
        return;
    }
    const ModelNode* member = nullptr;
    for (const auto& p : m_places)
        if (const ModelNode* e = p->root->find(memberId); e && e->isMember())
            member = e;
    WireWriter w(MessageKind::Picture);
    w.u32(c.id).u32(memberId);
    if (member && member->picture.present)
        w.u8(1).blob(member->picture.data);
    else
        w.u8(0);
    toClient(c, w.take());
}

// The member's own texts (operation 23 on its own element: real name, location, e-mail), kept
// for the searches; a member may give them before it stands in a place.
void PlaceModel::identitySet(Client& c, uint32_t element, const std::string& fields)
{
    WireReader r(fields);
    MemberIdentity identity;
    if (element != c.id || !r.str(identity.realName, kModelTextLimit) ||
        !r.str(identity.location, kModelTextLimit) || !r.str(identity.email, kModelTextLimit))
        return;
    c.identity = std::move(identity);
    if (c.node)
        c.node->identity = c.identity;
}

} // namespace zxserver
