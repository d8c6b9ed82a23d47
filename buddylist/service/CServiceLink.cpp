/*
 * Wraps the program's one connection to the service library. Calls go down to the zxApi functions
 * with little added; events come back through static callbacks, which find the object through
 * g_link and pass each event to the message, sign-off or broadcast receiver or to the service
 * routes, dropping it when that receiver is not set. Init comes first, as it sets g_link and
 * registers the callbacks. Boxes for the user are queued and announced to a hidden window, so they
 * open from the message loop after the library's notification has returned.
 */
#include "buddylist/service/CServiceLink.h"

#include "buddylist/core/KestoNdrLimits.h"
#include "buddylist/service/ZxApi.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace {

// The one link; callbacks do nothing while there is none.
CServiceLink* g_link = nullptr;

constexpr uint32_t kSignOnFlags = 0x102;
constexpr uint32_t kNetworkCode = 2;
// Sent only to the hidden window made in Init, so the number need not differ from other windows'
// private messages.
constexpr win::UINT kShowBox = win::WM_APP + 1;
constexpr const char* kBoxWindowClass = "KestoServiceLink";

// Message-block heads.
constexpr uint8_t kInstantMessage = 0;
constexpr uint8_t kInstantMessageToo = 1;
constexpr uint8_t kOldVersionReply = 5;
// Invitations and their answers share this type; the subtype in the second byte tells them apart.
constexpr uint8_t kInvitationBlock = 254;
constexpr uint8_t kInvitation = 30;
constexpr uint8_t kInvitationAnswer = 31;

// Lets names that differ only in spaces and tabs compare equal: "blue sky" and "bluesky" both give
// "bluesky".
std::string WithoutBlanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

// Changes A to Z alone and needs no locale. Bytes of multi-byte UTF-8 characters lie above that
// range and stay as they are.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// At most n bytes, never ending inside a UTF-8 character.
std::string CutAtCharacter(const std::string& text, size_t n)
{
    if (text.size() <= n)
        return text;
    // text[keep] is the first byte left out. If it is a continuation byte (10xxxxxx), the cut
    // would split a character, so it moves back to that character's first byte. With the bytes 61
    // C3 A9 and n = 2, A9 moves the cut to 1 and only 61 is kept.
    size_t keep = n;
    while (keep && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    return text.substr(0, keep);
}

} // namespace

// Starts with a box that has no owner window and an empty title.
CServiceLink::CServiceLink()
    : m_showBox([](const std::string& text) { win::MessageBox(nullptr, text.c_str(), "", win::MB_OK); })
{
}

CServiceLink::~CServiceLink()
{
    // Cleared only if it still names this object, so that destroying an older link does not cut
    // off a newer one.
    if (g_link == this)
        g_link = nullptr;
    if (m_window)
        win::DestroyWindow(m_window);
}

bool CServiceLink::Init(uint32_t startValue)
{
    // Before the protocol object exists, so that every socket and stream it makes takes them.
    TmblNdrStream::setDefaultLimits(kesto::kNdrLimits);
    // On failure nothing is registered and g_link keeps its former value.
    if (zxApiInit(startValue) != 0)
        return false;
    g_link = this;
    // A repeated Init keeps the window it already has, along with the boxes waiting for it.
    if (!m_window) {
        win::WNDCLASS wc{};
        wc.lpfnWndProc = BoxWindowProc;
        wc.lpszClassName = kBoxWindowClass;
        win::RegisterClass(&wc); // a second registration fails harmlessly
        m_window = win::CreateWindowEx(0, kBoxWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr,
                                       nullptr, nullptr);
        // BoxWindowProc is static and finds its link through this value.
        win::SetWindowLongPtr(m_window, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    }
    // All callbacks are in place before zxApiOpen, so an event raised while opening is not missed.
    zxApiSetMessage(OnMemberMessage);
    zxApiSetRequestDone(OnMessageNotDelivered);
    zxApiSetLocateResult(OnLocateResult);
    zxApiSetServiceData(OnServiceData);
    zxApiSetConnectionLost(OnConnectionLost);
    zxApiSetDisconnected(OnSignedOff);
    zxApiSetBroadcast(OnBroadcastRecord);
    zxApiSetServiceUp(OnServiceAnnounced);
    zxApiSetServiceDown(OnServiceWithdrawn);
    zxApiSetNotice(OnServerNotice);
    return zxApiOpen("", "", "", nullptr, 0, nullptr) == 0;
}

uint32_t CServiceLink::SignOn(const std::string& server, const std::string& member,
                              const std::string& password, const std::string& place)
{
    // A sign-on that starts while another is running gets 8 and changes nothing; it would
    // otherwise overwrite the member information the first one may have to put back.
    if (m_signingOn)
        return 8;
    // Read before zxApiSetMyInfo replaces it, since a failed sign-on restores this name.
    std::string kept = GetMemberPlaceName(0);
    zxApiSetMyInfo("", "", member);
    m_signingOn = true;
    uint32_t ownId = 0;
    uint32_t r = zxApiSignOn(server, member, password, kSignOnFlags, kNetworkCode, 0, 0, &ownId);
    if (r != 0)
        zxApiSetMyInfo("", "", kept);
    else
        m_server = server;
    // The place is entered whether or not the sign-on succeeded, and the result of that is not
    // part of what SignOn returns.
    uint32_t type = kBuddyContainer;
    EnterPlace(place, 0, &type, 100, 100);
    if (r == 0) {
        uint32_t handle = 0;
        uint32_t number = kBuddyListService;
        // The sign-on counts as successful only if the buddy list service is found too. A failure
        // here is returned with m_server already set to the new server and the new member name
        // kept.
        r = RequestServiceHandle(&handle, &number, nullptr);
    }
    m_signingOn = false;
    return r;
}

uint32_t CServiceLink::EnterPlace(const std::string& place, uint8_t number, uint32_t* containerType,
                                  uint16_t x, uint16_t y)
{
    return zxApiEnterPlace(place, number, containerType, x, y);
}

uint32_t CServiceLink::GetMyMember()
{
    return zxApiMyMember();
}

uint32_t CServiceLink::GetMyPlace()
{
    return zxApiMyPlace();
}

std::string CServiceLink::GetMemberName(uint32_t id)
{
    return zxApiGetMemberName(id);
}

std::string CServiceLink::GetMemberPlaceName(uint32_t id)
{
    return zxApiGetMemberSignOnName(id);
}

uint32_t CServiceLink::SendToMember(uint32_t id, uint16_t kind, const std::string& text, const uint8_t* data,
                                    uint32_t length)
{
    return zxApiSendToMember(id, kind, text, data, length);
}

uint32_t CServiceLink::SendWithText(uint32_t limit, const std::string& name, uint32_t flag1, uint32_t flag2,
                                    uint32_t tag)
{
    // Name and tag are stored before the search goes out, so an answer can be matched as soon as
    // it arrives. There is room for one search: a second call makes OnLocateResult ignore the
    // first one's answers if their tags differ.
    m_searchName = LowerAscii(name);
    m_searchTag = tag;
    return zxApiLocate(tag, name, flag1, flag2, limit);
}

uint32_t CServiceLink::RequestServiceHandle(uint32_t* handle, uint32_t* number, ZxServiceRecord** service)
{
    return zxApiFindService(handle, number, service);
}

uint32_t CServiceLink::SendToService(uint32_t handle, uint16_t code, const std::string& text,
                                     const uint8_t* data, uint32_t length, uint32_t extra)
{
    return zxApiSendToService(handle, code, text, data, length, extra);
}

uint32_t CServiceLink::GetServerParam(uint16_t number, std::string& text)
{
    // Without a message receiver the parameter is asked for with an empty community.
    std::string community = m_messages ? m_messages->GetCommunity() : std::string();
    return zxApiGetServerParam(community, number, text, 256);
}

uint32_t CServiceLink::Disconnect(const std::string& server)
{
    return zxApiDisconnect(server);
}

// Leaves g_link and the hidden window in place, so events raised while closing still reach their
// receivers; the destructor lets go of both.
void CServiceLink::Shutdown()
{
    zxApiCloseAll();
}

void CServiceLink::UseDirect()
{
    zxApiUseDirect();
}

void CServiceLink::UseSocks4(const std::string& host, uint16_t port, const std::string& userId)
{
    zxApiUseSocks4(host, port, userId);
}

void CServiceLink::UseSocks5(const std::string& host, uint16_t port, uint32_t authenticate,
                             const std::string& user, const std::string& password, uint16_t resolve)
{
    zxApiUseSocks5(host, port, authenticate, user, password, resolve);
}

void CServiceLink::UseHttpsProxy(const std::string& host, uint16_t port)
{
    zxApiUseHttpsProxy(host, port);
}

void CServiceLink::UsePort(uint16_t port)
{
    zxApiUsePort(port);
}

// ---- events ----

void CServiceLink::OnMemberMessage(uint32_t senderId, const char* senderName, uint32_t senderType,
                                   uint32_t targetId, uint16_t kind, const char* text, const uint8_t* data,
                                   uint32_t length)
{
    if (!g_link || !g_link->m_messages)
        return;
    IServiceLinkMessages& im = *g_link->m_messages;
    // Reads the head in its stored order: type, subtype, key. The stream is then past the head,
    // which matters to OnInvitationAnswer, as it gets the stream and reads on from there.
    TmblNdrStream block(length, data);
    uint8_t type = 0;
    uint8_t subtype = 0;
    std::string key;
    (void)block.readU8(type);
    (void)block.readU8(subtype);
    (void)block.readString(key);
    // Both instant-message types take the same road and get the whole block from its first byte,
    // head included. A type or subtype that matches no branch is dropped.
    if (type == kInstantMessage || type == kInstantMessageToo)
        im.OnMessage(senderId, senderName, senderType, targetId, kind, text, data, length);
    else if (type == kOldVersionReply)
        im.OnOldVersionReply(senderId, senderName);
    else if (type == kInvitationBlock && subtype == kInvitation)
        im.OnInvitation(0, senderId, senderName, key, text);
    else if (type == kInvitationBlock && subtype == kInvitationAnswer)
        im.OnInvitationAnswer(senderId, senderName, key, text, block);
}

void CServiceLink::OnMessageNotDelivered(uint32_t request, uint32_t result)
{
    if (g_link && g_link->m_messages)
        g_link->m_messages->OnNotDelivered(request, result);
}

void CServiceLink::OnLocateResult(const zxapi::LocateEntry& entry)
{
    // An earlier search's answer neither answers nor ends this one: its member would be shown
    // the way the other search asked, or its end would report this member as not found.
    if (!g_link || g_link->m_searchName.empty() || entry.tag != g_link->m_searchTag)
        return;
    // The comparison ignores blanks and case, so a search for "Blue Sky" accepts an entry named
    // "bluesky". An entry without a name compares as empty.
    std::string wanted = WithoutBlanks(g_link->m_searchName);
    std::string found = WithoutBlanks(entry.name ? entry.name : "");
    if (strcasecmp(wanted.c_str(), found.c_str()) == 0) {
        // An empty name means no search is running, so the remaining entries of this answer are
        // ignored. It is cleared before the receiver is called, so that a search started from
        // there is not wiped out.
        g_link->m_searchName.clear();
        if (g_link->m_messages)
            g_link->m_messages->ShowMemberInfo(entry);
        return;
    }
    // Only the last entry can settle that the member was not found. With a count of 3,
    // non-matching entries 1 and 2 do nothing and entry 3 reports it.
    if (entry.index == entry.count) {
        // Copied before the clearing, as the box still needs it; the text shows the name in the
        // lower case SendWithText stored.
        std::string name = g_link->m_searchName;
        g_link->m_searchName.clear();
        g_link->PostBox("Could not find: " + name + "\nUser is not on line!");
    }
}

void CServiceLink::OnServiceData(uint32_t handle, uint32_t number, uint16_t code, const char* text,
                                 const uint8_t* data, uint32_t length, uint32_t extra)
{
    // The routes are keyed by a 16-bit service number, the same one a part registers its route
    // under.
    if (g_link)
        g_link->m_routes.Data(handle, static_cast<uint16_t>(number), code, text, data, length, extra);
}

void CServiceLink::OnConnectionLost(const char*, uint32_t) {}

void CServiceLink::OnSignedOff(const char* server, uint32_t reason, uint32_t)
{
    // The reason is passed on in 16 bits.
    if (g_link && g_link->m_signOff)
        g_link->m_signOff->DispatchServiceError(server, static_cast<uint16_t>(reason));
}

void CServiceLink::OnBroadcastRecord(const zxapi::BroadcastItems& items)
{
    if (g_link && g_link->m_broadcasts)
        g_link->m_broadcasts->OnBroadcast(items);
}

void CServiceLink::OnServiceAnnounced(uint32_t handle, uint32_t number)
{
    // Announcing and withdrawing a service go through the same route table as its data, so a part
    // hears all three from its one registered route.
    if (g_link)
        g_link->m_routes.Ready(handle, static_cast<uint16_t>(number));
}

void CServiceLink::OnServiceWithdrawn(uint32_t handle, uint32_t number)
{
    if (g_link)
        g_link->m_routes.Lost(handle, static_cast<uint16_t>(number));
}

void CServiceLink::OnServerNotice(const char* text)
{
    // Cut to kNoticeBytes at most, by whole characters, before it is queued.
    if (g_link)
        g_link->PostBox(CutAtCharacter(text, kNoticeBytes));
}

// ---- boxes after the notification ----

void CServiceLink::PostBox(std::string text)
{
    // One message is posted for each queued text, and ShowNextBox takes one text per message, so
    // the boxes appear in the order they were queued.
    m_boxes.push_back(std::move(text));
    win::PostMessage(m_window, kShowBox, 0, 0);
}

void CServiceLink::ShowNextBox()
{
    if (m_boxes.empty())
        return;
    // Taken off the queue before the box opens. A message box runs its own message loop, so
    // another kShowBox can arrive meanwhile and must find the next text instead of this one.
    std::string text = std::move(m_boxes.front());
    m_boxes.pop_front();
    m_showBox(text);
}

win::LRESULT CServiceLink::BoxWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                         win::LPARAM lParam)
{
    if (message == kShowBox) {
        // Null until Init has stored the link in the window; the message is then used up without a
        // box.
        if (auto* link = reinterpret_cast<CServiceLink*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA)))
            link->ShowNextBox();
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}
