#pragma once
// One element of the test server's place model: the place, its two containers, groups and
// members, with what the server tells clients about them. It writes its own element records
// (type word, id, locator, info without values, then the member's or the group's part).

#include "testing/server/WireReader.h"
#include "testing/server/WireWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zxtest {

struct ModelLocator
{
    uint8_t kind = 0; // 0 none, 1 number, 2 pair, 3 text
    uint16_t first = 0;
    uint16_t second = 0;
    std::string text;

    static ModelLocator number(uint16_t n) { return {1, n, 0, {}}; }
    static ModelLocator pair(uint16_t x, uint16_t y) { return {2, x, y, {}}; }
    bool isNumber() const { return kind == 1; }
    void write(WireWriter& w) const;
    bool read(WireReader& r);
    // "" for none, "n3", "p1,2", "t<text>".
    std::string describe() const;
};

class ModelNode
{
public:
    static constexpr uint16_t kList0 = 0x400;
    static constexpr uint16_t kList1 = 0x401;

    uint32_t id = 0;
    uint16_t type = 0x100;
    std::string name;
    ModelLocator locator;
    uint16_t seats = 0;
    uint16_t groupFlags = 0;
    uint8_t network = 1;
    uint16_t memberFlags = 0;
    // The connection of a client's member (0 for members the model plays itself).
    int connection = 0;
    ModelNode* parent = nullptr;
    ModelNode* owner = nullptr;
    std::vector<std::unique_ptr<ModelNode>> children;

    bool isMember() const { return (type & 0x100) != 0; }
    bool isContainer() const { return (type & 0xE00) != 0; }
    bool isList1() const { return type == kList1; }
    bool isList0() const { return type == kList0; }

    ModelNode* add(std::unique_ptr<ModelNode> child);
    std::unique_ptr<ModelNode> take(ModelNode* child);
    ModelNode* find(uint32_t id);
    ModelNode* findName(const std::string& name);
    bool within(const ModelNode* other) const;
    // The rule of the client's groups: list1 and a child's own group always; a group holding
    // the element whose parent has one child; else while a seat is free.
    bool canAccept(const ModelNode* e) const;

    // Type word and record, as an element description of operations 3, 4 and 6.
    void writeWithType(WireWriter& w) const;
    void writeRecord(WireWriter& w) const;
    // The element and what lies below, for comparing trees: name#id[:type][@locator][*]{...}.
    std::string describe() const;
};

} // namespace zxtest
