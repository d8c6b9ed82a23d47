/*
 * Reads a description request and builds its answer, writing the element and everything below it
 * depth first by recursion.
 */
#include "server/place/ElementDescription.h"

#include "server/wire/MessageKind.h"
#include "server/place/MemberRef.h"

namespace zxserver {

bool DescriptionRequest::read(WireReader& r)
{
    // Stops at the first field that cannot be read; the fields after it keep their earlier values.
    return r.u32(kind) && r.u32(placeId) && r.u16(echo16) && r.u32(echo32) && r.u32(elementId);
}

void writeElementDescription(WireWriter& w, const ModelNode& e)
{
    w.u32(e.id).u16(e.type).u8(0).str(e.name);
    e.locator.write(w);
    writeNamedValues(w, e.attributes);
    if (e.isMember()) {
        w.u8(e.network).str(e.identity.realName).str(e.identity.location).str(e.identity.email);
        w.u32(kMemberAddress);
        // A member's description ends here, so seats, counts and children are written for other
        // elements only.
        return;
    }
    const auto children = static_cast<uint32_t>(e.children.size());
    // With three children the counts go out as 3, 0, 3.
    w.u16(e.seats).u32(children).u32(0).u32(children);
    for (const auto& child : e.children)
        writeElementDescription(w, *child);
}

std::string descriptionAnswer(uint32_t requesterId, const DescriptionRequest& request,
                              const ModelNode& element)
{
    WireWriter w(MessageKind::Description);
    w.u32(requesterId).u32(request.kind).u32(request.placeId).u16(request.echo16).u32(request.echo32);
    writeElementDescription(w, element);
    return w.take();
}

} // namespace zxserver
