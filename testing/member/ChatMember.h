#pragma once
// A member without windows: it connects to the server, signs on as the chat client signs on a
// guest, enters the room of one place at its locator (or, given a row, the place outside the room
// and then the lowest free seat of that row of the auditorium), and says in the room every line
// the server hands it as a service request (the text of the request); on its own, when asked, it
// says one of
// a few lines now and then, and walks to another spot of the room now and then. It sends the one
// instant message of its options, answers instant messages and profile requests as the chat
// client's partner would. Everything it does is reported as one line to the report function, and
// so is every broadcast it receives: "broadcast " and the record's bytes in hex ("00 08 68 ...",
// as the test server writes bytes).
// It needs the calling thread's message loop and the protocol object (ZxClnPlc::startProtocol).

#include "lib/zx/ZxConnector.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/WinTypes.h"
#include "testing/member/MemberOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace zxmember {

class ChatMember
{
public:
    using Report = std::function<void(const std::string& line)>;
    // Called once when the session ends or cannot be made, with the library's reason.
    using Ended = std::function<void(uint32_t reason)>;

    // The guest's sign-on text, where the chat client sends its machine token of this length.
    static constexpr const char* kGuestToken = "zxmemberGuestSignOnTkn";
    // How an answer to an instant message begins; a member answers no text that begins so, so that
    // two members do not answer each other forever.
    static constexpr const char* kAnswerLead = "Thanks for your message, ";

    ChatMember(MemberOptions options, Report report, Ended ended);
    ~ChatMember();
    ChatMember(const ChatMember&) = delete;
    ChatMember& operator=(const ChatMember&) = delete;

    // Starts connecting; false when the library refuses at once.
    bool start();
    // Says one of the member's own lines about every chatterSeconds seconds (0: never).
    void startChatter(unsigned chatterSeconds);
    // Puts a vote up about every voteSeconds seconds (0: never): a vote line in the room with the
    // control block 4/6, which the chat client opens a vote window for when a stage's host says it.
    void startVoting(unsigned voteSeconds);
    // Moves to another spot of the room about every walkSeconds seconds (0: never).
    void startWalking(unsigned walkSeconds);
    // Says the text to the room's container (kind 5, with the data block given); false when not in
    // the room yet.
    bool sayInRoom(const std::string& text, const TmblBuffer& data = TmblBuffer());
    // Says the text to the place while standing in its room, as a client's room page does (the
    // member's habits speak so); false when not in the room yet.
    bool sayToPlace(const std::string& text, const TmblBuffer& data = TmblBuffer());

    bool inRoom() const;
    // Game mode: every line said to the member's table or to itself (speaker, target, kind,
    // bytes), and every move it makes.
    using LineWatcher = std::function<void(uint32_t speakerId, uint32_t targetId, uint16_t kind,
                                           const std::string& data)>;
    void watchLines(LineWatcher watcher) { m_lineWatcher = std::move(watcher); }
    // Partner role: every whisper whose block is a call signal (type 7) or a file signal (type 8),
    // with the block's type.
    // Whispers of in-place transfer packets, call signals and file signals, with their block.
    using SignalWatcher =
        std::function<void(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data)>;
    void watchSignals(SignalWatcher watcher) { m_signalWatcher = std::move(watcher); }
    // Partner role: the answers to lookups made on this member's place with request numbers
    // from kOtherLookups up, with the elements found (null when the server refused the lookup).
    static constexpr uint32_t kOtherLookups = 0x80000000;
    using AnswerWatcher = std::function<void(uint32_t number, const TmblList* found)>;
    void watchAnswers(AnswerWatcher watcher) { m_answerWatcher = std::move(watcher); }
    // The member's place session, for a test that has it do more than say lines (whisper, move,
    // make and leave groups).
    ZxClnPlc& place() { return *m_place; }

private:
    class Link : public ZxConnector
    {
    public:
        explicit Link(ChatMember& member) : m_member(member) {}
        void connected() override;
        void disconnected(uint32_t reason) override;

    private:
        ChatMember& m_member;
    };
    // The local member: reports where its seat request led.
    class Myself : public ZxMember
    {
    public:
        explicit Myself(ChatMember& member) : m_member(member) {}
        void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
        void moveRefused(uint32_t code, ZxElement* container, uint16_t tag) override;

    private:
        ChatMember& m_member;
    };
    class Place : public ZxClnPlc
    {
    public:
        explicit Place(ChatMember& member);
        void connected() override;
        void navigated(uint32_t flag, uint32_t status, const std::string& text) override;
        void disconnecting(uint32_t reason, uint32_t detail) override;
        void serviceRequested(uint32_t service, const ZxMemberRef& sender, uint16_t kind,
                              const std::string& text, const TmblBuffer& data) override;
        void requestAnswered(uint32_t number, const std::string& text, const TmblList& list) override;
        void requestFailed(uint32_t value, uint16_t code) override;
        void whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                       const std::string& second) override;
        void broadcast(const ZxBroadcastData& data) override;
        uint32_t onSay(ZxMember* element, ZxElement* target, uint16_t kind, const std::string& text,
                       const TmblBuffer& data) override;

    private:
        ChatMember& m_member;
    };

    // Something the member does on its own about every meanSeconds seconds.
    struct Habit
    {
        void (ChatMember::*act)() = nullptr;
        unsigned meanSeconds = 0;
        win::UINT_PTR timer = 0;
    };

    static void habitTick(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD);
    void startHabit(Habit& habit, unsigned meanSeconds);
    void scheduleHabit(Habit& habit);
    void stopHabit(Habit& habit);
    // In the room, or seated in the row asked for: the instant message can go.
    void placed();
    // Asks for the lowest free seat of the row of the options.
    void takeSeat();
    bool inRowAskedFor() const;
    void chatter();
    void putVoteUp();
    void walk();
    // Asks the server for the instant message's recipient (request 10: not case-sensitive, exact).
    void lookUpRecipient();
    void sendInstantMessage(uint32_t recipientId);
    void answerInstantMessage(const ZxMemberRef& sender, const std::string& text);
    void answerProfileRequest(const ZxMemberRef& sender);
    void end(uint32_t reason);

    MemberOptions m_options;
    Report m_report;
    Ended m_ended;
    // The place goes before the link that carries its session.
    std::unique_ptr<Link> m_link;
    std::unique_ptr<Place> m_place;
    bool m_endReported = false;
    Habit m_chatter{&ChatMember::chatter};
    Habit m_votes{&ChatMember::putVoteUp};
    uint32_t m_votesPut = 0;
    Habit m_walk{&ChatMember::walk};
    // Looks the recipient up again while nobody of that name is there.
    Habit m_lookup{&ChatMember::lookUpRecipient};
    uint32_t m_lookupNumber = 0; // of the lookup whose answer is awaited; 0: none
    uint32_t m_requests = 0;
    bool m_imSent = false;
    bool m_seatAsked = false;
    std::mt19937 m_random;
    LineWatcher m_lineWatcher;
    SignalWatcher m_signalWatcher;
    AnswerWatcher m_answerWatcher;
};

} // namespace zxmember
