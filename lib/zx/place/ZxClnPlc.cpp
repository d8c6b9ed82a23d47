/*
 * Runs the local member's stay in a place, from sign-on through navigation to leaving, and turns
 * session messages into place events. signOn and navigate store a request and queue the binding;
 * the connector later calls requestCompleted, which sends the enter or open message. placeEntered
 * then fills in the ids that signedOn and entered test, where 0 means no. leave and linkClosed use
 * resetPlace to bring the tree back to the local member alone. Requests go out over the member's
 * link, through sendOnLink or sendOperation.
 */
#include "lib/zx/place/ZxClnPlc.h"

#include "lib/tmbl/TmblError.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocol.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/ZxSessionMessages.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxPlaceDispatcher.h"
#include "lib/zx/place/ZxPlaceErrors.h"
#include "lib/zx/place/ZxPlaceOps.h"
#include "lib/zx/place/ZxPlaceRequest.h"
#include "lib/zx/place/ZxRefusalCodes.h"
#include "lib/zx/place/ZxSendOperation.h"
#include "lib/zx/place/ZxTypeWords.h"

namespace {

// The one member type signOn refuses.
constexpr uint32_t kRefusedSignOnType = 0x120;
// The server's member search and the kinds of its two search records.
constexpr uint32_t kMemberSearchService = 289;
// The three query searches share this kind; the form byte in their record tells them apart.
constexpr uint16_t kQuerySearch = 2;
constexpr uint16_t kNameSearch = 3;

} // namespace

// The place as the session layer sees it: every call goes to the client place, whose own
// events keep the names applications override.
class ZxClnPlc::Binding : public ZxBoundPlace
{
public:
    // Runs inside the place's own initialiser list, so it may keep the reference but must not call
    // the place yet.
    explicit Binding(ZxClnPlc& place) : m_place(place) {}

    // Read from the member at each call, so the session layer sees 0 before sign-on and again
    // while linkClosed hides the ids.
    uint32_t boundMemberId() const override { return m_place.m_myself->id(); }
    uint32_t boundPlaceId() const override { return m_place.id(); }
    void linkClosed(uint32_t reason, uint32_t value) override
    {
        // The channel deletes the link after this call.
        m_place.m_myself->setChannel(nullptr);
        // The member has no link any more at this point, so code run from the disconnecting event
        // cannot send on the closing link or drop it a second time.
        m_place.linkClosed(m_place.m_myself, reason, value);
    }
    void requestCompleted(ZxConnector& connector) override { m_place.requestCompleted(connector); }
    void whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                   const std::string& second) override
    {
        m_place.whispered(sender, text, data, second);
    }
    void requestFailed(uint32_t value, uint16_t code) override { m_place.requestFailed(value, code); }
    void broadcast(const ZxBroadcastData& data) override { m_place.broadcast(data); }
    void superUserFailed(uint16_t code) override { m_place.superUserFailed(code); }
    void warned(const std::string& text) override { m_place.warned(text); }
    void blocked(uint8_t kind, uint32_t value) override { m_place.blocked(kind, value); }
    void unblocked(uint8_t kind) override { m_place.unblocked(kind); }
    void pictureReceived(uint32_t value, const TmblBuffer* data) override
    {
        m_place.pictureReceived(value, data);
    }
    void valueReceived(uint32_t value, uint16_t code) override { m_place.valueReceived(value, code); }
    void elementNoted(uint32_t a, uint32_t c, bool b, uint16_t d) override
    {
        m_place.elementNoted(a, c, b, d);
    }
    void serviceAdded(const ZxServiceRecord& r) override { m_place.serviceAdded(r); }
    void serviceRemoved(const ZxServiceRecord& r) override { m_place.serviceRemoved(r); }
    void serviceRequested(uint32_t value, const ZxMemberRef& sender, uint16_t kind, const std::string& text,
                          const TmblBuffer& data) override
    {
        m_place.serviceRequested(value, sender, kind, text, data);
    }
    void serviceReplied(uint32_t value, const ZxServiceRecord& r, uint16_t kind, const std::string& text,
                        const TmblBuffer& data) override
    {
        m_place.serviceReplied(value, r, kind, text, data);
    }
    void serviceFailed(uint32_t a, uint32_t b, uint16_t code) override { m_place.serviceFailed(a, b, code); }
    void serviceNotice(uint32_t a, uint32_t b, uint16_t code) override { m_place.serviceNotice(a, b, code); }
    void serverText(const std::string& text) override { m_place.serverText(text); }
    void memberTypeReceived(uint32_t typeWord) override { m_place.memberTypeChanged(typeWord); }
    bool placeEntered(ZxChannel& channel, ZxInMsg& message) override
    {
        return m_place.placeEntered(channel, message);
    }
    // This reader and the next three answer false when a field cannot be read and leave the
    // protocol error to the caller; placeEntered and dispatchOperation record theirs in the place.
    bool requestAnswered(uint32_t a, const std::string& text, uint32_t count, ZxInMsg& message) override
    {
        return m_place.readAnswer(a, text, count, message);
    }
    bool elementDescribed(uint32_t a, uint32_t b, uint16_t c, uint32_t d, ZxInMsg& message) override
    {
        return m_place.readDescription(a, b, c, d, message);
    }
    bool placesReceived(ZxInMsg& message) override { return m_place.readPlacesList(message); }
    bool placesListed(uint32_t a, uint32_t b, bool c, uint32_t x, uint32_t y, uint32_t z, uint32_t count,
                      ZxInMsg& message) override
    {
        return m_place.readPlacesListed(a, b, c, x, y, z, count, message);
    }
    uint32_t dispatchOperation(ZxInMsg& message) override { return m_place.dispatch(message); }

private:
    // The place deletes its binding at the end of its own destructor, so the reference holds for
    // the binding's whole life.
    ZxClnPlc& m_place;
};

ZxClnPlc::ZxClnPlc(ZxMember* myself, ZxGroup* list0, ZxGroup* list1, uintptr_t userData)
    : ZxPlace(list0, list1, userData), m_myself(myself), m_binding(new Binding(*this))
{
    // The member must be unused: id 0, since signedOn reads any other id as signed on, no link
    // that this place did not bind, and no parent, since it is about to be put under list1.
    if (!myself || myself->id() != 0 || myself->channel() || myself->parent())
        tmblRuntimeError(28, "ZxClnPlc");
    myself->setType(kZxMemberType, /*mark=*/true);
    this->list1()->addChild(myself);
}

ZxClnPlc::~ZxClnPlc()
{
    delete m_pending;
    m_pending = nullptr;
    // With the request deleted, connectorInUse can find a connector only through a live link. The
    // one a request waited on is handled separately below, as before sign-on there is no link to
    // reach it by.
    if (ZxConnector* connector = connectorInUse())
        connector->unqueuePlace(m_binding);
    if (m_pendingConnector)
        m_pendingConnector->unqueuePlace(m_binding);
    // The link was bound with m_binding, so it has to go before the binding is deleted.
    leave();
    delete m_binding;
}

uint32_t ZxClnPlc::startProtocol(uint32_t pictureLimit, const char* className, uint32_t)
{
    if (ZxProtocol::instance())
        return kZxProtocolRunning;
    // The pointer is not kept, because later calls reach the object through ZxProtocol::instance.
    new ZxProtocol(className, pictureLimit);
    return kZxSent;
}

void ZxClnPlc::stopProtocol()
{
    if (ZxProtocol* protocol = ZxProtocol::instance())
        protocol->shutdown();
}

ZxBoundPlace* ZxClnPlc::boundPlace() const
{
    return m_binding;
}

// ---- getters ----

ZxPlaceLink* ZxClnPlc::channel() const
{
    return m_myself->channel();
}

uint32_t ZxClnPlc::channelId() const
{
    ZxPlaceLink* link = channel();
    return link && link->channel ? link->channel->id() : 0;
}

ZxSession* ZxClnPlc::session() const
{
    ZxPlaceLink* link = channel();
    return link && link->channel ? ZxSession::of(*link->channel) : nullptr;
}

ZxConnector* ZxClnPlc::server() const
{
    return ZxConnector::of(session());
}

ZxConnector* ZxClnPlc::connectorInUse() const
{
    // The link's connector comes first. Before there is a link, the connector that a pending
    // request waits on counts, so signOn can refuse a second one in the meantime.
    if (ZxConnector* c = server())
        return c;
    return m_pending ? m_pendingConnector : nullptr;
}

ZxServiceRecord* ZxClnPlc::findService(uint32_t number) const
{
    // A link exists from bindAndEnter on, but the member's id only from placeEntered on. Between
    // the two this lookup finds nothing.
    ZxConnector* c = signedOn() ? server() : nullptr;
    return c ? c->findServiceByNumber(number) : nullptr;
}

ZxServiceRecord* ZxClnPlc::findServiceById(uint32_t id, uint32_t number) const
{
    ZxConnector* c = signedOn() ? server() : nullptr;
    return c ? c->findService(id, number) : nullptr;
}

bool ZxClnPlc::serviceListed(uint32_t id) const
{
    // Needs a link but does not test signedOn itself; sendToService makes that test before it
    // asks.
    ZxConnector* c = server();
    return c && c->findServiceById(id);
}

bool ZxClnPlc::signedOn() const
{
    return m_myself->id() != 0;
}

bool ZxClnPlc::entered() const
{
    return id() != 0;
}

bool ZxClnPlc::mayControl(ZxElement* element)
{
    if (element == m_myself)
        return true;
    // Without the null test, a null element would equal the parent of a member that has none. The
    // group around the member may be controlled only if the member owns it.
    if (element && element == m_myself->parent())
        return m_myself->ownsParent();
    return false;
}

ZxElement* ZxClnPlc::lookupTarget(uint32_t id, uint16_t, ZxMember*, bool&)
{
    return findById(id);
}

void ZxClnPlc::cacheElementPicture(ZxElement* element)
{
    m_pictures.cachePicture(element->id(), element->info()->picture());
}

void ZxClnPlc::prunePictures()
{
    // The limit belongs to the protocol object, so nothing is pruned while there is none.
    if (ZxProtocol* protocol = ZxProtocol::instance())
        m_pictures.prunePictures(protocol->pictureLimit());
}

void ZxClnPlc::deleteRemoved(std::vector<ZxElement*>& removed)
{
    for (ZxElement* e : removed) {
        // An element that has a parent again belongs to the tree, and the local member lives on
        // through each reset, so neither may be deleted.
        if (e != m_myself && !e->parent())
            delete e;
    }
    removed.clear();
}

// ---- binding ----

uint32_t ZxClnPlc::signOn(ZxConnector* connector, const ZxMemberKey& identity, const std::string& text,
                          uint32_t memberType, uint32_t value1, uint32_t value2)
{
    // A place is tied to one connector at a time, by its link or by a waiting request. Asking
    // again on that same connector is allowed and replaces the request.
    ZxConnector* inUse = connectorInUse();
    if (!connector || (inUse && inUse != connector) || !connector->isConnected())
        return kZxRefused;
    // A type with the local mark, such as 0x180, fails the first test: callers give the plain
    // type, and setType adds the mark later.
    if (!zxIsMemberType(memberType) || baseMemberType(memberType) == kRefusedSignOnType ||
        !isValidTypeWord(memberType))
        return kZxRefused;
    // The text is encoded now, so one that does not fit is refused at once and not when the turn
    // comes. Every check stands before the first change, so a refusal leaves an earlier request as
    // it was.
    TmblNdrStream encoded;
    encoded.writeString(text);
    if (encoded.failed())
        return kZxRefused;
    m_enterData.assign(encoded.size(), encoded.data());
    m_enterValue1 = value1;
    m_enterValue2 = value2;
    // Must be asked before the old request is deleted, because stillQueued looks at m_pending.
    bool hadRequest = stillQueued(*connector);
    delete m_pending;
    m_pending = new ZxPlaceRequest;
    m_pending->kind = ZxPlaceRequest::SignOn;
    m_pending->identity = identity;
    m_pending->memberType = memberType;
    m_pending->replica.setReplicaNumber(1);
    m_pendingConnector = connector;
    // A binding that is still queued keeps its turn and is not queued twice; when the turn comes,
    // requestCompleted finds the newer request.
    if (!hadRequest)
        connector->queuePlace(m_binding);
    // Sent means accepted here; the enter message itself goes out from bindAndEnter.
    return kZxSent;
}

uint32_t ZxClnPlc::navigate(const std::string& url, const std::string& extra, const ZxLocator* position,
                            const ZxLocator& replica)
{
    ZxConnector* connector = server();
    if (!signedOn() || !connector)
        return kZxNotSignedOn;
    if (position && position->isNumber())
        return kZxRefused;
    // A navigation may replace an earlier navigation, but not a waiting request of another kind,
    // such as a sign-on.
    if (m_pending && m_pending->kind != ZxPlaceRequest::Navigation)
        return kZxRefused;
    bool hadRequest = stillQueued(*connector);
    delete m_pending;
    m_pending = new ZxPlaceRequest;
    m_pending->kind = ZxPlaceRequest::Navigation;
    m_pending->identity = ZxMemberKey("", 1, /*normalise=*/false);
    m_pending->url = url;
    m_pending->extra = extra;
    // Copied, since the turn may come after the caller's object is gone. Left unset, it makes
    // openNextPlace keep the member in list1.
    if (position)
        m_pending->position = *position;
    m_pending->replica = replica;
    m_pendingConnector = connector;
    if (!hadRequest)
        connector->queuePlace(m_binding);
    return kZxSent;
}

uint32_t ZxClnPlc::navigateGroup(const std::string& url, const std::string& extra, const ZxLocator* position,
                                 const ZxLocator& replica)
{
    // The parent's id goes into the message, so a member outside a group is refused. Unlike
    // navigate, this sends at once, without a queued request.
    if (!m_myself->parentIsGroup() || (position && position->isNumber()))
        return kZxRefused;
    if (!entered())
        return kZxNotEntered;
    return sendOperation(*m_myself, [&](ZxOutMsg& m) {
        buildNavigate(m, m_myself->parent()->id(), url, position, replica, extra);
    });
}

// Can be called in any state: with no link and an id of 0 it does nothing. The destructor and
// bindAndEnter rely on this.
void ZxClnPlc::leave()
{
    if (ZxPlaceLink* link = m_myself->channel()) {
        // The server is told only over an established channel. The message is written before the
        // reset, which would turn the member's id into 0.
        if (link->channel && link->channel->established()) {
            ZxOutMsg m(ZXM_PLACE_LEAVE);
            ZxMsg::writePlaceLeave(m, link->handle, m_myself->id(), 0);
            link->channel->send(m);
        }
        m_myself->dropChannel();
    }
    // A link whose enter message was not yet answered leaves the id at 0, and then dropping the
    // link is enough.
    if (signedOn()) {
        std::vector<ZxElement*> removed;
        resetPlace(nullptr, "", removed);
        deleteRemoved(removed);
    }
}

bool ZxClnPlc::stillQueued(const ZxConnector& connector) const
{
    // A request made while its link was closing (from within disconnecting, say) lost its place
    // in the queue when the connection ended: a new request must queue the place again, or it
    // would wait for a turn that never comes.
    return m_pending && m_pendingConnector == &connector && connector.isQueued(m_binding);
}

void ZxClnPlc::requestCompleted(ZxConnector& connector)
{
    // The request is taken out of the members before it runs, so a new one queued meanwhile is
    // neither overwritten nor deleted at the end. Null means that it was dropped before its turn.
    ZxPlaceRequest* request = m_pending;
    if (!request)
        return;
    m_pending = nullptr;
    m_pendingConnector = nullptr;
    switch (request->kind) {
    case ZxPlaceRequest::Dropped:
        leave();
        break;
    case ZxPlaceRequest::SignOn:
        bindAndEnter(connector, *request);
        break;
    case ZxPlaceRequest::Navigation:
        openNextPlace(*request);
        break;
    default:
        break;
    }
    delete request;
}

// Sign-on: the local member takes the identity asked for, binds to the session's main channel
// and asks the server to enter (which answers with the place-entered message).
void ZxClnPlc::bindAndEnter(ZxConnector& connector, const ZxPlaceRequest& request)
{
    // Ends an earlier stay first. The new link would otherwise replace the old one unsent, and
    // placeEntered refuses a member whose id is not 0 yet again.
    leave();
    ZxMemberInfo* mi = m_myself->memberInfo();
    mi->setName(request.identity.name());
    m_myself->setNetwork(request.identity.network());
    m_myself->setType(request.memberType, /*mark=*/true);
    ZxSession* s = connector.session();
    ZxChannel* main = s ? s->mainChannel() : nullptr;
    ZxPlaceLink* link = main ? main->bindPlace(m_binding) : nullptr;
    m_myself->setChannel(link);
    // Without a session, main channel or link nothing is sent, and the member stays signed off.
    if (!link)
        return;
    mi->setAddress(main->ownAddress());
    ZxMemberKey key(m_myself->name(), m_myself->network(), /*normalise=*/false);
    ZxOutMsg m(ZXM_PLACE_ENTER);
    // The member's own type carries the local mark set above, so the base type is what goes on the
    // wire.
    ZxMsg::writePlaceEnter(m, link->handle, key.name(), key.network(), baseMemberType(m_myself->type()),
                           m_enterData);
    main->send(m);
}

// Navigation: the place empties around the local member, which asks the server to open the next
// place under the channel's next handle.
void ZxClnPlc::openNextPlace(const ZxPlaceRequest& request)
{
    ZxPlaceLink* link = m_myself->channel();
    // The link may have closed between navigate and this turn.
    if (!link || !link->channel)
        return;
    std::vector<ZxElement*> removed;
    // Keeping the member preserves its id and flags, so it stays signed on, while the place's id
    // becomes 0 and entered answers false until the next place has its id. The url is stored as
    // the place's name.
    resetPlace(m_myself, request.url, removed);
    // A requested position moves the member from list1, where resetPlace put it, to a single seat
    // in list0. This has to follow the reset, which also clears the locator.
    if (request.position) {
        list1()->removeChild(m_myself);
        m_myself->setLocator(*request.position);
        list0()->setSeatCount(1);
        list0()->addChild(m_myself);
    }
    uint16_t handle = nextPlaceHandle(*link->channel);
    // The operation goes out under the old handle; the link takes the new one afterwards.
    sendOperation(*m_myself, [&](ZxOutMsg& m) {
        // The name sent is the url that resetPlace has just stored.
        buildOpen(m, m_myself->id(), handle, name(), request.position ? &*request.position : nullptr,
                  request.replica, request.extra);
    });
    // The link is fetched again, because it may have gone during the send.
    if (ZxPlaceLink* still = m_myself->channel())
        still->handle = handle;
    deleteRemoved(removed);
}

// The handle the channel gives the next place bound to it (a binding made and taken back).
uint16_t ZxClnPlc::nextPlaceHandle(ZxChannel& channel)
{
    // The probe has no place behind it, so it is taken off the channel and deleted as soon as its
    // handle is known.
    ZxPlaceLink* probe = channel.bindPlace(nullptr);
    uint16_t handle = probe->handle;
    channel.removeLink(probe);
    delete probe;
    return handle;
}

void ZxClnPlc::resetPlace(ZxElement* keep, const std::string& reason, std::vector<ZxElement*>& removed)
{
    // Null means signing off: the member itself is kept, but loses its id and flags. Passing the
    // member keeps both, as navigation needs.
    if (!keep) {
        keep = m_myself;
        m_myself->setId(0);
        m_myself->flags().setBits(0);
    }
    setType(markType(kZxOrdinaryPlaceType));
    setReplicaNumber(1);
    setTitle("");
    setAuditorium(0, 0, "");
    setId(0);
    info()->setName(reason);
    // Detached first, wherever it sits, so the loop below does not collect it with the elements to
    // delete.
    if (ZxGroup* parent = keep->parent())
        parent->removeChild(keep);
    for (ZxGroup* list : {list0(), list1()}) {
        // The first child is asked for anew each time, since removal changes the list. Only direct
        // children are collected; what lies inside a group stays attached to it.
        while (ZxElement* child = list->firstChild()) {
            list->removeChild(child);
            // Handed back and not deleted here, so the caller chooses the moment; openNextPlace
            // waits until its message is out.
            removed.push_back(child);
        }
    }
    list0()->setId(0);
    list1()->setId(0);
    // The kept element starts over under list1, the same spot the constructor gives the local
    // member.
    list1()->addChild(keep);
    if (keep == m_myself) {
        m_myself->clearPendingGroups();
        m_myself->resetLocator();
    }
}

void ZxClnPlc::linkClosed(ZxMember*, uint32_t reason, uint32_t detail)
{
    // The waiting request goes before disconnecting is called, so a request made inside that event
    // is a new one and survives this method.
    if (m_pending) {
        delete m_pending;
        m_pending = nullptr;
        if (m_pendingConnector)
            m_pendingConnector->unqueuePlace(m_binding);
        m_pendingConnector = nullptr;
    }
    uint32_t myId = m_myself->id();
    uint32_t placeId = id();
    // Both ids are hidden during the event, so signedOn and entered answer false there. With own
    // id 12 and place id 30, the handler sees 0 and 0; afterwards 12 is back, signedOn is true
    // again, and the reset below runs and clears both for good.
    m_myself->setId(0);
    setId(0);
    disconnecting(reason, detail);
    m_myself->setId(myId);
    setId(placeId);
    // A link that closed before the place-entered message has an id of 0 and nothing to reset.
    if (signedOn()) {
        std::vector<ZxElement*> removed;
        resetPlace(nullptr, "", removed);
        deleteRemoved(removed);
    }
}

namespace {

// The place-entered message after its handle: the local member's id, name and type word, the
// ids of the place and of its two containers, the server's level (hello), the member's flags and
// its real name.
struct EnteredMessage
{
    uint32_t ownId = 0;
    std::string ownName;
    uint32_t type = 0;
    uint32_t placeId = 0;
    uint32_t list1Id = 0;
    uint32_t list0Id = 0;
    uint16_t hello = 0;
    ZxMemberFlags flags;
    std::string identity;

    bool read(ZxInMsg& m)
    {
        // The four ids must not be 0, as 0 stands for absent in the place. The level may be 0 and
        // the real name empty; placeEntered deals with both. The id of list1 comes before that of
        // list0.
        return m.readU32(ownId) && ownId != 0 && m.readString(ownName) && readTypeWord(m, type) &&
               zxIsMemberType(type) && m.readU32(placeId) && placeId != 0 && m.readU32(list1Id) &&
               list1Id != 0 && m.readU32(list0Id) && list0Id != 0 && m.readU16(hello) && flags.read(m) &&
               m.readString(identity);
    }
};

} // namespace

bool ZxClnPlc::placeEntered(ZxChannel& channel, ZxInMsg& m)
{
    // Navigation keeps the member's id, so this message belongs to a sign-on alone, where leave
    // has brought the id to 0.
    if (signedOn()) {
        protocolError(kZxPlaceErrEnteredTwice);
        return false;
    }
    EnteredMessage entered;
    // The whole message is read into a local before anything changes, so a bad one leaves the
    // place untouched.
    if (!entered.read(m)) {
        protocolError(kZxPlaceErrEnteredFields);
        return false;
    }
    // A server that gives no level counts as the highest.
    uint16_t hello = entered.hello ? entered.hello : 0xFFFF;
    // Only the low half is replaced. With 0x00050000 stored, level 3 gives 0x00050003 and level 0
    // gives 0x0005FFFF.
    m_hello = (m_hello & 0xFFFF0000) | hello;
    m_myself->setId(entered.ownId);
    ZxMemberInfo* mi = m_myself->memberInfo();
    // The name asked for at sign-on stays; the server's name fills in only when none was given.
    if (mi->name().empty())
        mi->setName(entered.ownName);
    m_myself->setType(entered.type, /*mark=*/true);
    setId(entered.placeId);
    list1()->setId(entered.list1Id);
    list0()->setId(entered.list0Id);
    if (!entered.identity.empty())
        mi->setRealName(entered.identity);
    m_myself->flags() = entered.flags;
    // Done before the answer is written, since that carries the member's info.
    if (!entered.flags.canShowPicture())
        dropOwnPicture();
    // The answer goes out before the event, so requests made from connected follow it on the
    // channel. The ids are set by then, so such requests pass the signedOn and entered tests.
    answerEntered(channel);
    connected();
    return true;
}

// Type 13, the answer to the place-entered message: the place handle, the local member's info and
// the two values given to signOn.
void ZxClnPlc::answerEntered(ZxChannel& channel)
{
    ZxPlaceLink* link = m_myself->channel();
    if (!link)
        return;
    ZxOutMsg answer(ZXM_TYPE_13);
    answer.writeU16(link->handle);
    // The info is written in full, followed by the values that signOn kept from the time of the
    // request.
    m_myself->memberInfo()->write(answer, /*full=*/true);
    answer.writeU32(m_enterValue1);
    answer.writeU32(m_enterValue2);
    channel.send(answer);
}

// The local member's pictures are blocked: its own picture goes.
void ZxClnPlc::dropOwnPicture()
{
    // The old picture comes back to this method, which deletes it after pictureChanged has seen
    // it. With no picture there is no event, so a repeated block is harmless.
    if (TmblBuffer* old = m_myself->info()->takePicture(nullptr)) {
        m_myself->pictureChanged(old);
        delete old;
    }
}

// ---- session events ----

void ZxClnPlc::blocked(uint8_t kind, uint32_t value)
{
    // The flag changes before the event is raised, so a handler already sees the new state. Kinds
    // other than these two are ignored.
    if (kind == kZxBlockWhispers) {
        m_myself->flags().blockWhisper();
        whisperBlocked(value);
    } else if (kind == kZxBlockPictures) {
        m_myself->flags().blockPicture();
        dropOwnPicture();
        avatarBlocked(value);
    }
}

void ZxClnPlc::unblocked(uint8_t kind)
{
    if (kind == kZxBlockWhispers) {
        m_myself->flags().unblockWhisper();
        whisperUnblocked();
    } else if (kind == kZxBlockPictures) {
        // Lifting the block does not bring back the picture that dropOwnPicture deleted.
        m_myself->flags().unblockPicture();
        avatarUnblocked();
    }
}

void ZxClnPlc::memberTypeChanged(uint32_t typeWord)
{
    uint32_t old = m_myself->type();
    // The server's type comes without the local mark, so it is added again here; the old type is
    // saved first for the event.
    m_myself->setType(typeWord, /*mark=*/true);
    m_myself->typeChanged(old);
}

void ZxClnPlc::placesListed(uint32_t, uint32_t, bool, const TmblList& list, uint32_t x, uint32_t y,
                            uint32_t z)
{
    // The three leading values are dropped, and the list goes on as one from readPlacesList would.
    placesReceived(list, x, y, z);
}

bool ZxClnPlc::readPlacesList(ZxInMsg& m)
{
    uint32_t count;
    // The count covers further replicas as well as entries. With a count of 3, the message may
    // hold a replica place, false, a further replica, true, and then an ordinary place.
    if (!m.readU32(count))
        return false;
    TmblList list(0);
    while (count > 0) {
        uint32_t ok;
        auto* entry = new ZxPlaceData(m, ok);
        // Appended before ok is tested, so the list holds the entry on the failing path too.
        list.append(entry);
        if (!ok)
            return false;
        --count;
        if (!isReplicaPlaceType(entry->type()))
            continue;
        // A run of further replicas: false announces one, true ends the run.
        const ZxPlaceData* previous = entry;
        for (;;) {
            uint32_t end;
            // The marker is read even when the count has reached 0: a run that ends the list still
            // needs its true, and a false there fails the message.
            if (!m.readBool(end))
                return false;
            if (end)
                break;
            if (count == 0)
                return false;
            // Each replica is built from the one before it in the run, which is why previous moves
            // along.
            auto* replica = new ZxPlaceData(m, ok, *previous);
            list.append(replica);
            if (!ok)
                return false;
            --count;
            previous = replica;
        }
    }
    // The closing values come after all entries, so the event is raised only once the whole
    // message has been read.
    uint32_t x, y, z;
    if (!m.readU32(x) || !m.readU32(y) || !m.readU32(z))
        return false;
    placesReceived(list, x, y, z);
    return true;
}

bool ZxClnPlc::readPlacesListed(uint32_t a, uint32_t b, bool c, uint32_t x, uint32_t y, uint32_t z,
                                uint32_t count, ZxInMsg& m)
{
    TmblList list(0);
    // The caller has already read the count, and the entries follow one another with no run
    // markers between them, unlike in readPlacesList.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t ok;
        auto* entry = new ZxPlaceData(m, ok);
        list.append(entry);
        if (!ok)
            return false;
    }
    placesListed(a, b, c, list, x, y, z);
    return true;
}

bool ZxClnPlc::readAnswer(uint32_t a, const std::string& text, uint32_t count, ZxInMsg& m)
{
    TmblList list(0);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t ok;
        auto* entry = new ZxMemberLocation(m, ok, m_myself->id());
        list.append(entry);
        if (!ok)
            return false;
    }
    // The list is a local, so it lasts no longer than this call of the event.
    requestAnswered(a, text, list);
    return true;
}

bool ZxClnPlc::readDescription(uint32_t a, uint32_t b, uint16_t c, uint32_t d, ZxInMsg& m)
{
    uint32_t ok;
    // The data lives on the stack, so a handler has to copy what it wants to keep.
    ZxElementData data(m, ok, m_myself->id());
    if (!ok)
        return false;
    elementDescribed(a, data, b != 0, c, d);
    return true;
}

uint32_t ZxClnPlc::dispatch(ZxInMsg& message)
{
    uint8_t module, code;
    // Module and code have no value yet and are read only after a false answer, so the dispatcher
    // must set them whenever it fails.
    if (dispatchOperation(*this, m_myself->channel(), m_myself, message, module, code))
        return kZxHandled;
    return protocolError(module, code);
}

// ---- session requests ----

uint32_t ZxClnPlc::sendOnLink(ZxOutMsg& message)
{
    ZxPlaceLink* link = m_myself->channel();
    if (!link || !link->channel)
        return kZxNotSignedOn;
    // Any failure of the channel becomes kZxRefused, so callers see three results: sent, refused
    // or not signed on.
    return link->channel->send(message) == kZxSent ? kZxSent : kZxRefused;
}

uint32_t ZxClnPlc::setMyPosition(const ZxBroadcastData& data, uint32_t flag)
{
    if (!signedOn())
        return kZxNotSignedOn;
    ZxOutMsg m(ZXM_BROADCAST);
    // writeBroadcast takes a pointer and leaves the byte out for null. Passing the address of a
    // local makes sure the flag is written, also when it is false.
    bool f = flag != 0;
    ZxMsg::writeBroadcast(m, m_myself->id(), data, &f);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::requestType24(uint32_t value)
{
    if (!signedOn())
        return kZxNotSignedOn;
    ZxOutMsg m(ZXM_TYPE_24);
    ZxMsg::writeType24(m, m_myself->id(), value);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::requestType25(uint32_t a, uint32_t b, uint32_t c)
{
    if (!signedOn())
        return kZxNotSignedOn;
    ZxOutMsg m(ZXM_TYPE_25);
    ZxMsg::writeType25(m, m_myself->id(), a, b, c != 0);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::requestType10(uint32_t number, const std::string& text, uint32_t f1, uint32_t f2,
                                 uint32_t value)
{
    if (!signedOn())
        return kZxNotSignedOn;
    ZxOutMsg m(ZXM_TYPE_10);
    ZxMsg::writeType10(m, m_myself->id(), number, value, text, f1 != 0, f2 != 0);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::whisper(uint32_t target, const std::string& text, const TmblBuffer& data)
{
    if (!signedOn())
        return kZxNotSignedOn;
    // A blocked whisper is reported through the requestFailed event and not through the result, so
    // kZxSent here does not mean that a message went out.
    if (!m_myself->flags().canWhisper()) {
        requestFailed(target, kZxRefusalBlocked);
        return kZxSent;
    }
    ZxOutMsg m(ZXM_WHISPER);
    ZxMsg::writeWhisper(m, m_myself->id(), text, data, target);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::requestType19(uint32_t value)
{
    if (!signedOn())
        return kZxNotSignedOn;
    ZxOutMsg m(ZXM_TYPE_19);
    // Null data writes a presence byte of 0 and no blob.
    ZxMsg::writeType19(m, m_myself->id(), value, nullptr);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::requestType21(uint32_t a, uint32_t b, uint32_t flag, uint16_t c, uint32_t d)
{
    if (!signedOn())
        return kZxNotSignedOn;
    // The flag asks for the current place's id to be sent, which exists only after entering;
    // without the flag a 0 goes out in its place.
    if (flag && !entered())
        return kZxNotEntered;
    ZxOutMsg m(ZXM_TYPE_21);
    // The parameter b travels last. A call with a 7, b 9, flag 0, c 2 and d 4 writes the own id,
    // then 7, 0, 2, 4, 9.
    ZxMsg::writeType21(m, m_myself->id(), a, flag ? id() : 0, c, d, b);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::sendUrl(const std::string& first, const std::string& second)
{
    if (!signedOn())
        return kZxNotSignedOn;
    ZxOutMsg m(ZXM_URL);
    ZxMsg::writeUrl(m, m_myself->id(), first, second);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::sendToService(uint32_t a, uint32_t serviceId, uint16_t kind, const std::string& text,
                                 const TmblBuffer& data)
{
    if (!signedOn() || !m_myself->channel())
        return kZxNotSignedOn;
    // An unlisted service is reported through the serviceFailed event with kZxSent as the result,
    // in the same way as a blocked whisper.
    if (!serviceListed(serviceId)) {
        serviceFailed(a, serviceId, kZxUnknownService);
        return kZxSent;
    }
    ZxOutMsg m(ZXM_SERVICE_REQUEST);
    ZxMsg::writeServiceRequest(m, m_myself->id(), a, kind, text, data, serviceId);
    return sendOnLink(m);
}

uint32_t ZxClnPlc::placeOp28(uint16_t a, uint32_t b, const ZxMemberKey& key)
{
    if (!entered())
        return kZxNotEntered;
    // The key names the member the operation is for, so an empty name is refused before anything
    // is sent.
    if (key.name().empty())
        return kZxRefused;
    return sendOperation(*m_myself, [&](ZxOutMsg& m) { buildInvite(m, m_myself->id(), a, b, key, nullptr); });
}

uint32_t ZxClnPlc::placeOp29(uint16_t a, uint32_t b, const ZxMemberKey& key)
{
    if (!entered())
        return kZxNotEntered;
    return sendOperation(*m_myself,
                         [&](ZxOutMsg& m) { buildInviteReply(m, m_myself->id(), a, b, key, nullptr); });
}

namespace {

// The query search's record: the key, the query's form, a value and a text.
TmblNdrStream queryRecord(const ZxMemberKey& key, uint8_t form, uint32_t value, const std::string& text)
{
    // A write that fails is remembered by the stream and not tested here; sendSearch checks it for
    // all searches.
    TmblNdrStream record;
    key.write(record);
    record.writeU8(form);
    record.writeU32(value);
    record.writeString(text);
    return record;
}

} // namespace

uint32_t ZxClnPlc::sendSearch(uint32_t a, uint16_t kind, const TmblNdrStream& record)
{
    // A text over the write limit failed the record: it must not go out cut.
    if (record.failed())
        return kZxRefused;
    if (!signedOn())
        return kZxNotSignedOn;
    // Callers know the service by its fixed number, but a request is addressed by the id in the
    // server's record, so it is looked up each time.
    ZxServiceRecord* service = findService(kMemberSearchService);
    if (!service)
        return kZxUnknownService;
    // The buffer borrows the record's bytes without a copy. That holds because the message is
    // built inside this call, while the record is still alive.
    return sendToService(a, service->id, kind, "", TmblBuffer(record.size(), record.data(), /*copy=*/false));
}

uint32_t ZxClnPlc::locateByName(uint32_t a, const ZxMemberKey& key, const std::string& first,
                                const std::string& second)
{
    // A name search has its own layout: the key and two texts, without the form byte of
    // queryRecord.
    TmblNdrStream record;
    key.write(record);
    record.writeString(first);
    record.writeString(second);
    return sendSearch(a, kNameSearch, record);
}

uint32_t ZxClnPlc::locateQuery2(uint32_t a, const ZxMemberKey& key, uint32_t value, const std::string& text)
{
    // The three query methods differ only in the form byte: 0 here, 1 in locateQuery3 and 2 in
    // locateQuery4.
    return sendSearch(a, kQuerySearch, queryRecord(key, 0, value, text));
}

uint32_t ZxClnPlc::locateQuery3(uint32_t a, const ZxMemberKey& key, uint32_t value, const std::string& text)
{
    return sendSearch(a, kQuerySearch, queryRecord(key, 1, value, text));
}

uint32_t ZxClnPlc::locateQuery4(uint32_t a, const ZxMemberKey& key, uint32_t value, const std::string& text)
{
    return sendSearch(a, kQuerySearch, queryRecord(key, 2, value, text));
}
