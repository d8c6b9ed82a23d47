#include "testing/member/ChatMember.h"

#include "client/core/place/CMsgBlock.h"
#include "client/core/signon/SignOnRequest.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/tmbl/ZxConnParams.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/user/core/WinUser.h"
#include "testing/member/MemberLines.h"
#include "server/wire/HexText.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace zxmember {

namespace {

// Block types of a whisper's data: private text without and with a gesture; a profile request.
constexpr uint8_t kPlainText = 0;
constexpr uint8_t kGestureText = 1;
constexpr uint8_t kProfileRequest = 2;
// Block types of the signals of a call and of a direct file transfer.
constexpr uint8_t kInPlaceTransfer = 6;
constexpr uint8_t kCallSignal = 7;
constexpr uint8_t kFileSignal = 8;
// The control block (type 4) of a chat line that puts a vote up.
constexpr uint8_t kControlBlock = 4;
constexpr uint8_t kVoteControl = 6;
// Mean seconds between lookups of a recipient who is not there yet.
constexpr unsigned kLookupSeconds = 2;
// The library sends no move without a tag of its asker's.
constexpr uint16_t kSeatRequestTag = 1;

bool sameNickname(const std::string& a, const std::string& b)
{
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

// The habits whose timer runs, by timer id (a thread timer's callback gets no object).
template <typename Habit> std::map<win::UINT_PTR, std::pair<ChatMember*, Habit*>>& runningHabits()
{
    static std::map<win::UINT_PTR, std::pair<ChatMember*, Habit*>> habits;
    return habits;
}

} // namespace

ChatMember::ChatMember(MemberOptions options, Report report, Ended ended)
    : m_options(std::move(options)), m_report(std::move(report)), m_ended(std::move(ended)),
      m_link(std::make_unique<Link>(*this)), m_place(std::make_unique<Place>(*this)),
      m_random(static_cast<std::mt19937::result_type>(::getpid()) ^
               static_cast<std::mt19937::result_type>(std::hash<std::string>()(m_options.nickname)))
{
}

ChatMember::Place::Place(ChatMember& member)
    : ZxClnPlc(new Myself(member), new ZxGroup, new ZxGroup), m_member(member)
{
}

ChatMember::~ChatMember()
{
    stopHabit(m_chatter);
    stopHabit(m_votes);
    stopHabit(m_walk);
    stopHabit(m_lookup);
    m_place.reset();
    m_link.reset();
}

bool ChatMember::start()
{
    m_report("connecting to " + m_options.address + ":" + std::to_string(m_options.port));
    return m_link->connect(m_options.address.c_str(), ZxConnParams(m_options.port)) == 0;
}

void ChatMember::Link::connected()
{
    // A guest: the nickname as given on the guest network, the token as the sign-on text, a
    // plain member's type.
    const uint32_t result = m_member.m_place->signOn(
        this, ZxMemberKey(m_member.m_options.nickname, kGuestNetwork, /*normalise=*/false), kGuestToken,
        kSignOnMemberType, 0, 0);
    if (result != 0) {
        m_member.m_report("sign-on refused " + std::to_string(result));
        m_member.end(result);
    }
}

void ChatMember::Link::disconnected(uint32_t reason)
{
    m_member.end(reason);
}

void ChatMember::Place::connected()
{
    const MemberOptions& options = m_member.m_options;
    m_member.m_report("signed on as " + options.nickname);
    // Without a position the place is entered outside the room, where a seat is asked for.
    ZxLocator position = ZxLocator::ofPair(options.x, options.y);
    const uint32_t result =
        navigate(options.place, std::string(), options.row ? nullptr : &position, ZxLocator::ofNumber(1));
    if (result != 0)
        m_member.m_report("entering " + options.place + " refused " + std::to_string(result));
}

void ChatMember::Place::navigated(uint32_t /*flag*/, uint32_t status, const std::string& /*text*/)
{
    const MemberOptions& options = m_member.m_options;
    if (options.row && entered() && !m_member.m_seatAsked) {
        m_member.m_report("entered " + options.place);
        m_member.takeSeat();
    } else if (m_member.inRoom()) {
        m_member.m_report("entered " + options.place + " at " + std::to_string(options.x) + "," +
                          std::to_string(options.y));
        m_member.placed();
    } else
        m_member.m_report("not in the room of " + options.place + " (status " + std::to_string(status) + ")");
}

void ChatMember::Myself::moved(ZxGroup*, const ZxLocator&, uint32_t)
{
    if (m_member.m_lineWatcher && parent())
        m_member.m_report("moved into " + std::to_string(parent()->id()) + " at seat " +
                          std::to_string(locator().number()));
    if (!m_member.inRowAskedFor())
        return;
    m_member.m_report("seated in row " + std::to_string(m_member.m_options.row) + " at seat " +
                      std::to_string(locator().number()));
    m_member.placed();
}

void ChatMember::Myself::moveRefused(uint32_t code, ZxElement*, uint16_t)
{
    m_member.m_report("move refused " + std::to_string(code));
}

uint32_t ChatMember::Place::onSay(ZxMember* element, ZxElement* target, uint16_t kind, const std::string& text,
                                  const TmblBuffer& data)
{
    const uint32_t result = ZxClnPlc::onSay(element, target, kind, text, data);
    if (m_member.m_lineWatcher && element && target && target != list0())
        m_member.m_lineWatcher(element->id(), target->id(), kind,
                               std::string(reinterpret_cast<const char*>(data.data()), data.length()));
    return result;
}

void ChatMember::Place::disconnecting(uint32_t reason, uint32_t /*detail*/)
{
    m_member.end(reason);
}

void ChatMember::Place::serviceRequested(uint32_t /*service*/, const ZxMemberRef& /*sender*/,
                                         uint16_t /*kind*/, const std::string& text,
                                         const TmblBuffer& /*data*/)
{
    if (!m_member.sayToPlace(text))
        m_member.m_report("not in the room: cannot say " + text);
}

void ChatMember::Place::requestAnswered(uint32_t number, const std::string& /*text*/, const TmblList& list)
{
    if (number >= kOtherLookups) {
        if (m_member.m_answerWatcher)
            m_member.m_answerWatcher(number, &list);
        return;
    }
    if (number == 0 || number != m_member.m_lookupNumber)
        return;
    m_member.m_lookupNumber = 0;
    const std::string& recipient = m_member.m_options.imRecipient;
    for (TmblListIter it = list.first(); !it.atEnd(); it.next()) {
        const auto* found = static_cast<const ZxElementData*>(it.item());
        if (sameNickname(found->name(), recipient)) {
            m_member.stopHabit(m_member.m_lookup);
            m_member.sendInstantMessage(found->id());
            return;
        }
    }
    m_member.m_report(recipient + " is not there yet");
    if (!m_member.m_lookup.timer)
        m_member.startHabit(m_member.m_lookup, kLookupSeconds);
}

// A refused lookup, or a refused whisper (the value is then the recipient's id).
void ChatMember::Place::requestFailed(uint32_t value, uint16_t code)
{
    if (value >= kOtherLookups && m_member.m_answerWatcher)
        m_member.m_answerWatcher(value, nullptr);
    if (value == m_member.m_lookupNumber)
        m_member.m_lookupNumber = 0;
    m_member.m_report("refused " + std::to_string(value) + " " + std::to_string(code));
}

void ChatMember::Place::whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                                  const std::string& /*second*/)
{
    const uint8_t type = data.length() > 0 ? data.data()[0] : kPlainText;
    if (type == kPlainText || type == kGestureText)
        m_member.answerInstantMessage(sender, text);
    else if (type == kProfileRequest)
        m_member.answerProfileRequest(sender);
    else if ((type == kInPlaceTransfer || type == kCallSignal || type == kFileSignal) && m_member.m_signalWatcher)
        m_member.m_signalWatcher(sender, text, data);
}

// The record written again with the library's writer gives the bytes it was read from.
void ChatMember::Place::broadcast(const ZxBroadcastData& data)
{
    TmblNdrStream record;
    data.write(record);
    m_member.m_report("broadcast " +
                      zxserver::hexText({reinterpret_cast<const char*>(record.data()), record.size()}));
}

void ChatMember::placed()
{
    if (!m_options.imRecipient.empty() && !m_imSent && m_lookupNumber == 0)
        lookUpRecipient();
}

// Row k of an auditorium has the id of list1 plus k; seat 0 asks for the lowest free one.
void ChatMember::takeSeat()
{
    m_seatAsked = true;
    const uint32_t result = m_place->myself()->requestMove(m_place->list1()->id() + m_options.row,
                                                           ZxLocator::ofNumber(0), kSeatRequestTag);
    m_report(result == 0 ? "asked for a seat in row " + std::to_string(m_options.row)
                         : "asking for a seat refused " + std::to_string(result));
}

bool ChatMember::inRowAskedFor() const
{
    const ZxGroup* parent = m_place->myself()->parent();
    return m_options.row && m_place->entered() && parent &&
           parent->id() == m_place->list1()->id() + m_options.row;
}

void ChatMember::lookUpRecipient()
{
    if (m_imSent || m_lookupNumber != 0)
        return;
    m_lookupNumber = ++m_requests;
    const uint32_t result = m_place->requestType10(m_lookupNumber, m_options.imRecipient, 0, 1, 0);
    m_report(result == 0 ? "looking up " + m_options.imRecipient
                         : "looking up refused " + std::to_string(result));
    if (result != 0)
        m_lookupNumber = 0;
}

// Without a gesture: the block is empty, as the chat client sends a message without one.
void ChatMember::sendInstantMessage(uint32_t recipientId)
{
    const uint32_t result = m_place->whisper(recipientId, m_options.imText, CMsgBlock());
    m_imSent = result == 0;
    m_report(result == 0 ? "sent " + m_options.imRecipient + " an instant message: " + m_options.imText
                         : "instant message refused " + std::to_string(result));
}

void ChatMember::answerInstantMessage(const ZxMemberRef& sender, const std::string& text)
{
    m_report("instant message from " + sender.name + ": " + text);
    if (text.rfind(kAnswerLead, 0) == 0)
        return;
    const std::string answer = kAnswerLead + sender.name + ".";
    const uint32_t result = m_place->whisper(sender.id, answer, CMsgBlock());
    m_report(result == 0 ? "answered " + sender.name + ": " + answer
                         : "answer refused " + std::to_string(result));
}

// The profile block goes back with an empty text, as the chat client answers.
void ChatMember::answerProfileRequest(const ZxMemberRef& sender)
{
    const auto& p = m_options.profile;
    const std::unique_ptr<CMsgBlock> block = MakeProfileBlock(p[0], p[1], p[2], p[3]);
    const uint32_t result = m_place->whisper(sender.id, std::string(), *block);
    m_report(result == 0 ? "answered " + sender.name + "'s profile request"
                         : "profile answer refused " + std::to_string(result));
}

bool ChatMember::inRoom() const
{
    return m_place->entered() && m_place->myself()->parent() == m_place->list0();
}

bool ChatMember::sayInRoom(const std::string& text, const TmblBuffer& data)
{
    if (!inRoom())
        return false;
    const uint32_t result = m_place->list0()->say(kZxChatLineKind, text, data);
    m_report(result == 0 ? "said " + text : "saying refused " + std::to_string(result));
    return result == 0;
}

bool ChatMember::sayToPlace(const std::string& text, const TmblBuffer& data)
{
    if (!inRoom())
        return false;
    // To the place itself, as a client's room page speaks: in an auditorium the room container is
    // the stage, and a line to it would never reach the rows.
    const uint32_t result = m_place->say(kZxChatLineKind, text, data);
    m_report(result == 0 ? "said " + text : "saying refused " + std::to_string(result));
    return result == 0;
}

void ChatMember::startChatter(unsigned chatterSeconds)
{
    startHabit(m_chatter, chatterSeconds);
}

void ChatMember::startVoting(unsigned voteSeconds)
{
    startHabit(m_votes, voteSeconds);
}

void ChatMember::startWalking(unsigned walkSeconds)
{
    startHabit(m_walk, walkSeconds);
}

void ChatMember::startHabit(Habit& habit, unsigned meanSeconds)
{
    habit.meanSeconds = meanSeconds;
    if (meanSeconds > 0)
        scheduleHabit(habit);
}

// The next time comes after half to one and a half times the mean, so that two members do not
// act in step.
void ChatMember::scheduleHabit(Habit& habit)
{
    stopHabit(habit);
    const unsigned mean = habit.meanSeconds * 1000;
    std::uniform_int_distribution<unsigned> wait(mean / 2, mean + mean / 2);
    habit.timer = win::SetTimer(nullptr, 0, wait(m_random), &ChatMember::habitTick);
    if (habit.timer)
        runningHabits<Habit>()[habit.timer] = {this, &habit};
}

void ChatMember::stopHabit(Habit& habit)
{
    if (!habit.timer)
        return;
    win::KillTimer(nullptr, habit.timer);
    runningHabits<Habit>().erase(habit.timer);
    habit.timer = 0;
}

void ChatMember::habitTick(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD)
{
    auto& habits = runningHabits<Habit>();
    auto it = habits.find(id);
    if (it == habits.end())
        return;
    auto [member, habit] = it->second;
    (member->*(habit->act))();
    member->scheduleHabit(*habit);
}

// Every third line or so carries a gesture with a sound: a text block of type 1 naming it.
void ChatMember::chatter()
{
    const auto lines = memberLines();
    std::uniform_int_distribution<size_t> pick(0, lines.size() - 1);
    const std::string& line = lines[pick(m_random)];
    if (std::uniform_int_distribution<int>(0, 2)(m_random) != 0) {
        sayToPlace(line);
        return;
    }
    const auto gestures = memberGestures();
    const std::string& gesture = gestures[std::uniform_int_distribution<size_t>(0, gestures.size() - 1)(m_random)];
    std::string payload(1, char(gesture.size()));
    payload += gesture;
    if (sayToPlace(line, TmblBuffer(kGestureText, 0, uint32_t(payload.size()), payload.data())))
        m_report("with the gesture " + gesture);
}

// Seven characters the reader skips, the reference (new for each vote, so that each opens a window
// of its own), the title, the option count and how many may be ticked, each option with its note,
// the question. A host asks its questions in turn, never the one just answered again.
void ChatMember::putVoteUp()
{
    static constexpr const char* kVotes[] = {
        "Lunch,2 1 Soup hot,Salad cold,What shall we eat?",
        "Music,3 2 Jazz live,Folk acoustic,Rock loud,Which music for tonight?",
        "Next,2 1 Quiz Friday,Film Saturday,When do we meet again?",
    };
    const std::string line = "VOTE:: v" + std::to_string(m_votesPut + 1) + " " +
                             kVotes[m_votesPut % std::size(kVotes)];
    ++m_votesPut;
    sayToPlace(line, TmblBuffer(kControlBlock, kVoteControl, 0, nullptr));
}

// A spot inside the room's edge, where the avatar shows whole.
void ChatMember::walk()
{
    if (!inRoom())
        return;
    std::uniform_int_distribution<uint16_t> coordinate(1000, 9000);
    const uint16_t x = coordinate(m_random), y = coordinate(m_random);
    const uint32_t result =
        m_place->myself()->requestMove(m_place->list0()->id(), ZxLocator::ofPair(x, y), 0);
    m_report(result == 0 ? "walked to " + std::to_string(x) + "," + std::to_string(y)
                         : "walking refused " + std::to_string(result));
}

void ChatMember::end(uint32_t reason)
{
    if (m_endReported)
        return;
    m_endReported = true;
    m_report("session ended " + std::to_string(reason));
    if (m_ended)
        m_ended(reason);
}

} // namespace zxmember
