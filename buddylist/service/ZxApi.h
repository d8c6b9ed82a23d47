#pragma once
// kesto's flat front end to the communication library: plain functions over the one
// ZxApiCallbackSession. Results: 0 success; 1 not started, no place, not signed on or a text
// over kesto's limit; 2 no connection to that server; 8 a wait ended by a newer call, by
// closing everything or by a quit message; 101 library already started; 106 place not built;
// 217 the server did not answer a sign-on or entry; 703 service not listed; anything else is
// the library's reason. Texts cross as owned strings.

#include "buddylist/service/ZxApiCallbacks.h"

#include <cstdint>
#include <string>

class ZxApiPlace;
class ZxServiceRecord;

namespace zxapi {
constexpr uint32_t kNotStarted = 1;
constexpr uint32_t kNoConnection = 2;
constexpr uint32_t kLibraryRunning = 101;
constexpr uint32_t kPlaceNotBuilt = 106;
constexpr uint32_t kServiceNotListed = 703;
// kesto's longest text; a longer one is refused with 1 and nothing is sent.
constexpr size_t kLongestText = 32767;
} // namespace zxapi

uint32_t zxApiInit(uint32_t startValue);
uint32_t zxApiOpen(const std::string& first, const std::string& second, const std::string& third,
                   const uint8_t* data, uint32_t length, ZxApiPlace** place);
uint32_t zxApiUseDirect();
uint32_t zxApiUseSocks4(const std::string& host, uint16_t port, const std::string& userId);
uint32_t zxApiUseSocks5(const std::string& host, uint16_t port, uint32_t authenticate,
                        const std::string& user, const std::string& password, uint16_t resolve);
uint32_t zxApiUseHttpsProxy(const std::string& host, uint16_t port);
uint32_t zxApiUsePort(uint16_t port);
uint32_t zxApiSignOn(const std::string& server, const std::string& member, const std::string& password,
                     uint32_t flags, uint32_t network, uint32_t value1, uint32_t value2, uint32_t* ownId);
uint32_t zxApiDisconnect(const std::string& server);
uint32_t zxApiCloseAll();
uint32_t zxApiLocate(uint32_t tag, const std::string& name, uint32_t flag1, uint32_t flag2, uint32_t limit);
// Cuts the text at size - 1 bytes without splitting a character.
uint32_t zxApiGetServerParam(const std::string& server, uint16_t number, std::string& text, size_t size);
uint32_t zxApiSetMyInfo(const std::string& first, const std::string& second, const std::string& third);
uint32_t zxApiEnterPlace(const std::string& place, uint8_t number, uint32_t* containerType, uint16_t x,
                         uint16_t y);
uint32_t zxApiFindService(uint32_t* handle, uint32_t* number, ZxServiceRecord** service);
uint32_t zxApiSendToService(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                            uint32_t length, uint32_t extra);
uint32_t zxApiSendToMember(uint32_t id, uint16_t kind, const std::string& text, const uint8_t* data,
                           uint32_t length);
std::string zxApiGetMemberName(uint32_t id);
std::string zxApiGetMemberSignOnName(uint32_t id);
uint32_t zxApiMyMember();
uint32_t zxApiMyPlace();

void zxApiSetConnectionLost(zxapi::ConnectionLostFn fn);
void zxApiSetDisconnected(zxapi::DisconnectedFn fn);
void zxApiSetAttributeRemoved(zxapi::AttributeFn fn);
void zxApiSetAttributeSet(zxapi::AttributeFn fn);
void zxApiSetNavigated(zxapi::NavigatedFn fn);
void zxApiSetMemberInGroup(zxapi::MemberInGroupFn fn);
void zxApiSetMemberLeftGroup(zxapi::MemberLeftGroupFn fn);
void zxApiSetOwnerSet(zxapi::OwnerFn fn);
void zxApiSetOwnerCleared(zxapi::OwnerFn fn);
void zxApiSetGroupJoined(zxapi::GroupJoinedFn fn);
void zxApiSetGroupGone(zxapi::ElementGoneFn fn);
void zxApiSetOwnPointer(zxapi::OwnPointerFn fn);
void zxApiSetMemberIdentity(zxapi::MemberIdentityFn fn);
void zxApiSetElementAddedAt(zxapi::ElementAddedAtFn fn);
void zxApiSetElementLeft(zxapi::ElementGoneFn fn);
void zxApiSetMemberKind(zxapi::MemberKindFn fn);
void zxApiSetElementMoved(zxapi::ElementMovedFn fn);
void zxApiSetOwnLink(zxapi::OwnLinkFn fn);
void zxApiSetBroadcast(zxapi::BroadcastFn fn);
void zxApiSetMemberLinked(zxapi::MemberLinkedFn fn);
void zxApiSetMemberUnlinked(zxapi::MemberUnlinkedFn fn);
void zxApiSetMessage(zxapi::MessageFn fn);
void zxApiSetRequestDone(zxapi::RequestDoneFn fn);
void zxApiSetServiceUp(zxapi::ServiceFn fn);
void zxApiSetServiceDown(zxapi::ServiceFn fn);
void zxApiSetMemberServiceData(zxapi::MemberServiceDataFn fn);
void zxApiSetServiceData(zxapi::ServiceDataFn fn);
void zxApiSetNotice(zxapi::NoticeFn fn);
void zxApiSetListingEntry(zxapi::ListingEntryFn fn);
void zxApiSetListEntry(zxapi::ListEntryFn fn);
void zxApiSetListStart(zxapi::ListStartFn fn);
void zxApiSetLocateResult(zxapi::LocateResultFn fn);
