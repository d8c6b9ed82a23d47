/*
 * Keeps the place model as a tree and writes it as wire records and as text. A node owns its
 * children, while parent and owner are plain pointers: add sets parent, and take clears it and
 * also clears owner when that child leaves. Searching, writing and describing go depth first from
 * the node they are called on.
 */
#include "testing/server/place/ModelNode.h"

#include <cstdio>

namespace zxtest {

void ModelLocator::write(WireWriter& w) const
{
    w.u8(kind);
    if (kind == 1)
        w.u16(first);
    else if (kind == 2)
        w.u16(first).u16(second);
    else if (kind == 3)
        w.str(text);
}

bool ModelLocator::read(WireReader& r)
{
    *this = {};
    // The reset above leaves fields the kind does not carry at zero or empty. After a false the
    // locator may be partly filled.
    if (!r.u8(kind) || kind > 3)
        return false;
    if (kind == 1)
        return r.u16(first);
    if (kind == 2)
        return r.u16(first) && r.u16(second);
    if (kind == 3)
        return r.str(text, 512);
    return true;
}

std::string ModelLocator::describe() const
{
    switch (kind) {
    case 1:
        return "n" + std::to_string(first);
    case 2:
        return "p" + std::to_string(first) + "," + std::to_string(second);
    case 3:
        return "t" + text;
    default:
        return "";
    }
}

ModelNode* ModelNode::add(std::unique_ptr<ModelNode> child)
{
    child->parent = this;
    children.push_back(std::move(child));
    // The pointer outlasts growth of the vector, since only the unique_ptrs move and not the
    // nodes.
    return children.back().get();
}

std::unique_ptr<ModelNode> ModelNode::take(ModelNode* child)
{
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() != child)
            continue;
        // Moved out before the erase, which would otherwise destroy the node.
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

bool ModelNode::canAccept(const ModelNode* e) const
{
    if (isList1() || e->parent == this)
        return true;
    // A node lies within itself, so e may be this node without a parent, hence the null check.
    // With 2 seats and 2 children, an element alone in a subgroup is accepted, but one sharing the
    // subgroup is refused.
    if (e->within(this) && e->parent && e->parent->children.size() == 1)
        return true;
    return children.size() < seats;
}

void ModelNode::writeWithType(WireWriter& w) const
{
    w.u16(type);
    writeRecord(w);
}

void ModelNode::writeRecord(WireWriter& w) const
{
    w.u32(id);
    locator.write(w);
    // Info without values: full 0, name, picture kind 0 not present, no attributes.
    w.u8(0).str(name).u8(0).u8(0).u16(0);
    if (isMember()) {
        w.str("").str("").str("").str("").u32(0xFFFFFFFF);
        w.u8(network).u16(memberFlags);
        return;
    }
    w.u16(seats).u16(groupFlags);
    // The count goes ahead of the children, whose records nest by recursion.
    w.u16(static_cast<uint16_t>(children.size()));
    for (const auto& c : children)
        c->writeWithType(w);
    w.u8(owner ? 1 : 0);
    if (owner)
        w.u32(owner->id);
}

std::string ModelNode::describe() const
{
    // A group "A" with id 7, type 0x200 and locator number 3, owned by its only member Bob with id
    // 9, gives "A#7:200@n3{Bob#9*}".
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

} // namespace zxtest
