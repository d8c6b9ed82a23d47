/*
 * Holds a place as a tree of elements and turns it into the bytes clients read. A parent owns its
 * children through unique pointers, while parent and owner are plain pointers back into the tree,
 * so elements should change hands through add and take, which keep those links right. Writing a
 * record recurses: a group writes its own info, then each child behind its type word. The methods
 * on seats, acceptance and dissolving only answer; the caller changes the tree.
 */
#include "server/place/ModelNode.h"

#include <cstdio>
#include <utility>

namespace zxserver {

void ModelLocator::write(WireWriter& w) const
{
    w.u8(kind);
    switch (kind) {
    case Number:
        w.u16(first);
        break;
    case Pair:
        w.u16(first).u16(second);
        break;
    case Text:
        w.str(text);
        break;
    default:
        break;
    }
}

// Starts from an empty locator, so nothing of an earlier value stays. A kind above 3 fails,
// because the length of what follows it would be unknown.
bool ModelLocator::read(WireReader& r)
{
    *this = {};
    if (!r.u8(kind))
        return false;
    switch (kind) {
    case None:
        return true;
    case Number:
        return r.u16(first);
    case Pair:
        return r.u16(first) && r.u16(second);
    case Text:
        return r.str(text, kModelTextLimit);
    default:
        return false;
    }
}

// Any flag byte but 1 counts as absent: no locator is read, this one stays empty and the read
// still succeeds.
bool ModelLocator::readOptional(WireReader& r, bool& present)
{
    *this = {};
    uint8_t has;
    if (!r.u8(has))
        return false;
    present = has == 1;
    return !present || read(r);
}

void ModelLocator::writeOptional(WireWriter& w, bool present) const
{
    w.u8(present ? 1 : 0);
    if (present)
        write(w);
}

std::string ModelLocator::describe() const
{
    switch (kind) {
    case Number:
        return "n" + std::to_string(first);
    case Pair:
        return "p" + std::to_string(first) + "," + std::to_string(second);
    case Text:
        return "t" + text;
    default:
        return "";
    }
}

ModelNode* ModelNode::add(std::unique_ptr<ModelNode> child)
{
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

// Passes the child's ownership to the caller, or gives null when it is not a direct child. The
// owner link is cleared with it, so a caller that must know whether the owner left has to look
// before taking.
std::unique_ptr<ModelNode> ModelNode::take(ModelNode* child)
{
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() != child)
            continue;
        std::unique_ptr<ModelNode> out = std::move(*it);
        children.erase(it);
        if (owner == child)
            owner = nullptr;
        out->parent = nullptr;
        return out;
    }
    return nullptr;
}

ModelNode* ModelNode::find(uint32_t wanted)
{
    if (id == wanted)
        return this;
    for (auto& c : children) {
        if (ModelNode* n = c->find(wanted))
            return n;
    }
    return nullptr;
}

ModelNode* ModelNode::findName(const std::string& wanted)
{
    if (name == wanted && isMember())
        return this;
    for (auto& c : children) {
        if (ModelNode* n = c->findName(wanted))
            return n;
    }
    return nullptr;
}

bool ModelNode::within(const ModelNode* other) const
{
    for (const ModelNode* n = this; n; n = n->parent) {
        if (n == other)
            return true;
    }
    return false;
}

// With 4 seats and 4 children, one of them a subgroup holding e alone, e may still move up.
bool ModelNode::canAccept(const ModelNode* e) const
{
    if (isList1() || e->parent == this)
        return true;
    if (e->within(this) && e->parent && e->parent->children.size() == 1)
        return true;
    return children.size() < seats;
}

bool ModelNode::dissolves(bool ownerLeft) const
{
    size_t n = children.size();
    return (n == 0 && (groupFlags & kDissolveWhenEmpty)) || (n == 1 && (groupFlags & kDissolveWithOneLeft)) ||
           (ownerLeft && (groupFlags & kDissolveWhenOwnerLeaves));
}

uint16_t ModelNode::freeSeat() const
{
    // With 65535 seats the 16-bit counter wraps to 0 after the last seat; the test for 0 ends the
    // loop there.
    for (uint16_t seat = 1; seat != 0 && seat <= seats; ++seat) {
        if (!seatTaken(seat, nullptr))
            return seat;
    }
    return 0;
}

// Leaving e out lets an element ask again for the seat it already has; null leaves nobody out.
// Children without a numbered locator hold no seat.
bool ModelNode::seatTaken(uint16_t seat, const ModelNode* e) const
{
    for (const auto& c : children) {
        if (c.get() != e && c->locator.isNumber() && c->locator.first == seat)
            return true;
    }
    return false;
}

void ModelNode::setAttribute(NamedValue attribute)
{
    for (NamedValue& a : attributes) {
        if (a.key == attribute.key) {
            a = std::move(attribute);
            return;
        }
    }
    attributes.push_back(std::move(attribute));
}

bool ModelNode::removeAttribute(uint16_t key)
{
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it->key == key) {
            attributes.erase(it);
            return true;
        }
    }
    return false;
}

// Attributes are merged by key, but the picture is replaced outright: details without one clear
// the picture held.
void ModelNode::setDetails(ElementDetails details)
{
    for (NamedValue& a : details.attributes)
        setAttribute(std::move(a));
    picture = std::move(details.picture);
}

void ModelNode::writeWithType(WireWriter& w) const
{
    w.u16(type);
    writeRecord(w);
}

// Nothing marks the end of a record, so the child count must match the records after it, and the
// owner's id may follow only an owner byte of 1.
void ModelNode::writeRecord(WireWriter& w) const
{
    w.u32(id);
    locator.write(w);
    if (isMember()) {
        writeInfo(w);
        // Real name, location, e-mail and extra text all empty.
        w.str("").str("").str("").str("").u32(address);
        w.u8(network).u16(memberFlags);
        return;
    }
    writeGroupInfo(w);
    w.u16(static_cast<uint16_t>(children.size()));
    for (const auto& c : children)
        c->writeWithType(w);
    w.u8(owner ? 1 : 0);
    if (owner)
        w.u32(owner->id);
}

void ModelNode::writeInfo(WireWriter& w) const
{
    w.u8(0).str(name).u8(picture.kind).u8(picture.present ? 1 : 0);
    writeNamedValues(w, attributes);
}

void ModelNode::writeGroupInfo(WireWriter& w) const
{
    writeInfo(w);
    w.u16(seats).u16(groupFlags);
}

std::string ModelNode::describe() const
{
    std::string out = name + "#" + std::to_string(id);
    if (!isMember()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, ":%x", type);
        out += hex;
    }
    if (locator.kind)
        out += "@" + locator.describe();
    if (parent && parent->owner == this)
        out += "*";
    if (!isMember()) {
        out += "{";
        for (size_t i = 0; i < children.size(); ++i)
            out += (i ? " " : "") + children[i]->describe();
        out += "}";
    }
    return out;
}

} // namespace zxserver
