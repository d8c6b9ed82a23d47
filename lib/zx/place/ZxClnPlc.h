#pragma once
// The client place: the one object through which an application uses the protocol. It binds
// the local user's member to a server session (signOn), moves it from place to place
// (navigate), applies every place operation the server sends to the tree, and turns the
// session messages addressed to the place into event virtuals that the application
// overrides. Requests answer with the results of ZxRequestResults.h: kZxSent, kZxRefused (a
// local check), kZxNotSignedOn, kZxNotEntered, kZxUnknownService.
//
// Elements that leave the tree by a reset (navigation, operation 1, leave, the end of the
// link) are deleted without further notifications once navigated or disconnecting (where one
// is raised) has returned.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/ZxPictureCache.h"
#include "lib/zx/place/ZxPlace.h"

#include <cstdint>
#include <string>
#include <vector>

class TmblNdrStream;
class ZxBoundPlace;
class ZxBroadcastData;
class ZxChannel;
class ZxConnector;
class ZxElementData;
class ZxInMsg;
class ZxMemberKey;
class ZxMemberRef;
class ZxPlaceRequest;
class ZxServiceRecord;
class ZxSession;

class ZxPendingGroup;
struct ZxErrorPair;

class ZxClnPlc : public ZxPlace
{
public:
    // myself: fresh (id 0, no link, no parent); it joins list1 and belongs to the tree.
    ZxClnPlc(ZxMember* myself, ZxGroup* list0, ZxGroup* list1, uintptr_t userData = 0);
    ~ZxClnPlc() override;

    // Creates the process's protocol object: kZxSent, or kZxProtocolRunning when it exists already.
    static uint32_t startProtocol(uint32_t pictureLimit, const char* className, uint32_t flags);
    // Closes every session and deletes the protocol object (at program end).
    static void stopProtocol();

    // ---- protocol interface ----
    bool mayControl(ZxElement* element) override;
    ZxElement* lookupTarget(uint32_t id, uint16_t opcode, ZxMember* linkMember, bool& keep) override;
    void linkClosed(ZxMember* member, uint32_t reason, uint32_t detail) override;
    uint32_t onOpen(ZxMember* member, const std::string& url, ZxPlaceLink* link, const ZxLocator* locator,
                    const ZxLocator& replica, const std::string& extra) override;
    uint32_t onNavigate(ZxElement* element, const std::string& url, const ZxLocator* position,
                        const ZxLocator& replica, const std::string& extra) override;
    uint32_t onTourFailed(uint16_t value) override;
    uint32_t onEntered() override;
    uint32_t onAdd(ZxElement* element) override;
    uint32_t onRemove(ZxElement* element, const std::string& reason) override;
    uint32_t onMove(ZxElement* element, uint32_t containerId, const ZxLocator& locator,
                    uint16_t tag) override;
    uint32_t onMoveSeat(ZxElement* element, uint32_t containerId, uint16_t seat, uint16_t tag) override;
    uint32_t onEnter(ZxElement* element, uint32_t containerId, uint16_t tag) override;
    uint32_t onMoveRefused(ZxElement* element, uint16_t code, ZxElement* container, uint16_t tag) override;
    uint32_t onCreateGroupWithPartner(ZxMember* element, const ZxGroupInfo& info, uint32_t type,
                                      uint32_t groupId, uint16_t tag, ZxMember* partner) override;
    uint32_t onCreateGroupAt(ZxMember* element, const ZxGroupInfo& info, uint32_t type, uint32_t groupId,
                             uint16_t tag, const ZxLocator& locator) override;
    uint32_t onCreateRefused(ZxMember* element, uint16_t code, uint32_t type, uint16_t tag) override;
    uint32_t onTakeOwner(ZxMember* element, ZxGroup* group) override;
    uint32_t onDropOwner(ZxMember* element, ZxGroup* group) override;
    uint32_t onNotice(ZxMember* element, uint16_t value) override;
    uint32_t onJoin(ZxMember* element, ZxElement* target) override;
    uint32_t onLeave(ZxMember* element) override;
    uint32_t onSay(ZxMember* element, ZxElement* target, uint16_t kind, const std::string& text,
                   const TmblBuffer& data) override;
    uint32_t onAlert(ZxMember* element, ZxElement* target) override;
    uint32_t onSetAttribute(ZxElement* element) override;
    uint32_t onRemoveAttribute(ZxElement* element) override;
    uint32_t onDetails(ZxElement* element, uint16_t kind) override;
    uint32_t onPicture(ZxMember* element, bool hasData) override;
    uint32_t onIdentity(ZxMember* element, const std::string& realName, const std::string& location,
                        const std::string& email) override;
    uint32_t onFlags(ZxMember* element, const ZxMemberFlags& flags) override;
    uint32_t onPosition(ZxMember* element, ZxGroup* group, const ZxLocator& locator) override;
    uint32_t onReturn(ZxMember* element) override;
    uint32_t onValue(ZxMember* element) override;
    uint32_t onInvite(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key) override;
    uint32_t onInviteReply(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key) override;
    uint32_t onMemberList(ZxMember* element, uint16_t a, uint32_t b) override;
    uint32_t onInviteResult(ZxMember* element, uint16_t a, uint32_t b) override;
    bool sendFullInfo() override { return true; }
    ZxMember* myself() const override { return m_myself; }
    bool signedOn() const override;
    bool entered() const override;
    void cacheElementPicture(ZxElement* element) override;

    // ---- events (empty defaults) ----
    virtual void connected() {}
    virtual void navigated(uint32_t /*flag*/, uint32_t /*status*/, const std::string& /*text*/) {}
    virtual void tourFailed(uint16_t /*value*/) {}
    virtual void disconnecting(uint32_t /*reason*/, uint32_t /*detail*/) {}
    virtual void broadcast(const ZxBroadcastData& /*data*/) {}
    virtual void superUserFailed(uint16_t /*code*/) {}
    // Items of list are ZxPlaceData. The default hands the list on to placesReceived.
    virtual void placesListed(uint32_t a, uint32_t b, bool c, const TmblList& list, uint32_t x, uint32_t y,
                              uint32_t z);
    virtual void placesReceived(const TmblList& /*list*/, uint32_t /*x*/, uint32_t /*y*/, uint32_t /*z*/) {}
    // Items of list are ZxMemberLocation.
    virtual void requestAnswered(uint32_t /*number*/, const std::string& /*text*/, const TmblList& /*list*/)
    {
    }
    virtual void whispered(const ZxMemberRef& /*sender*/, const std::string& /*text*/,
                           const TmblBuffer& /*data*/, const std::string& /*second*/)
    {
    }
    virtual void requestFailed(uint32_t /*value*/, uint16_t /*code*/) {}
    virtual void warned(const std::string& /*text*/) {}
    virtual void whisperBlocked(uint32_t /*value*/) {}
    virtual void whisperUnblocked() {}
    virtual void avatarBlocked(uint32_t /*value*/) {}
    virtual void avatarUnblocked() {}
    virtual void pictureReceived(uint32_t /*value*/, const TmblBuffer* /*data*/) {}
    virtual void valueReceived(uint32_t /*value*/, uint16_t /*code*/) {}
    virtual void elementDescribed(uint32_t /*a*/, const ZxElementData& /*data*/, bool /*forPlace*/,
                                  uint16_t /*c*/, uint32_t /*d*/)
    {
    }
    virtual void elementNoted(uint32_t /*a*/, uint32_t /*c*/, bool /*forPlace*/, uint16_t /*d*/) {}
    virtual void serviceAdded(const ZxServiceRecord& /*record*/) {}
    virtual void serviceRemoved(const ZxServiceRecord& /*record*/) {}
    virtual void serviceRequested(uint32_t /*service*/, const ZxMemberRef& /*sender*/, uint16_t /*kind*/,
                                  const std::string& /*text*/, const TmblBuffer& /*data*/)
    {
    }
    virtual void serviceReplied(uint32_t /*value*/, const ZxServiceRecord& /*service*/, uint16_t /*kind*/,
                                const std::string& /*text*/, const TmblBuffer& /*data*/)
    {
    }
    virtual void serviceFailed(uint32_t /*a*/, uint32_t /*service*/, uint16_t /*code*/) {}
    virtual void serviceNotice(uint32_t /*a*/, uint32_t /*b*/, uint16_t /*code*/) {}
    virtual void serverText(const std::string& /*text*/) {}
    virtual void operationFailed(uint16_t /*a*/, uint32_t /*b*/, const ZxMemberKey& /*key*/,
                                 uint32_t /*value*/)
    {
    }
    virtual void invitationAnswered(uint16_t /*a*/, uint32_t /*b*/, const ZxMemberKey& /*key*/,
                                    uint32_t /*value*/)
    {
    }
    // Items of list are ZxMemberKey.
    virtual void membersListed(uint16_t /*a*/, uint32_t /*b*/, uint16_t /*code*/, const TmblList& /*list*/) {}
    virtual void invitationResult(uint16_t /*a*/, uint32_t /*b*/, uint16_t /*value*/, bool /*flag*/) {}

    // ---- binding and moving ----
    uint32_t signOn(ZxConnector* connector, const ZxMemberKey& identity, const std::string& text,
                    uint32_t memberType, uint32_t value1, uint32_t value2);
    uint32_t navigate(const std::string& url, const std::string& extra, const ZxLocator* position,
                      const ZxLocator& replica);
    uint32_t navigateGroup(const std::string& url, const std::string& extra, const ZxLocator* position,
                           const ZxLocator& replica);
    void leave();
    // The connector runs the pending request now.
    void requestCompleted(ZxConnector& connector);

    // ---- session requests ----
    uint32_t setMyPosition(const ZxBroadcastData& data, uint32_t flag);
    uint32_t requestType24(uint32_t value);
    uint32_t requestType25(uint32_t a, uint32_t b, uint32_t c);
    uint32_t requestType10(uint32_t number, const std::string& text, uint32_t f1, uint32_t f2,
                           uint32_t value);
    uint32_t whisper(uint32_t target, const std::string& text, const TmblBuffer& data);
    uint32_t requestType19(uint32_t value);
    uint32_t requestType21(uint32_t a, uint32_t b, uint32_t flag, uint16_t c, uint32_t d);
    uint32_t sendUrl(const std::string& first, const std::string& second);
    uint32_t sendToService(uint32_t a, uint32_t serviceId, uint16_t kind, const std::string& text,
                           const TmblBuffer& data);
    uint32_t placeOp28(uint16_t a, uint32_t b, const ZxMemberKey& key);
    uint32_t placeOp29(uint16_t a, uint32_t b, const ZxMemberKey& key);
    uint32_t locateByName(uint32_t a, const ZxMemberKey& key, const std::string& first,
                          const std::string& second);
    uint32_t locateQuery2(uint32_t a, const ZxMemberKey& key, uint32_t value, const std::string& text);
    uint32_t locateQuery3(uint32_t a, const ZxMemberKey& key, uint32_t value, const std::string& text);
    uint32_t locateQuery4(uint32_t a, const ZxMemberKey& key, uint32_t value, const std::string& text);

    // ---- getters ----
    ZxPlaceLink* channel() const;
    uint32_t channelId() const;
    ZxSession* session() const;
    ZxConnector* server() const;
    ZxServiceRecord* findService(uint32_t number) const;
    ZxServiceRecord* findServiceById(uint32_t id, uint32_t number) const;
    bool serviceListed(uint32_t id) const;
    uint16_t hello() const { return static_cast<uint16_t>(m_hello); }
    const ZxPlaceRequest* pending() const { return m_pending; }
    const TmblBuffer& enterData() const { return m_enterData; }
    // What the session layer sees of this place.
    ZxBoundPlace* boundPlace() const;
    // The pictures of the elements by id (kept here rather than in the session).
    ZxPictureCache& pictureCache() { return m_pictures; }

    // Empties the place around keep (myself when null: then myself's id and flags are
    // cleared); the removed elements go to removed (the caller deletes them).
    void resetPlace(ZxElement* keep, const std::string& reason, std::vector<ZxElement*>& removed);

private:
    // The pending request still waits in that connector's queue.
    bool stillQueued(const ZxConnector& connector) const;
    class Binding;
    friend class Binding;

    // The session layer's side.
    bool placeEntered(ZxChannel& channel, ZxInMsg& message);
    void answerEntered(ZxChannel& channel);
    bool readPlacesList(ZxInMsg& message);
    bool readPlacesListed(uint32_t a, uint32_t b, bool c, uint32_t x, uint32_t y, uint32_t z, uint32_t count,
                          ZxInMsg& message);
    bool readAnswer(uint32_t a, const std::string& text, uint32_t count, ZxInMsg& message);
    bool readDescription(uint32_t a, uint32_t b, uint16_t c, uint32_t d, ZxInMsg& message);
    void blocked(uint8_t kind, uint32_t value);
    void unblocked(uint8_t kind);
    void memberTypeChanged(uint32_t typeWord);
    uint32_t dispatch(ZxInMsg& message);

    // The pending request's two kinds, when the connector runs it.
    void bindAndEnter(ZxConnector& connector, const ZxPlaceRequest& request);
    void openNextPlace(const ZxPlaceRequest& request);
    static uint16_t nextPlaceHandle(ZxChannel& channel);

    void dropOwnPicture();
    // Sends a session message on the link: kZxSent, kZxRefused (a text over the limit), or
    // kZxNotSignedOn without a link.
    uint32_t sendOnLink(ZxOutMsg& message);
    // A search record (written with the field writers alone) to the server's member search.
    uint32_t sendSearch(uint32_t a, uint16_t kind, const TmblNdrStream& record);
    void sweepList1();
    void prunePictures();
    ZxGroup* makeReceivedGroup(const ZxGroupInfo& info, uint32_t type, uint32_t groupId, ZxPendingGroup* pending);
    template <typename Insert>
    uint32_t receiveGroup(ZxMember* element, const ZxGroupInfo& info, uint32_t type, uint32_t groupId,
                          uint16_t tag, ZxErrorPair unasked, Insert&& insert);
    void deleteRemoved(std::vector<ZxElement*>& removed);
    ZxConnector* connectorInUse() const;
    // What operations 1 and 3 say of the place they take the local member to. The head is the
    // place's id and type word; the body (after operation 3's name and replica) list1's id,
    // list0 with its content read into the tree, a status, the rows of an auditorium and a text.
    struct PlaceDescription
    {
        uint32_t id = 0;
        uint32_t type = 0;
        uint32_t list1Id = 0;
        uint16_t status = 0;
        uint16_t rows = 0;
        uint16_t value = 0;
        std::string rowName;
        std::string text;
    };
    static bool readPlaceHead(ZxInMsg& m, PlaceDescription& place);
    bool readPlaceBody(ZxInMsg& m, PlaceDescription& place);
    // The place takes the id, type, replica, auditorium and list1 id it was given.
    void takePlace(const PlaceDescription& place, const ZxLocator& replica);
    // The place itself or one of its two containers.
    bool isStructural(const ZxElement* element) const;

    ZxMember* m_myself;
    ZxPlaceRequest* m_pending = nullptr;
    ZxConnector* m_pendingConnector = nullptr;
    uint32_t m_hello = 0xFFFFFFFF;
    TmblBuffer m_enterData;
    uint32_t m_enterValue1 = 0;
    uint32_t m_enterValue2 = 0;
    Binding* m_binding;
    ZxPictureCache m_pictures;
};
