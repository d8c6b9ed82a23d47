/*
 * Lets a test member take calls and files from others and start its own, driven by a timer and by
 * the signals its place hands in. A signal goes straight to a call or transfer already running;
 * otherwise it must pass the flood timer and the address check, and the decision is queued in
 * m_steps for a later tick. The tick also hangs up an ended call and starts the call or file the
 * options name once that member is found. The dialogs come back through the site methods for
 * addresses, whispers and slots. The shared state has no lock, so signals, answers and ticks must
 * arrive on the thread whose message loop runs the timer.
 */
#include "testing/member/PartnerRole.h"

#include "client/core/place/CMsgBlock.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/signals/FileOffer.h"
#include "client/core/signals/SafeFileName.h"
#include "client/core/signals/SignalAddress.h"
#include "client/media/transfer/TransferPackets.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/base/Clock.h"
#include "platform/controls/Dialogs.h"
#include "platform/framework/CDialog.h"
#include "platform/user/core/WinUser.h"
#include "testing/member/ChatMember.h"

#include <filesystem>
#include <optional>

namespace zxmember {

namespace {

// A signal's block: its type, subtype 1.
constexpr uint8_t kSignalSubtype = 1;
// Posted steps wait at most this long; the partner is looked for as often in the room, and
// asked for of the server at most every kLookupMs.
constexpr win::UINT kTickMs = 50;
constexpr uint64_t kLookupMs = 2000;

// The timer callback is a plain function that gets no object, so this map leads from the timer's
// id back to its role.
std::map<win::UINT_PTR, PartnerRole*>& runningRoles()
{
    static std::map<win::UINT_PTR, PartnerRole*> roles;
    return roles;
}

const char* kindName(calls::PeerKind kind)
{
    return kind == calls::PeerKind::Call ? "call" : "transfer";
}

} // namespace

// m_inPlace copies m_report, not the parameter, which has been moved from by then. This relies on
// m_report being declared before m_inPlace in the class, since members are initialised in
// declaration order.
PartnerRole::PartnerRole(const MemberOptions& options, ZxClnPlc& place, Report report)
    : m_options(options), m_place(place), m_report(std::move(report)), m_sessions(*this),
      m_inPlace(options.answerFolder, place, m_report)
{
    // Nobody sits at this member's screen: each question its dialogs ask is answered at once.
    win::SetDialogScript([this](const win::DialogShown& shown) {
        m_report("dialog " + shown.caption);
        shown.click(win::IDOK);
    });
    // Without a window the requested id is ignored and a new one is returned; 0 means that no
    // timer was made, and then nothing is registered.
    m_timer = win::SetTimer(nullptr, 0, kTickMs, &PartnerRole::tick);
    if (m_timer)
        runningRoles()[m_timer] = this;
}

PartnerRole::~PartnerRole()
{
    // The timer goes first, so that no tick can start a call or run a queued step while the
    // sessions are being ended. The dialog script goes last: it holds this object, yet a question
    // raised during EndAll still needs its answer.
    if (m_timer) {
        win::KillTimer(nullptr, m_timer);
        runningRoles().erase(m_timer);
    }
    if (!m_sessions.EndAll())
        m_report("call or transfer threads still running at the end");
    win::SetDialogScript(nullptr);
}

void PartnerRole::tick(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD)
{
    // Looked up with find, because indexing with an id already erased would add a null role.
    auto it = runningRoles().find(id);
    if (it != runningRoles().end())
        it->second->onTick();
}

void PartnerRole::onTick()
{
    // A question's own loop runs timers too: nothing of this kind runs inside it.
    if (m_modal)
        return;
    // The count is fixed before the loop, so a step posted by a step waits for the next tick: with
    // two queued and the first posting a third, two run now. Each step is taken off the queue
    // before it runs, and emptiness is tested again, because a step that runs a message loop could
    // let a nested tick drain the queue.
    for (size_t n = m_steps.size(); n > 0 && !m_steps.empty(); --n) {
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
    // The flag is cleared before the message is sent, so a tick arriving during the send does not
    // hang up twice. Without a call dialog in the slot the request simply lapses.
    if (m_hangUp) {
        m_hangUp = false;
        if (win::CDialog* call = m_slots[int(calls::PeerKind::Call)]) {
            m_report("hanging up");
            call->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        }
    }
    lookForPartners();
}

// As the chat client's place routes them: one flood timer for the three kinds; a running call or
// transfer takes every signal, unguarded; otherwise only a well-formed offer that the timer
// allows is asked about, after the handler has returned, and the timer is set when it is taken.
// Of the in-place packets only an offer meets the timer.
void PartnerRole::signalled(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data)
{
    // An empty block counts as type 0. Whatever is neither the in-place type nor the call type is
    // handled as a file signal.
    const uint8_t type = data.length() > 0 ? data.data()[0] : 0;
    if (type == transfer::kBlockType) {
        inPlacePacket(sender, data, win::clock::NowMs());
        return;
    }
    // Stored before the signal is routed, because the checks in callSignal and fileSignal read it
    // through KnownAddress. An empty address leaves an earlier one in place.
    const std::string attested = signals::AddressText(sender.address);
    if (!attested.empty())
        m_attested[sender.id] = attested;
    m_report(std::string(type == calls::kCallSignalType ? "call" : "file") + " signal from " + sender.name + " \"" +
             text + "\"");
    const uint64_t now = win::clock::NowMs();
    if (type == calls::kCallSignalType)
        callSignal(sender, text, now);
    else
        fileSignal(sender, text, now);
}

void PartnerRole::inPlacePacket(const ZxMemberRef& sender, const TmblBuffer& data, uint64_t now)
{
    // The packet's code is its third byte, so a shorter block cannot be an offer and goes on
    // without meeting the timer.
    if (data.length() > 2 && data.data()[2] == transfer::XFER_OFFER && !m_peerTimer.Pass(now)) {
        m_report("in-place offer from " + sender.name + " too soon: dropped");
        return;
    }
    m_inPlace.HandlePacket(sender.id, sender.name, data);
}

// Only asks the timer and does not set it: the posted step calls Take once the offer is accepted,
// so a declined one leaves the timer as it was.
bool PartnerRole::allowedNow(const ZxMemberRef& sender, uint64_t now)
{
    if (m_peerTimer.Allows(now))
        return true;
    m_report("signal from " + sender.name + " too soon: dropped");
    return false;
}

void PartnerRole::callSignal(const ZxMemberRef& sender, const std::string& text, uint64_t now)
{
    if (m_sessions.Call()) {
        // The timer is shared with file offers, so a signal to a running call counts against the
        // next file offer too.
        m_peerTimer.Take(now);
        m_sessions.GiveToCall(sender.id, text);
        return;
    }
    if (!allowedNow(sender, now))
        return;
    // The whole text of a first call signal is the caller's address, judged against the one known
    // for that member.
    if (!signals::IsAcceptableSignalAddress(text, KnownAddress(sender.id))) {
        m_report("malformed call signal from " + sender.name + ": dropped");
        return;
    }
    const uint32_t id = sender.id;
    const std::string name = sender.name;
    // The step runs on a later tick, when the sender reference may be gone, so it holds copies of
    // id and name. It also keeps the arrival time, from which the timer is then set.
    post([this, id, name, text, now] {
        if (m_options.answerFolder.empty()) {
            m_report("incoming call from " + name + ": declined");
            return;
        }
        m_report("incoming call from " + name + ": accepted");
        m_peerTimer.Take(now);
        m_sessions.AcceptCall(id, name, text);
    });
}

void PartnerRole::fileSignal(const ZxMemberRef& sender, const std::string& text, uint64_t now)
{
    // Same order as callSignal: a running transfer takes the text unparsed, and only without one
    // is it read as a new offer.
    if (m_sessions.Transfer()) {
        m_peerTimer.Take(now);
        m_sessions.GiveToTransfer(sender.id, text);
        return;
    }
    if (!allowedNow(sender, now))
        return;
    std::optional<signals::FileOffer> offer = signals::ParseFileOffer(text, KnownAddress(sender.id));
    if (!offer) {
        m_report("malformed file offer from " + sender.name + ": dropped");
        return;
    }
    const uint32_t id = sender.id;
    const std::string name = sender.name;
    post([this, id, name, offer = *offer, now] {
        const std::string what = "file offer from " + name + ": " + offer.name + " (" +
                                 std::to_string(offer.size) + " bytes)";
        if (m_options.answerFolder.empty()) {
            m_report(what + " declined");
            return;
        }
        // The name was chosen by the other member, so SafeFileName handles it before it becomes
        // part of a path; the report shows the offered name as it came.
        const std::string path = m_options.answerFolder + "/" + signals::SafeFileName(offer.name);
        m_report(what + " accepted into " + path);
        m_peerTimer.Take(now);
        m_sessions.AcceptOffer(id, name, offer, path);
    });
}

void PartnerRole::lookForPartners()
{
    if (!m_called && !m_options.callName.empty()) {
        if (const uint32_t id = partnerId(m_options.callName)) {
            // Set before the call starts, so it is tried once per run: neither a failure nor a
            // tick during StartCall brings a second one. m_offered does the same for the file.
            m_called = true;
            m_report("calling " + m_options.callName);
            m_sessions.StartCall(id, m_options.callName);
        }
    }
    if (!m_offered && !m_options.sendName.empty()) {
        if (const uint32_t id = partnerId(m_options.sendName)) {
            m_offered = true;
            m_report("sending " + m_options.sendName + " the file " + m_options.sendPath);
            // As the Send File dialog routes it: in place up to the limit, directly above it.
            std::error_code error;
            // A file whose size cannot be read takes the direct route, where a failed SendFile is
            // reported. The size is narrowed to 32 bits only after the limit test has passed.
            const uintmax_t size = std::filesystem::file_size(m_options.sendPath, error);
            if (!error && size <= transfer::kLargestInPlaceFile)
                m_inPlace.Offer(id, m_options.sendPath, uint32_t(size));
            else if (!m_sessions.SendFile(id, m_options.sendName, m_options.sendPath))
                m_report("the file was not sent");
        }
    }
}

uint32_t PartnerRole::partnerId(const std::string& name)
{
    if (const uint32_t id = memberInRoom(name))
        return id;
    // Filled by answered, so a lookup's result is picked up on a tick after the answer.
    if (auto found = m_found.find(name); found != m_found.end())
        return found->second;
    // Only a member on an auditorium's stage, which does not see the audience, asks the server.
    const ZxMember* me = m_place.myself();
    if (!m_place.entered() || !IsAuditoriumPlace(&m_place) || !me || me->parent() != m_place.list0())
        return 0;
    const uint64_t now = win::clock::NowMs();
    // One lookup at a time, and at least 2000 ms between attempts: asked at 10000 and answered
    // without a match at 10300, it asks again from 12000. The next time is set before the request,
    // so a refused one waits as well.
    if (m_lookup == 0 && now >= m_nextLookupMs) {
        m_nextLookupMs = now + kLookupMs;
        const uint32_t number = ChatMember::kOtherLookups + ++m_lookups;
        if (m_place.requestType10(number, name, 0, 1, 0) == 0)
            m_lookup = number;
    }
    return 0;
}

void PartnerRole::answered(uint32_t number, const TmblList* found)
{
    // Other requests' answers are ignored by number. A refusal, with a null list, still clears
    // m_lookup, so that partnerId can ask again.
    if (number != m_lookup)
        return;
    m_lookup = 0;
    // A member found elsewhere (still on its way here) is looked for again later.
    for (TmblListIter it = found ? found->first() : TmblListIter(); !it.atEnd(); it.next()) {
        const auto* element = dynamic_cast<const ZxMemberLocation*>(it.item());
        if (!element || element->placeName() != m_place.name())
            continue;
        for (const std::string* name : {&m_options.callName, &m_options.sendName})
            if (!name->empty() && element->name() == *name)
                m_found[*name] = element->id();
    }
}

uint32_t PartnerRole::memberInRoom(const std::string& name) const
{
    const ZxGroup* room = m_place.entered() ? m_place.list0() : nullptr;
    if (!room)
        return 0;
    for (TmblListIter it = room->children().first(); !it.atEnd(); it.next()) {
        const auto* element = static_cast<const ZxElement*>(it.item());
        // The member itself is passed over, so its own nickname never yields a partner. The first
        // exact match wins, and 0 stands for nobody.
        if (element && element != m_place.myself() && element->name() == name)
            return element->id();
    }
    return 0;
}

std::string PartnerRole::LocalAddress()
{
    if (!m_options.localAddress.empty())
        return m_options.localAddress;
    const ZxMember* me = m_place.myself();
    return me && me->memberInfo() ? signals::AddressText(me->memberInfo()->address()) : std::string();
}

std::string PartnerRole::ListenAddress()
{
    // Unlike LocalAddress, this and ConnectAddress do not fall back on the server's record:
    // without an option they stay empty, which leaves the address open.
    return m_options.listenAddress.empty() ? m_options.localAddress : m_options.listenAddress;
}

std::string PartnerRole::ConnectAddress()
{
    return m_options.localAddress;
}

// The address the server attested with the member's signals, else its record's.
std::string PartnerRole::KnownAddress(uint32_t memberId)
{
    if (auto attested = m_attested.find(memberId); attested != m_attested.end())
        return attested->second;
    auto* member = dynamic_cast<ZxMember*>(m_place.findIndexed(memberId));
    return member && member->memberInfo() ? signals::AddressText(member->memberInfo()->address()) : std::string();
}

void PartnerRole::Whisper(uint32_t memberId, const std::string& text, uint8_t type)
{
    // A refusal reaches only the report; the dialog that asked for the whisper gets no result.
    const uint32_t result = m_place.whisper(memberId, text, CMsgBlock(type, kSignalSubtype, 0, nullptr));
    m_report(std::string(type == calls::kCallSignalType ? "call" : "file") + " signal \"" + text + "\"" +
             (result == 0 ? "" : " refused " + std::to_string(result)));
}

void PartnerRole::Play(calls::PeerSound sound)
{
    m_report(sound == calls::PeerSound::Ring ? "sound ring" : "sound hang-up");
}

void PartnerRole::ShowBox(const std::string& text)
{
    m_report("box " + text);
}

void PartnerRole::OpenHelp(const std::string& page)
{
    m_report("help " + page);
}

void PartnerRole::DialogClosed(calls::PeerKind kind)
{
    // onTick sends its hang-up to whatever the slot holds, so a closed dialog must not stay in it.
    m_slots[int(kind)] = nullptr;
    m_report(std::string(kindName(kind)) + " dialog closed");
}

// A call that ended stays on the screen until its member hangs up: this member does so at once.
void PartnerRole::StatusShown(calls::PeerKind kind, const std::string& text)
{
    m_report(std::string(kindName(kind)) + " status " + text);
    // Only flagged here, since the dialog is still reporting its status; the next tick outside a
    // question sends the cancel. A transfer showing the same text is left alone.
    if (kind == calls::PeerKind::Call && text == "Not Connected")
        m_hangUp = true;
}

} // namespace zxmember
