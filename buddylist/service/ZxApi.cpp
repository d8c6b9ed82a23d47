/*
 * Makes requests that need a server's answer look like plain blocking calls: connecting, sign-on
 * and entry each open a wait, start the request and run the wait to its end. The calls build on
 * each other: init starts the library, open makes the current place, sign-on connects it and gives
 * its member an id, and entry and sending then require that id. The shared session owns the places
 * and connections, and the functions work on them through plain pointers. Closing everything takes
 * it all down and lets init start again.
 */
#include "buddylist/service/ZxApi.h"

#include "buddylist/service/ZxApiCallbackSession.h"
#include "buddylist/service/ZxApiConnection.h"
#include "buddylist/service/ZxApiGroup.h"
#include "buddylist/service/ZxApiMember.h"
#include "buddylist/service/ZxApiPlace.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxMemberKey.h"

namespace {

using zxapi::Wait;

// The library's protocol object was created by this front end.
bool g_started = false;

ZxApiCallbackSession& Session()
{
    return ZxApiCallbackSession::Instance();
}

// A place counts as signed on once its own member has an id other than 0; null covers both no
// place and no id, which callers report alike.
ZxApiPlace* SignedOnPlace()
{
    ZxApiPlace* place = Session().current;
    return place && place->myself()->id() ? place : nullptr;
}

// The connection to the server, made and waited for when there is none yet.
uint32_t FindOrCreateConnection(const std::string& server, ZxApiConnection*& found)
{
    ZxApiSession& session = Session();
    if ((found = session.findConnection(server)))
        return 0;
    // The current place is saved over the wait and put back on success and failure alike, so a
    // change made to it meanwhile does not outlast this call.
    ZxApiPlace* kept = session.current;
    Wait wait;
    wait.kind = zxapi::kWaitConnection;
    // The wait is opened before the connection starts, so that an answer arriving during start
    // already finds it; a start that fails must drop it again, as nothing will run it.
    session.waits.open(wait, 0);
    auto connection = std::make_unique<ZxApiConnection>(session);
    uint32_t r = connection->start(server, zxapi::kWaitKey, session.params);
    if (r == 0)
        r = session.waits.run(wait, 0);
    else
        session.waits.drop(wait);
    session.current = kept;
    // A failed connection was never added to the session, so it is disconnected here and then
    // deleted with its unique_ptr on return.
    if (r != 0) {
        connection->disconnect();
        return r;
    }
    found = connection.get();
    session.connections.push_back(std::move(connection));
    return 0;
}

// A sign-on or entry the server never answered: the half-made connection goes, so that a late
// answer changes nothing.
void DropUnanswered(ZxApiPlace* place)
{
    place->closeUnanswered();
}

// Parameters are read only when a new connection starts. A connection that already exists for the
// server is reused as it is, so the zxApiUse functions must be called before the sign-on that
// makes it.
void CopyParams(const ZxConnParams& params)
{
    Session().params = params;
}

} // namespace

uint32_t zxApiInit(uint32_t startValue)
{
    // The callback table is emptied on every call, even when the library already runs, so
    // callbacks must be set after this one.
    Session().callbacks = zxapi::CallbackTable();
    if (g_started)
        return 0;
    uint32_t r = ZxClnPlc::startProtocol(0, nullptr, startValue);
    // A failed start leaves the flag false, and a later call tries again.
    g_started = r == 0;
    return r;
}

uint32_t zxApiOpen(const std::string& first, const std::string& second, const std::string& third,
                   const uint8_t* data, uint32_t length, ZxApiPlace** place)
{
    if (!g_started)
        return zxapi::kNotStarted;
    ZxApiSession& session = Session();
    auto* info = new ZxMemberInfo();
    info->setRealName(first);
    info->setLocation(second);
    info->setEmail(third);
    // The block is copied by length, so it may hold zero bytes; it is left out when either the
    // pointer or the length is missing.
    if (length && data)
        info->setExtraText(std::string(reinterpret_cast<const char*>(data), length));
    auto* myself = new ZxApiMyself(session, info);
    auto owned =
        std::make_unique<ZxApiPlace>(session, myself, new ZxApiGroup(session), new ZxApiGroup(session));
    ZxApiPlace* made = owned.get();
    session.places.push_back(std::move(owned));
    // The new place becomes current at once, before any sign-on; an earlier one stays in the
    // session's list, which keeps ownership of the place handed back to the caller.
    session.current = made;
    if (place)
        *place = made;
    return 0;
}

uint32_t zxApiUseDirect()
{
    CopyParams(ZxConnParams(0));
    return 0;
}

uint32_t zxApiUsePort(uint16_t port)
{
    CopyParams(ZxConnParams(port));
    return 0;
}

uint32_t zxApiUseSocks4(const std::string& host, uint16_t port, const std::string& userId)
{
    CopyParams(ZxConnParams(host.c_str(), port, userId.c_str()));
    return 0;
}

uint32_t zxApiUseSocks5(const std::string& host, uint16_t port, uint32_t authenticate,
                        const std::string& user, const std::string& password, uint16_t resolve)
{
    CopyParams(ZxConnParams(host.c_str(), port, authenticate, user.c_str(), password.c_str(), resolve));
    return 0;
}

uint32_t zxApiUseHttpsProxy(const std::string& host, uint16_t port)
{
    CopyParams(ZxConnParams(host.c_str(), port, static_cast<uint16_t>(443)));
    return 0;
}

uint32_t zxApiSignOn(const std::string& server, const std::string& member, const std::string& password,
                     uint32_t flags, uint32_t network, uint32_t value1, uint32_t value2, uint32_t* ownId)
{
    ZxApiSession& session = Session();
    session.deleteRetired();
    // Cleared first so that each early return leaves 0, not a stale id.
    if (ownId)
        *ownId = 0;
    ZxApiPlace* place = session.current;
    if (!place)
        return zxapi::kNotStarted;
    ZxApiConnection* connection = nullptr;
    if (uint32_t r = FindOrCreateConnection(server, connection))
        return r;
    Wait wait;
    wait.kind = zxapi::kWaitSignOn;
    wait.place = place;
    session.waits.open(wait, zxapi::kAllWaitKinds);
    ZxMemberKey key(member, static_cast<uint8_t>(network), /*normalise=*/true);
    if (uint32_t r = place->connect(*connection, key, password, flags, value1, value2)) {
        session.waits.drop(wait);
        return r;
    }
    uint32_t r = session.waits.run(wait, zxapi::AnswerTimeoutMs());
    if (r == zxapi::kServerNotResponding)
        DropUnanswered(place);
    session.makeCurrent(place);
    if (ownId)
        *ownId = r == 0 ? wait.value : 0;
    return r;
}

uint32_t zxApiDisconnect(const std::string& server)
{
    ZxApiSession& session = Session();
    if (!session.findConnection(server))
        return zxapi::kNoConnection;
    // One server can have several connections, so the search repeats until it finds none; this
    // relies on destroyConnection taking the connection out of the search.
    while (ZxApiConnection* connection = session.findConnection(server))
        session.destroyConnection(connection);
    return 0;
}

// Takes things down from the users to what they use: places, then open waits, then connections,
// then retired objects, and the protocol last. The loops take the front element each time because
// destroying it shortens the list.
uint32_t zxApiCloseAll()
{
    ZxApiSession& session = Session();
    while (!session.places.empty())
        session.destroyPlace(session.places.front().get());
    session.waits.endAll(zxapi::kEndedByNewerCall);
    while (!session.connections.empty())
        session.destroyConnection(session.connections.front().get());
    session.deleteRetired();
    if (g_started) {
        ZxClnPlc::stopProtocol();
        g_started = false;
    }
    return 0;
}

uint32_t zxApiLocate(uint32_t tag, const std::string& name, uint32_t flag1, uint32_t flag2, uint32_t limit)
{
    ZxApiPlace* place = SignedOnPlace();
    if (!place)
        return zxapi::kNotStarted;
    return place->requestType10(tag, name, flag1, flag2, limit);
}

uint32_t zxApiGetServerParam(const std::string& server, uint16_t number, std::string& text, size_t size)
{
    ZxApiSession& session = Session();
    ZxApiConnection* connection = nullptr;
    // An empty server name picks the first connection; a missing connection or value returns 1 and
    // leaves the text untouched.
    if (server.empty())
        connection = session.connections.empty() ? nullptr : session.connections.front().get();
    else
        connection = session.findConnection(server);
    const ZxAttribute* value = connection ? connection->namedValues().find(number) : nullptr;
    if (!value)
        return 1;
    // One byte of size is held back, so 256 allows 255 bytes. With size 5 and the UTF-8 bytes 61
    // 62 63 C3 A9, keep starts at 4; A9 is a continuation byte, so keep drops to 3, C3 stops the
    // loop, and the result is "abc".
    size_t keep = size ? std::min(value->text.size(), size - 1) : 0;
    // Back off over continuation bytes so that no character is split.
    if (keep < value->text.size())
        while (keep && (static_cast<unsigned char>(value->text[keep]) & 0xC0) == 0x80)
            --keep;
    text = value->text.substr(0, keep);
    return 0;
}

uint32_t zxApiSetMyInfo(const std::string& first, const std::string& second, const std::string& third)
{
    ZxApiPlace* place = Session().current;
    if (!place)
        return zxapi::kNotStarted;
    place->myself()->storeIdentity(first, second, third);
    return 0;
}

uint32_t zxApiEnterPlace(const std::string& text, uint8_t number, uint32_t* containerType, uint16_t x,
                         uint16_t y)
{
    ZxApiSession& session = Session();
    ZxApiPlace* place = SignedOnPlace();
    if (!place)
        return zxapi::kNotStarted;
    Wait wait;
    wait.kind = zxapi::kWaitEntry;
    wait.place = place;
    session.waits.open(wait, zxapi::kAllWaitKinds & ~zxapi::kWaitConnection);
    ZxLocator position = ZxLocator::ofPair(x, y);
    // The container type is read before it is written: 1024 on the way in sends x and y along,
    // while null or another value, such as 1025, ignores them. It is overwritten only when entry
    // succeeds.
    bool withPosition = containerType && *containerType == 1024;
    if (uint32_t r = place->go(text, withPosition ? &position : nullptr, ZxLocator::ofNumber(number))) {
        session.waits.drop(wait);
        return r;
    }
    uint32_t r = session.waits.run(wait, zxapi::AnswerTimeoutMs());
    if (r == zxapi::kServerNotResponding)
        DropUnanswered(place);
    session.makeCurrent(place);
    if (containerType && r == 0)
        *containerType = wait.value;
    return r;
}

// Handle and number are both input and output, with 0 or null meaning not given. A handle alone is
// searched at the server, both together or a number alone in the place. With handle 0 and number
// 327, findService(327) runs and the handle then receives the found id. Failure leaves the outputs
// as they were.
uint32_t zxApiFindService(uint32_t* handle, uint32_t* number, ZxServiceRecord** service)
{
    ZxApiPlace* place = SignedOnPlace();
    uint32_t h = handle ? *handle : 0;
    uint32_t n = number ? *number : 0;
    if (!place || (!h && !n))
        return zxapi::kNotStarted;
    ZxServiceRecord* found = nullptr;
    if (h && !n) {
        if (ZxConnector* connector = place->server())
            found = connector->findServiceById(h);
    } else if (h) {
        found = place->findServiceById(h, n);
    } else {
        found = place->findService(n);
    }
    if (!found)
        return zxapi::kServiceNotListed;
    if (handle)
        *handle = found->id;
    if (number)
        *number = found->number;
    if (service)
        *service = found;
    return 0;
}

uint32_t zxApiSendToService(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                            uint32_t length, uint32_t extra)
{
    ZxApiPlace* place = SignedOnPlace();
    if (!place || text.size() > zxapi::kLongestText)
        return zxapi::kNotStarted;
    return place->sendToService(extra, handle, code, text, TmblBuffer(length, data, true));
}

uint32_t zxApiSendToMember(uint32_t id, uint16_t kind, const std::string& text, const uint8_t* data,
                           uint32_t length)
{
    ZxApiPlace* place = SignedOnPlace();
    if (!place || text.size() > zxapi::kLongestText)
        return zxapi::kNotStarted;
    TmblBuffer block(length, data, true);
    ZxElement* target = place->findById(id);
    // An id not found in the place, or a chat line to a member, goes out as a whisper, which
    // carries no kind; everything else is said to the element with its kind.
    if (!target || (target->isMember() && kind == kZxChatLineKind))
        return place->whisper(id, text, block);
    return target->say(kind, text, block);
}

std::string zxApiGetMemberName(uint32_t id)
{
    ZxApiPlace* place = Session().current;
    if (!place)
        return {};
    // Id 0 means the own member, whose name can be read before sign-on, since only a current place
    // is needed.
    ZxElement* element = id ? place->findById(id) : place->myself();
    return element ? element->name() : std::string();
}

std::string zxApiGetMemberSignOnName(uint32_t id)
{
    ZxApiPlace* place = Session().current;
    if (!place)
        return {};
    ZxElement* element = id ? place->findById(id) : place->myself();
    // The member check must come before the cast below, as the id may belong to another sort of
    // element.
    if (!element || !element->isMember())
        return {};
    // The sign-on name is read from the email field, the one zxApiOpen fills from its third text.
    const ZxMemberInfo* info = static_cast<ZxMember*>(element)->memberInfo();
    return info ? info->email() : std::string();
}

uint32_t zxApiMyMember()
{
    ZxApiPlace* place = SignedOnPlace();
    return place ? place->myself()->id() : 0;
}

// Unlike zxApiMyMember, this needs no sign-on, so an id here does not prove that one succeeded.
uint32_t zxApiMyPlace()
{
    ZxApiPlace* place = Session().current;
    return place ? place->id() : 0;
}
