#pragma once
// One element of the server's place model: the place, its two containers, groups and
// members, with what the server tells clients about them. It writes its own element records
// (type word, id, locator, info without values, then the member's or the group's part) and the
// info of a group (the element info, seats and flags) as the answer to a group request carries it.

#include "server/session/ServerConfig.h"
#include "server/wire/WireReader.h"
#include "server/wire/WireWriter.h"
#include "server/place/TypeWord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zxserver {

// The longest text the model reads from a client.
constexpr size_t kModelTextLimit = 512;
// The buddy-list program's whispers, service texts and sign-on data are longer.
constexpr size_t kModelLongTextLimit = 32767;

struct ModelLocator
{
    enum Kind : uint8_t
    {
        None = 0,
        Number = 1,
        Pair = 2,
        Text = 3,
    };

    uint8_t kind = None;
    uint16_t first = 0;
    uint16_t second = 0;
    std::string text;

    static ModelLocator number(uint16_t n) { return {Number, n, 0, {}}; }
    static ModelLocator pair(uint16_t x, uint16_t y) { return {Pair, x, y, {}}; }
    bool isNumber() const { return kind == Number; }
    void write(WireWriter& w) const;
    bool read(WireReader& r);
    // The optional form of requests: u8 has-locator, then the locator when it is 1.
    bool readOptional(WireReader& r, bool& present);
    void writeOptional(WireWriter& w, bool present) const;
    // "" for none, "n3", "p1,2", "t<text>".
    std::string describe() const;
};

// An element's picture as the server holds it: the kind, whether one is there, and its bytes.
// Records tell only the kind and whether it is there; a client asks for the bytes (operation 21).
struct ModelPicture
{
    uint8_t kind = 0;
    bool present = false;
    std::string data;

    static ModelPicture of(uint8_t kind, std::string data) { return {kind, true, std::move(data)}; }
};

// What an element's info carries besides its name: attributes and a picture.
struct ElementDetails
{
    std::vector<NamedValue> attributes;
    ModelPicture picture;
};

// The texts a member gives of itself (operation 23), which searches answer with.
struct MemberIdentity
{
    std::string realName;
    std::string location;
    std::string email;

    bool operator==(const MemberIdentity&) const = default;
};

class ModelNode
{
public:
    static constexpr uint16_t kList0 = TypeWord::List0;
    static constexpr uint16_t kList1 = TypeWord::List1;
    // Group flags: when the group dissolves.
    static constexpr uint16_t kDissolveWhenEmpty = 0x01;
    static constexpr uint16_t kDissolveWithOneLeft = 0x02;
    static constexpr uint16_t kDissolveWhenOwnerLeaves = 0x04;

    uint32_t id = 0;
    uint16_t type = TypeWord::Member;
    std::string name;
    ModelLocator locator;
    uint16_t seats = 0;
    uint16_t groupFlags = 0;
    uint8_t network = 1;
    uint16_t memberFlags = 0;
    // The connection of a client's member (0 for members the model plays itself).
    int connection = 0;
    // The member's address as its record tells it; all ones: withheld.
    uint32_t address = 0xFFFFFFFF;
    // Attributes of the element's info, written with their values (a named value of the hello
    // and an attribute are one record).
    std::vector<NamedValue> attributes;
    ModelPicture picture;
    MemberIdentity identity;
    ModelNode* parent = nullptr;
    ModelNode* owner = nullptr;
    std::vector<std::unique_ptr<ModelNode>> children;

    bool isMember() const { return TypeWord::isMember(type); }
    bool isContainer() const { return TypeWord::isContainer(type); }
    bool isList1() const { return type == kList1; }
    bool isList0() const { return type == kList0; }
    bool isRow() const { return TypeWord::base(type) == TypeWord::Row; }

    ModelNode* add(std::unique_ptr<ModelNode> child);
    std::unique_ptr<ModelNode> take(ModelNode* child);
    ModelNode* find(uint32_t id);
    ModelNode* findName(const std::string& name);
    bool within(const ModelNode* other) const;
    // The rule of the client's groups: list1 and a child's own group always; a group holding
    // the element whose parent has one child; else while a seat is free.
    bool canAccept(const ModelNode* e) const;
    // The group's flags call for dissolving it with the children it has now.
    bool dissolves(bool ownerLeft) const;
    // The lowest seat number that no child holds, 0 when every seat is taken.
    uint16_t freeSeat() const;
    // A child other than e holds that seat.
    bool seatTaken(uint16_t seat, const ModelNode* e) const;
    // Sets an attribute, replacing one of the same key.
    void setAttribute(NamedValue attribute);
    // False when there was no attribute of that key.
    bool removeAttribute(uint16_t key);
    void setDetails(ElementDetails details);

    // Type word and record, as an element description of operations 1, 3, 4 and 6.
    void writeWithType(WireWriter& w) const;
    void writeRecord(WireWriter& w) const;
    // The element info written without values (full 0): name, picture kind and presence, then
    // the attributes, which carry their values all the same.
    void writeInfo(WireWriter& w) const;
    // A group's info: the element info, seats and group flags.
    void writeGroupInfo(WireWriter& w) const;
    // The element and what lies below, for comparing trees: name#id[:type][@locator][*]{...}.
    std::string describe() const;
};

} // namespace zxserver
