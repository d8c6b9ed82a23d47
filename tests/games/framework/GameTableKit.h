/*
 * Turns what passes through a game group into text lines that a test can compare as a whole.
 * GameTable wires the parts: bytes given to Deliver run through the group to NotingGame, which
 * writes to log, and what leaves the group reaches NotingSink, which writes to hostLog. Trace
 * lines go into log as well, so their order among the game's calls can be checked. Start has to
 * come before messages that need a running game. The free functions build message bytes and pick
 * the sends out of hostLog.
 */
#pragma once
// One game group in a context of its own with a game that notes every call and a direct sink that
// notes every event, for the framework's tests without a host.

#include "games/framework/CGame.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CMessageChecksum.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Trace.h"

#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

// Writes each byte as two upper-case digits with a space between bytes, so the bytes 00 81 4B give
// "00 81 4B". Empty input gives an empty text.
inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The unsigned type matters: where plain char is signed, 0x81 would be negative and its
    // shifted value would index in front of the digits.
    for (unsigned char b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Writes one line per call instead of playing. StartGame and EndGame also run the base class; the
// other handlers only note. The log is held by reference and must outlive the game.
class NotingGame final : public CGame
{
public:
    NotingGame(const GameOptions& options, std::vector<std::string>& log) : CGame(options), m_log(log) {}

    void StartGame(CGameGroup* group, bool isLeader) override
    {
        CGame::StartGame(group, isLeader);
        m_log.push_back("StartGame " + std::to_string(isLeader));
    }
    void EndGame() override
    {
        // Noted before the base class runs, while StartGame is noted after it. Lines traced by the
        // base therefore stand ahead of "StartGame" but behind "EndGame".
        m_log.push_back("EndGame");
        CGame::EndGame();
    }
    void OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId) override
    {
        m_log.push_back("OnGameMessage " + std::to_string(type) + " [" + Bytes(payload, length) + "] " +
                        std::to_string(senderId));
    }
    void NewGameRequest(int32_t senderId) override
    {
        m_log.push_back("NewGameRequest " + std::to_string(senderId));
    }
    void NewGameReject() override { m_log.push_back("NewGameReject"); }
    void NewGameDispatch(const uint8_t* payload, uint32_t length) override
    {
        m_log.push_back("NewGameDispatch [" + Bytes(payload, length) + "]");
    }
    void StateRequest(const StateRequestInfo& info) override
    {
        m_log.push_back("StateRequest " + std::to_string(info.senderId) + " " +
                        std::to_string(info.resumeValue) + " '" + info.senderName + "' " +
                        std::to_string(info.versionFlag));
    }
    void StateDispatch(const uint8_t* payload, uint32_t length) override
    {
        m_log.push_back("StateDispatch [" + Bytes(payload, length) + "]");
    }
    void MemberLeft(int32_t leaderId, int32_t memberId) override
    {
        m_log.push_back("MemberLeft " + std::to_string(leaderId) + " " + std::to_string(memberId));
    }
    void MemberJoined(int32_t memberId, int32_t seat) override
    {
        m_log.push_back("MemberJoined " + std::to_string(memberId) + " " + std::to_string(seat));
    }
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override
    {
        m_log.push_back("OnMemberEnumerated " + std::to_string(seat) + " " + std::to_string(memberId));
    }
    void ShowText(const std::string& text) override { m_log.push_back("ShowText " + text); }
    void ShowNotice(const std::string& text) override { m_log.push_back("notice " + text); }

    static std::string Bytes(const uint8_t* data, uint32_t length)
    {
        // The length is passed along, so zero bytes inside a payload are kept.
        return Hex(std::string(reinterpret_cast<const char*>(data), length));
    }

private:
    std::vector<std::string>& m_log;
};

// The host's side: notes Send and SendToService with their bytes; the game service is id 7.
class NotingSink final : public IGameEventSink
{
public:
    explicit NotingSink(std::vector<std::string>& log) : m_log(log) {}

    // The sink is not reference counted: its owner decides how long it lives, and Release never
    // deletes it.
    win::HRESULT QueryInterface(win::REFIID, void**) override { return win::E_NOINTERFACE; }
    win::ULONG AddRef() override { return 1; }
    win::ULONG Release() override { return 1; }

    win::SHORT LeaveGroup() override { return Note("LeaveGroup"); }
    win::SHORT Send(win::LONG id, win::SHORT sendType, GameBytes message, GameBytes* data) override
    {
        // The raw bytes are kept beside the text line. TakeSends pairs the two by position, so
        // each "Send" line needs exactly one entry here.
        sent.push_back(win::BstrToBytes(*data));
        return Note("Send " + std::to_string(id) + " " + std::to_string(sendType) + " '" +
                    win::BstrToBytes(message) + "' " + Hex(sent.back()));
    }
    win::SHORT SendToService(win::LONG serviceId, win::LONG srvSendType, GameBytes message, GameBytes* data,
                             win::LONG reqId) override
    {
        return Note("SendToService " + std::to_string(serviceId) + " " + std::to_string(srvSendType) + " '" +
                    win::BstrToBytes(message) + "' " + Hex(win::BstrToBytes(*data)) + " " +
                    std::to_string(reqId));
    }
    win::SHORT EnumMembers(win::LONG id, win::SHORT maxLevel) override
    {
        return Note("EnumMembers " + std::to_string(id) + " " + std::to_string(maxLevel));
    }
    win::SHORT QueryService(win::LONG* id, win::SHORT* type) override
    {
        // Notes the values the caller passed in before the id is overwritten; the type is left as
        // it came.
        Note("QueryService " + std::to_string(*id) + " " + std::to_string(*type));
        *id = serviceId;
        return 0;
    }
    win::SHORT GetPresenceInfo(win::LONG, win::BSTR* nickname, win::BSTR*, win::BSTR*, win::BSTR*) override
    {
        // As the host writes its texts: with the terminating zero inside.
        win::BstrReAllocFromBytes(nickname, "ann\0", 4);
        return 0;
    }
    win::LPCSTR GetNickname() override { return "Lobby"; }
    win::HWND GetParentWnd(win::HWND* hWnd) override
    {
        *hWnd = parentWnd;
        return parentWnd;
    }
    void SetGameWnd(win::HWND) override {}
    win::LONG DupAvatar(win::HWND, win::LONG) override { return 0; }
    win::LONG SetAvatarPos(win::LONG, win::SHORT, win::SHORT, win::SHORT, win::SHORT) override { return 0; }

    win::LONG serviceId = 7;
    // The window the host gives a game's board (none by default).
    win::HWND parentWnd = nullptr;
    std::vector<std::string> sent;

private:
    // Returns 0 so that a sink method can note its line and give its result in one statement.
    win::SHORT Note(const std::string& line)
    {
        m_log.push_back(line);
        return 0;
    }
    std::vector<std::string>& m_log;
};

// The Sends the sink noted since the last call, as (target id, bytes) in order: scanned counts the
// host's lines read, carried the Sends among them.
inline std::vector<std::pair<int32_t, std::string>> TakeSends(const std::vector<std::string>& hostLog,
                                                              const NotingSink& sink, size_t& scanned, size_t& carried)
{
    // With the lines "EnumMembers ...", "Send 40 ..." and "Send 6 ..." and both counters at 0, the
    // result has two entries, and scanned becomes 3 and carried 2. The caller keeps both counters
    // between calls and starts them at 0.
    std::vector<std::pair<int32_t, std::string>> out;
    // The space in the prefix keeps "SendToService" lines out. The target id starts at position 5,
    // and stoi stops at the space after it. Since carried changes only after the loop, carried
    // plus the entries found so far is the index of the matching bytes.
    for (; scanned < hostLog.size(); ++scanned)
        if (hostLog[scanned].rfind("Send ", 0) == 0)
            out.emplace_back(std::stoi(hostLog[scanned].substr(5)), sink.sent.at(carried + out.size()));
    carried += out.size();
    return out;
}

// A table: the group, its game and the host's sink; the trace's lines are kept with the rest.
class GameTable
{
public:
    // The context keeps a function that makes the game, so the options are captured by value and
    // the log through this. That captured pointer is also why a table can't be copied.
    explicit GameTable(const GameOptions& options)
        : m_context([this, options] { return std::make_unique<NotingGame>(options, log); }), sink(hostLog)
    {
        // Set before the sink is advised, so that whatever the advise traces is kept too.
        win::trace::SetCallback(
            [this](std::string_view line) { log.push_back("trace " + std::string(line)); });
        m_context.AdviseSink(&sink);
    }
    ~GameTable()
    {
        // The sink is taken off while the trace is still on. After that the callback, which points
        // at this table, is removed before the log goes.
        m_context.UnadviseSink(&sink);
        win::trace::SetNone();
    }
    GameTable(const GameTable&) = delete;
    GameTable& operator=(const GameTable&) = delete;

    CGameGroup& Group() { return *m_context.Group(); }
    CGame& Game() { return *m_context.Game(); }
    CGameModuleContext& Context() { return m_context; }

    // The local member 5 at table 40, seat 1; the leader is 5 or 6.
    void Start(bool leader) { Group().StartGame(5, "me", 40, "table", leader ? 5 : 6, 3, leader ? 1 : 2); }
    // Expects a whole message, with game id and type in front, as Message builds it. It is
    // addressed to table 40, the one Start uses.
    void Deliver(int32_t sender, const std::string& bytes, const char* name = "bob")
    {
        Group().Receive(sender, name, 0, 40, 0, "", reinterpret_cast<const uint8_t*>(bytes.data()),
                        uint32_t(bytes.size()));
    }

    // Both logs are declared ahead of the context, so they exist before a game can write to them
    // and are destroyed after it.
    std::vector<std::string> log;
    std::vector<std::string> hostLog;

private:
    CGameModuleContext m_context;

public:
    NotingSink sink;
};

// The value's four bytes as they lie in memory, which on a little-endian machine turns 2000
// (0x7D0) into D0 07 00 00. The explicit length keeps the zeros.
inline std::string Word(uint32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// A game message as a sender of the form builds it.
inline std::string Message(uint32_t gameId, uint32_t type, const std::string& payload, bool checked)
{
    // Four bytes of game id, four of type, then the payload: "hi" makes 10 bytes, or 14 with the
    // checksum.
    std::string bytes = Word(gameId) + Word(type) + payload;
    if (checked) {
        CMessageChecksum checksum;
        // The sum covers the id, the type and the payload, and is appended afterwards, so it does
        // not include itself.
        checksum.AddBytes(bytes.data(), uint32_t(bytes.size()));
        bytes += Word(checksum.GetSum());
    }
    return bytes;
}

// A member's message of the plain form as the host delivers it to the group at table 40.
inline void ReceiveGameMessage(CGameGroup& group, int32_t sender, uint32_t gameId, uint32_t type,
                               std::span<const uint8_t> payload)
{
    const std::string bytes =
        Message(gameId, type, std::string(reinterpret_cast<const char*>(payload.data()), payload.size()), false);
    group.Receive(sender, "someone", 0, 40, 0, "", reinterpret_cast<const uint8_t*>(bytes.data()),
                  uint32_t(bytes.size()));
}

// The sink's Send lines of a host log.
inline std::vector<std::string> SendLines(const std::vector<std::string>& hostLog)
{
    // Looks at the whole log each time and consumes nothing, unlike TakeSends.
    std::vector<std::string> sends;
    for (const std::string& line : hostLog)
        if (line.starts_with("Send "))
            sends.push_back(line);
    return sends;
}

} // namespace gametest
