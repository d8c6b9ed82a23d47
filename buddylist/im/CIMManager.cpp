/*
 * Owns the open message and send windows and carries messages between them and the link. Init must
 * supply the link, the surroundings and the window factory before a window can open or a message
 * go out. SendIM prefers an open conversation, then an open send window, and only then makes a new
 * one. LookupMember and OnLookupAnswer are paired by a request number kept in the send window's
 * entry. Entries are found by index, and an index holds only until its list next changes.
 */
#include "buddylist/im/CIMManager.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/im/IIMLink.h"
#include "buddylist/im/IIMSurroundings.h"
#include "buddylist/im/IncomingDecision.h"
#include "buddylist/im/InstantMessageBlocks.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>

namespace {

// Index of the first entry that matches, or -1. The Remove and Get methods accept that -1 and do
// nothing or return null, so callers may pass the result straight on.
template <typename Entries, typename Key>
int IndexWhere(const Entries& entries, Key matches)
{
    const auto it = std::find_if(entries.begin(), entries.end(), matches);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

} // namespace

CIMManager::~CIMManager()
{
    CloseAll();
}

void CIMManager::Init(IIMLink& link, IIMSurroundings& surroundings, IIMWindowFactory& windows)
{
    m_link = &link;
    m_env = &surroundings;
    m_windows = &windows;
}

void CIMManager::SetSignedOn(bool signedOn)
{
    // Recorded even before Init, because SendIM tests it separately from the link.
    m_signedOn = signedOn;
    if (!m_link)
        return;
    // A reconnection under the same name keeps the conversations; another member's do not stay.
    const std::string name = m_link->GetMemberPlaceName(m_link->GetMyMember());
    // The comparison runs on signing off as well, so a different name reported at that moment also
    // closes the windows and drops the pending texts.
    if (name != m_lastOwnName)
        CloseAll();
    m_lastOwnName = name;
    if (signedOn && m_env->Settings().GetInvisible() == kPresenceActive)
        ShowHeldMessages();
}

void CIMManager::SetTopMost(bool topMost)
{
    // Remembered as well as applied, because windows opened later take their setting from it.
    m_topMost = topMost;
    for (MessageWindowEntry& e : m_messageWindows)
        e.window->SetTopMost(topMost);
    for (SendWindowEntry& e : m_sendWindows)
        e.window->SetTopMost(topMost);
}

// Activity ends only the away state; a hidden member stays hidden until the mode is changed some
// other way.
void CIMManager::OnUserActive()
{
    if (m_env && m_env->Settings().GetInvisible() == kPresenceAway)
        m_env->SetActive();
}

std::string CIMManager::GetMyDisplayName()
{
    if (!m_link)
        return std::string();
    // ResolveDisplayName works on the string in place, so the stored last name is both its input
    // and the starting value of the result.
    std::string name = m_env->Settings().GetLastName();
    m_env->ResolveDisplayName(name);
    return name;
}

uint32_t CIMManager::GetMyMember()
{
    return m_link ? m_link->GetMyMember() : 0;
}

uint32_t CIMManager::Send(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                          uint32_t length)
{
    if (!m_link)
        return kSendFailed;
    return m_link->SendToMember(member, kind, text, data, length);
}

uint32_t CIMManager::SendAndRemember(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                                     uint32_t length, bool remember)
{
    if (!m_link)
        return kSendFailed;
    // One record is kept per member: a second message to the same member overwrites the text of
    // the first. It is stored before the send, so a failure reported during the call already finds
    // it.
    if (remember) {
        const int index = FindPending(member);
        if (index >= 0)
            m_pending[index].text = text;
        else
            m_pending.push_back(PendingRecord{member, text});
    }
    return Send(member, kind, text, data, length);
}

uint32_t CIMManager::SendFromWindow(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                                    uint32_t length)
{
    if (!m_link)
        return kSendFailed;
    if (!m_env->IsServiceUp()) {
        m_env->ShowBox(ResString(kesto::IDS_DISCONNECTED_RECONNECT));
        return kSendFailed;
    }
    const int index = FindMessageWindow(member);
    if (index < 0)
        return 0;
    MessageWindowEntry& entry = m_messageWindows[index];
    // The member may have signed on again since the window opened: the name finds the new one.
    if (const uint32_t current = m_env->CurrentMemberOf(entry.name))
        member = current;
    // The line appears in the window before the send, whatever the send then returns.
    entry.window->AddMessage(GetMyDisplayName(), text, true);
    return m_link->SendToMember(member, kind, text, data, length);
}

// An urgent message is an ordinary instant message with an extra data block, and its text is
// always remembered as pending.
uint32_t CIMManager::SendUrgent(uint32_t member, const std::string& message)
{
    const imblock::Bytes block = imblock::Urgent();
    return SendAndRemember(member, kInstantMessageKind, message, block.data(), static_cast<uint32_t>(block.size()), true);
}

// Mail goes to the email service instead of a member, with the address inside the body, so the
// member number is unused. When the service cannot be found, the member is told and nothing is
// sent.
void CIMManager::SendEmail(const std::string& message, uint32_t /*member*/, const std::string& address)
{
    if (!m_link)
        return;
    uint32_t handle = 0;
    if (!m_link->FindService(kEmailService, handle)) {
        m_env->ShowBox(ResString(kesto::IDS_EMAIL_NOT_ACTIVE));
        return;
    }
    const imblock::Bytes body = imblock::EmailBody(address, message);
    m_link->SendToService(handle, kEmailRequest, m_link->GetMemberName(m_link->GetMyMember()), body.data(),
                          static_cast<uint32_t>(body.size()));
}

// True means that a window was brought to the front, not that anything was sent. The conversation
// is looked for first, so a member who has both kinds of window gets the conversation.
bool CIMManager::SendIM(uint32_t member, const std::string& displayName, const std::string& memberName)
{
    if (!m_signedOn || !m_link)
        return false;
    const int message = FindMessageWindow(member);
    if (message >= 0) {
        m_messageWindows[message].window->Activate();
        return true;
    }
    ISendWindow* window = nullptr;
    const int send = FindSendWindow(member);
    if (send >= 0)
        window = m_sendWindows[send].window.get();
    else
        window = OpenSendWindow(member, displayName, memberName);
    if (!window)
        return false;
    window->Activate();
    return true;
}

bool CIMManager::OpenChatRoomWindow()
{
    if (!m_link)
        return false;
    // The room's window is listed under the place number where others carry a member number. As it
    // is no conversation, it skips the cascade.
    return OpenMessageWindow(m_link->GetMyPlace(), "Chat Room", false, true) != nullptr;
}

void CIMManager::OnNotDelivered(uint32_t member, uint32_t reason)
{
    constexpr uint32_t kSilentReason = 8;
    // The pending text goes even when the reason is silent and no box follows.
    DropPending(member);
    if (reason == kSilentReason || !m_env)
        return;
    const std::string text = win::Format(ResString(kesto::IDS_NOT_ONLINE).c_str(), "This person");
    // The lambda holds copies of the pointer and the text, so it needs neither this manager nor
    // the local string when it runs.
    m_env->Post([env = m_env, text] { env->ShowBox(text); });
}

uint16_t CIMManager::NewRequestNumber() const
{
    // 0 and 1 tag the profile and room searches; open windows keep their own numbers apart.
    auto number = static_cast<uint16_t>(win::GetTickCount() & 0xFFFF);
    auto used = [this](uint16_t n) {
        return n < 2 || std::any_of(m_sendWindows.begin(), m_sendWindows.end(),
                                    [n](const SendWindowEntry& e) { return e.request == n; });
    };
    // The number has 16 bits, so counting past 65535 wraps to 0; 0 and 1 are then refused and the
    // search goes on at 2.
    while (used(number))
        ++number;
    return number;
}

uint32_t CIMManager::LookupMember(const std::string& name, ISendWindow& window)
{
    const int index = FindSendWindowByWnd(&window);
    if (!m_link || index < 0)
        return kSendFailed;
    std::string lookup = name;
    m_env->ResolveMemberName(lookup);
    SendWindowEntry& entry = m_sendWindows[index];
    // A new search replaces the number of the previous one, so a late answer to the old search no
    // longer matches this window. The number is set before sending, so that an answer can be
    // matched at once.
    entry.request = NewRequestNumber();
    entry.name = lookup;
    const uint32_t result = m_link->SendWithText(1, lookup, 0, 1, entry.request) & 0xFFFF;
    // A search that never went out waits for nothing.
    if (result != 0)
        entry.request = 0;
    return result;
}

bool CIMManager::OnLookupAnswer(uint16_t tag, uint32_t member, const std::string& memberName)
{
    const int index = IndexWhere(m_sendWindows, [tag](const SendWindowEntry& e) { return e.request == tag; });
    // Entries with no search running hold request 0, so a tag of 0 would match one of them; the
    // test for tags below 2 prevents that.
    if (tag < 2 || index < 0)
        return false;
    SendWindowEntry& entry = m_sendWindows[index];
    // Cleared before the window is told, so a second answer with the same tag finds no entry.
    entry.request = 0;
    // A member of 0 leaves the entry's number as it was, but the window still hears of the result.
    if (member)
        entry.member = member;
    entry.window->OnLookupResult(member, memberName);
    return true;
}

// Without force the page opens only when exactly one window is counted; with force, one or more
// will do. At a count of 3 only a forced call posts it, and at 0 none does.
void CIMManager::OpenAdPage(bool force)
{
    const size_t count = m_windowCount;
    if (!m_env || !(count == 1 || (force && count >= 1)))
        return;
    // The advertisement identifier is never set, so it adds nothing after "/ad/".
    m_env->PostEnterPlace(m_adBaseUrl + "/ad/");
}

IMessageWindow* CIMManager::OpenMessageWindow(uint32_t member, const std::string& name, bool conversation,
                                              bool buddy)
{
    if (!m_windows)
        return nullptr;
    std::unique_ptr<IMessageWindow> window = m_windows->CreateMessageWindow(conversation, buddy);
    if (!window)
        return nullptr;
    // Until it is listed, the window belongs to the local pointer, so a failed Create deletes it
    // on return and leaves list and count unchanged.
    if (!window->Create(member, name)) {
        m_env->ShowBox(ResString(kesto::IDS_CANNOT_CREATE_IM));
        return nullptr;
    }
    window->SetTopMost(m_topMost);
    if (conversation) {
        std::vector<win::RECT> placed;
        // The new window is not in the list yet, so its own rectangle cannot count as a taken
        // place.
        for (MessageWindowEntry& e : m_messageWindows) {
            win::RECT r;
            if (e.window->GetPlacement(r))
                placed.push_back(r);
        }
        const win::POINT at = NextCascadePosition(MessageWindowCascade(), placed);
        window->MoveTo(at.x, at.y);
    }
    // Taken before the move empties the local pointer. The list owns the window and callers only
    // borrow it.
    IMessageWindow* made = window.get();
    m_messageWindows.push_back(MessageWindowEntry{std::move(window), member, name});
    ++m_windowCount;
    return made;
}

ISendWindow* CIMManager::OpenSendWindow(uint32_t member, const std::string& displayName,
                                        const std::string& memberName)
{
    if (!m_windows)
        return nullptr;
    std::unique_ptr<ISendWindow> window = m_windows->CreateSendWindow(member, displayName, memberName);
    if (!window)
        return nullptr;
    if (!window->Create()) {
        m_env->ShowBox(ResString(kesto::IDS_CANNOT_CREATE_NEW_IM));
        return nullptr;
    }
    window->SetTopMost(m_topMost);
    // Send Message windows keep the place they give themselves; the cascade is offered anyway.
    const win::POINT at = NextCascadePosition(SendWindowCascade(), {});
    window->MoveTo(at.x, at.y);
    ISendWindow* made = window.get();
    // Listed with request 0, meaning no search is running. Unlike a message window, a send window
    // does not raise m_windowCount here.
    m_sendWindows.push_back(SendWindowEntry{std::move(window), member, 0, std::string()});
    return made;
}

int CIMManager::FindMessageWindow(uint32_t member) const
{
    return IndexWhere(m_messageWindows, [member](const MessageWindowEntry& e) { return e.member == member; });
}

int CIMManager::FindMessageWindowByWnd(const IMessageWindow* window) const
{
    return IndexWhere(m_messageWindows, [window](const MessageWindowEntry& e) { return e.window.get() == window; });
}

int CIMManager::FindSendWindow(uint32_t member) const
{
    return IndexWhere(m_sendWindows, [member](const SendWindowEntry& e) { return e.member == member; });
}

int CIMManager::FindSendWindowByWnd(const ISendWindow* window) const
{
    return IndexWhere(m_sendWindows, [window](const SendWindowEntry& e) { return e.window.get() == window; });
}

int CIMManager::FindPending(uint32_t member) const
{
    return IndexWhere(m_pending, [member](const PendingRecord& p) { return p.member == member; });
}

// The pointer leads into the vector and is good only until m_pending next changes; an index out of
// range, -1 included, gives null.
const CIMManager::PendingRecord* CIMManager::GetPending(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_pending.size() ? &m_pending[index] : nullptr;
}

const CIMManager::SendWindowEntry* CIMManager::GetSendWindowEntry(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_sendWindows.size() ? &m_sendWindows[index] : nullptr;
}

const CIMManager::MessageWindowEntry* CIMManager::GetMessageWindowEntry(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_messageWindows.size() ? &m_messageWindows[index] : nullptr;
}

void CIMManager::DropPending(uint32_t member)
{
    const int index = FindPending(member);
    if (index >= 0)
        m_pending.erase(m_pending.begin() + index);
}

void CIMManager::RemoveMessageWindow(int index, bool keep)
{
    if (index < 0 || static_cast<size_t>(index) >= m_messageWindows.size())
        return;
    // The window leaves the list and the count before Close runs. If Close leads back to
    // CloseMessageWindow, the window is no longer found and is not removed twice.
    std::unique_ptr<IMessageWindow> window = std::move(m_messageWindows[index].window);
    m_messageWindows.erase(m_messageWindows.begin() + index);
    if (m_windowCount > 0)
        --m_windowCount;
    window->Close();
    // With keep the object outlives this call and the caller must see to its deletion, as a window
    // closing from within its own method needs. Otherwise it is deleted on return.
    if (keep)
        (void)window.release();
}

void CIMManager::RemoveSendWindow(int index, bool keep)
{
    if (index < 0 || static_cast<size_t>(index) >= m_sendWindows.size())
        return;
    std::unique_ptr<ISendWindow> window = std::move(m_sendWindows[index].window);
    m_sendWindows.erase(m_sendWindows.begin() + index);
    window->Close();
    if (keep)
        (void)window.release();
}

// Returns the place the window had before removal, or -1 when it was not listed; that index no
// longer refers to it.
int CIMManager::CloseMessageWindow(IMessageWindow* window, bool keep)
{
    const int index = FindMessageWindowByWnd(window);
    RemoveMessageWindow(index, keep);
    return index;
}

int CIMManager::CloseSendWindow(ISendWindow* window, bool keep)
{
    const int index = FindSendWindowByWnd(window);
    RemoveSendWindow(index, keep);
    return index;
}

void CIMManager::CloseMessageWindowOf(uint32_t member)
{
    RemoveMessageWindow(FindMessageWindow(member), false);
}

void CIMManager::CloseAll()
{
    // The size is read again on each round because closing one window may take others off the
    // list. Working from the end spares moving the remaining entries.
    while (!m_messageWindows.empty())
        RemoveMessageWindow(static_cast<int>(m_messageWindows.size()) - 1, false);
    while (!m_sendWindows.empty())
        RemoveSendWindow(static_cast<int>(m_sendWindows.size()) - 1, false);
    m_pending.clear();
}

// Changes the count without touching a list, and holds it at 0 when there is nothing left to
// subtract.
void CIMManager::AdjustWindowCount(bool up)
{
    if (up)
        ++m_windowCount;
    else if (m_windowCount > 0)
        --m_windowCount;
}

Cascade CIMManager::MessageWindowCascade()
{
    const int caption = win::GetSystemMetrics(win::SM_CYCAPTION);
    // With a caption of 23, a menu bar of 20 and a frame of 4 pixels, the last value is 23 + 20 +
    // 2 * 4 = 51.
    return Cascade{caption, 0,
                   caption + win::GetSystemMetrics(win::SM_CYMENU) + 2 * win::GetSystemMetrics(win::SM_CXFRAME)};
}

Cascade CIMManager::SendWindowCascade()
{
    // On a screen of 1920 by 1080 the last two values are 960 and 540, the middle of the screen.
    return Cascade{win::GetSystemMetrics(win::SM_CYCAPTION), win::GetSystemMetrics(win::SM_CXSCREEN) / 2,
                   win::GetSystemMetrics(win::SM_CYSCREEN) / 2};
}
