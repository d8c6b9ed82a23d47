#pragma once
// The place model on its own, fed with client messages written by the test and heard through its
// sink: what it answers is compared with literal bytes of the message tables.

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "server/place/PlaceModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace placemodeltest {

using zxserver::hexBytes;
using zxserver::hexText;
using zxserver::ModelLocator;
using zxserver::PlaceModel;
using zxserver::WireWriter;

// The description in a message-21 answer (given in hex) as the client's own reader takes it;
// whole when it read without fault and to the last byte.
inline std::unique_ptr<ZxElementData> readDescription(const char* answer, bool& whole)
{
    const std::string bytes = hexBytes(answer);
    const size_t head = 2 + 1 + 4 + 4 + 4 + 2 + 4;
    TmblNdrStream stream(static_cast<uint32_t>(bytes.size() - head), bytes.data() + head);
    uint32_t ok = 0;
    auto described = std::make_unique<ZxElementData>(stream, ok, 100);
    whole = ok == 1 && stream.remaining() == 0;
    return described;
}

class PlaceModelTest : public ::testing::Test
{
public:
    PlaceModelTest()
        : model([this](int connection, std::string message) {
              out.emplace_back(connection, std::move(message));
          })
    {
    }

    // A client signs on as name on connection (place handle 0) with the member type word.
    void signOn(int connection, const std::string& name, uint16_t type = 0x100)
    {
        names[connection] = name;
        WireWriter w(11);
        w.u16(0).str(name).u8(1).u16(type).blob(std::string("\x00\x00", 2));
        model.receive(connection, w.take());
    }
    // The client opens url under handle 1, asking for a place in the room at (10, 20) or not.
    void open(int connection, const std::string& url, bool inRoom)
    {
        WireWriter w(15);
        w.u16(0).u32(model.memberId(names[connection])).u16(0).u16(1).str(url);
        if (inRoom)
            w.u8(1).u8(2).u16(10).u16(20);
        else
            w.u8(0);
        w.u8(1).u8(1).str("");
        model.receive(connection, w.take());
    }
    // The client's member asks for group T (type 0x206, four seats, the group flags) at (1, 2)
    // in the container (room 1002 unless given), tag 3.
    void createGroup(int connection, uint16_t flags, uint32_t container = 1002)
    {
        WireWriter w(15);
        w.u16(1)
            .u32(model.memberId(names[connection]))
            .u16(10)
            .u8(1)
            .str("T")
            .u8(0)
            .u8(0)
            .u16(0)
            .u16(4)
            .u16(flags);
        w.u16(0x206).u32(container).u16(3).u8(0).u8(2).u16(1).u16(2);
        model.receive(connection, w.take());
    }
    // The client's member asks to enter the container with that id.
    void enterContainer(int connection, uint32_t containerId, uint16_t tag)
    {
        placeOp(connection, model.memberId(names[connection]), 8,
                WireWriter().u32(containerId).u16(tag).take());
    }
    // A place operation of the client under handle 1 on the element, with its fields.
    void placeOp(int connection, uint32_t element, uint16_t opcode, const std::string& fields)
    {
        WireWriter w(15);
        w.u16(1).u32(element).u16(opcode).bytes(fields);
        model.receive(connection, w.take());
    }
    // Place r (1000; list1 1001, room 1002 of eight seats) with Ann (100) on connection 1 and Bob
    // (101) on connection 2, each in its room at (10, 20) or outside; what they heard is forgotten.
    void annAndBobIn(bool annInRoom = true, bool bobInRoom = true)
    {
        model.definePlace("r", 8);
        signOn(1, "Ann");
        signOn(2, "Bob");
        open(1, "r", annInRoom);
        open(2, "r", bobInRoom);
        to(1);
        to(2);
    }
    // What went to a connection since the last look, as hex.
    std::vector<std::string> to(int connection)
    {
        std::vector<std::string> got;
        for (auto& [c, m] : out) {
            if (c == connection)
                got.push_back(hexText(m));
        }
        out.erase(
            std::remove_if(out.begin(), out.end(), [&](const auto& e) { return e.first == connection; }),
            out.end());
        return got;
    }
    // One message, as hex, from literal bytes.
    static std::vector<std::string> one(const char* bytes) { return {hexText(hexBytes(bytes))}; }

    std::map<int, std::string> names;
    std::vector<std::pair<int, std::string>> out;
    PlaceModel model;
};

} // namespace placemodeltest
