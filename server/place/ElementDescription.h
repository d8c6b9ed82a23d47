#pragma once
// Elements described on request (session message 21): the client names an element of its place
// (the people list asks for the place's second container, to list the people outside the room)
// and the server answers with the element as a stand-alone description, everything below it
// included, whether or not the client sees it in its tree.

#include "server/wire/WireReader.h"
#include "server/wire/WireWriter.h"
#include "server/place/ModelNode.h"

#include <cstdint>
#include <string>

namespace zxserver {

// Message 21 from the client, after its member id: the request's kind, the place's id (0 when the
// request is not bound to the place), a u16 and a u32 the server sends back as given, and the
// element to describe.
struct DescriptionRequest
{
    uint32_t kind = 0;
    uint32_t placeId = 0;
    uint16_t echo16 = 0;
    uint32_t echo32 = 0;
    uint32_t elementId = 0;

    bool read(WireReader& r);
};

// The description: u32 id, type word, bool flag (0), name, locator, attributes; a member then
// its network, real name, location, e-mail and address, as a search tells them; any other
// element its seats, head count (its children), extra count (0), child count and the children,
// each described so. Places are not described (a replica place would need its number).
void writeElementDescription(WireWriter& w, const ModelNode& e);

// Message 21 to the requester: its own id, the request's kind, place id and the two values as
// asked, then the element's description.
std::string descriptionAnswer(uint32_t requesterId, const DescriptionRequest& request,
                              const ModelNode& element);

} // namespace zxserver
