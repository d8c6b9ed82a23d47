#pragma once
// An element's info as a client writes it (a group request's info, an attribute of operation 19):
// u8 full; name; picture (u8 kind, bool present, the bytes as a blob only when present and full);
// u16 count and the attributes. An attribute is a kind byte (bit 7 set: no value follows unless
// the record is full), a u16 key and the value by kind.

#include "server/session/ServerConfig.h"
#include "server/wire/WireReader.h"
#include "server/place/ModelNode.h"

#include <string>
#include <vector>

namespace zxserver {

// One attribute; valued is false when the record withheld its value. The kept kind has no
// bit 7: what the model keeps it writes with its value.
bool readAttribute(WireReader& r, bool full, NamedValue& attribute, bool& valued);

struct InfoRecord
{
    std::string name;
    ModelPicture picture;
    // Only the attributes that came with values.
    std::vector<NamedValue> attributes;

    bool read(WireReader& r);
    ElementDetails details() const { return {attributes, picture}; }
};

} // namespace zxserver
