// Feeds arbitrary frames to a session, as a server could: the header decoder, the library's
// reading of the leading fields, and the client handler's session message handlers (with a
// place bound that reads the rest of the place-tree messages). No crash, no leak, and every
// session that ends does so through the protocol-error path, a refused hello, or the code of
// an error message it received.
//
// Input: one byte of set-up (bit 0 main channel established, bit 1 acknowledgement window on,
// bits 2-3 the bound member's id, bit 4 the buddy-list program's long strings), then frames of u16
// big-endian length and bytes.

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxPictureRef.h"
#include "lib/zx/ZxProtocol.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/place/ZxDispatchErrors.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace {

uint32_t g_closedReason = 0;
bool g_closed = false;

class FuzzProtocol : public ZxProtocol
{
public:
    FuzzProtocol() : ZxProtocol("ZxSessionFuzz", 4) {}
    void sessionClosed(uint32_t reason) override
    {
        g_closed = true;
        g_closedReason = reason;
    }
};

// Reads the rest of each place-tree message the way a place would: counted records of
// strings, so that the readers' failures come back to the handler.
class FuzzPlace : public ZxBoundPlace
{
public:
    explicit FuzzPlace(uint32_t id) : m_id(id) {}
    uint32_t boundMemberId() const override { return m_id; }
    uint32_t boundPlaceId() const override { return 5; }
    void linkClosed(uint32_t, uint32_t) override {}
    void requestCompleted(ZxConnector&) override {}
    bool placeEntered(ZxChannel&, ZxInMsg& m) override { return readStrings(m, 1); }
    bool requestAnswered(uint32_t, const std::string&, uint32_t count, ZxInMsg& m) override
    {
        return readStrings(m, count);
    }
    bool elementDescribed(uint32_t, uint32_t, uint16_t, uint32_t, ZxInMsg& m) override
    {
        return readStrings(m, 2);
    }
    bool placesReceived(ZxInMsg& m) override
    {
        uint32_t count;
        return m.readU32(count) && readStrings(m, count);
    }
    bool placesListed(uint32_t, uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t count,
                      ZxInMsg& m) override
    {
        return readStrings(m, count);
    }
    uint32_t dispatchOperation(ZxInMsg& m) override
    {
        uint32_t element;
        uint16_t opcode;
        if (!m.readU32(element) || !m.readU16(opcode))
            return protocolError(kZxOpErrHeader);
        return kZxHandled;
    }

private:
    static bool readStrings(ZxInMsg& m, uint32_t count)
    {
        std::string s;
        for (uint32_t i = 0; i < count; ++i)
            if (!m.readString(s))
                return false;
        return true;
    }
    uint32_t m_id;
};

uint16_t typeOf(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

// Where the body of a message starts (its flag run skipped), or 0 when the header is bad.
size_t bodyStart(const uint8_t* p, size_t n)
{
    if (n < 2)
        return 0;
    uint16_t type = typeOf(p);
    if (type == 2 || type == 4)
        return 2;
    for (size_t i = 2; i < n; ++i)
        if (!(p[i] & 0x80))
            return i + 1;
    return 0;
}

// The code of an error message at p, added to codes.
void collectErrorCode(const uint8_t* p, size_t n, std::set<uint32_t>& codes)
{
    size_t body = bodyStart(p, n);
    if (body && typeOf(p) == 3 && n >= body + 2)
        codes.insert(typeOf(p + body));
}

// The codes of error messages in a frame, at the top or inside an envelope.
void collectErrorCodes(const uint8_t* p, size_t n, std::set<uint32_t>& codes)
{
    collectErrorCode(p, n, codes);
    if (n >= 6 && typeOf(p) == 2)
        collectErrorCode(p + 6, n - 6, codes);
}

void readRecords(const uint8_t* data, size_t size)
{
    auto stream = [&] { return TmblNdrStream(static_cast<uint32_t>(size), data); };
    TmblNdrStream a = stream(), b = stream(), c = stream(), d = stream(), e = stream(), f = stream();
    ZxAttributeList list;
    list.readAll(a, true);
    ZxBroadcastData broadcast;
    broadcast.read(b);
    ZxServiceRecord service;
    service.read(c);
    ZxMemberRef ref;
    ref.read(d, 1);
    ZxPictureRef picture;
    picture.read(e, true);
    ZxAttribute attribute;
    attribute.read(f, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzProtocol* protocol = new FuzzProtocol;
    bool ok;
    ZxInMsg whole(static_cast<uint32_t>(size), data, ok);
    readRecords(data, size);
    if (size < 1)
        return 0;
    uint8_t setup = data[0];
    ++data;
    --size;

    // Bit 4: the buddy-list program's long strings in place of the chat client's limits.
    TmblNdrStream::setDefaultLimits((setup & 0x10) ? TmblNdrLimits::longStrings(131072)
                                                   : TmblNdrLimits::chatClient());
    FuzzPlace place((setup >> 2) & 3);
    g_closed = false;
    auto* session = new ZxSession(nullptr, nullptr, "fuzz", 0);
    if (setup & 1)
        session->mainChannel()->setState(ZxChannel::Established);
    if (setup & 2)
        session->window().setKey(1);
    session->mainChannel()->bindPlace(&place);

    std::set<uint32_t> errorCodes;
    size_t pos = 0;
    while (pos + 2 <= size && !g_closed) {
        size_t n = (size_t(data[pos]) << 8) | data[pos + 1];
        pos += 2;
        if (n > size - pos)
            n = size - pos;
        collectErrorCodes(data + pos, n, errorCodes);
        session->receive(static_cast<uint32_t>(n), data + pos);
        pos += n;
    }
    if (g_closed) {
        if (g_closedReason != 222 && g_closedReason != 202 && !errorCodes.count(g_closedReason))
            __builtin_trap();
    } else {
        session->close(0);
    }
    zxClearProtocolError();
    (void)protocol;
    return 0;
}
