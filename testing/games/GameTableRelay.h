#pragma once
// A game table of real game hosts, one per player, with the relay as each host's owner. It seats
// a table as the automation owner raises a place's events: the first player seated is the owner
// at seat 1 and leads; StartGame when a player takes its seat, JoinGroup (X = the seat) at the
// players already there, LeaveGroup and EndGame when one leaves.
//
// A Send to the table's id reaches every seated player's control (the sender's too), one to a
// member id that member, with the sender's id as a server attests it. The null audio devices a
// control opens while it takes a send carry its member's id as their tag. Sends are queued in the
// order they were made and delivered by Deliver, never inside the sending call; in the ordering
// mode they are delivered inside it, as a nested modal loop of the host would.
//
// The relay has no place: QueryService finds nothing and requests to services stay unsent.
//
// With windows given, each player seated from then on has a window of its own, of the size given,
// laid on the screen row by row in seating order, that its game makes its board in; the board
// the game attaches is shown over the window, so that clicks at its place on the screen reach
// that player's board (the screen must hold them all).

#include "client/core/games/CGameHost.h"

#include "platform/com/Com.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameTableRelay
{
public:
    static constexpr uint32_t kTableId = 40;
    static constexpr char kTableName[] = "Relay table";

    // Enters the class under testName in the games key of the home in use, so each host creates
    // it as the program creates a game.
    GameTableRelay(const win::CLSID& clsid, const std::string& testName);
    ~GameTableRelay();
    GameTableRelay(const GameTableRelay&) = delete;
    GameTableRelay& operator=(const GameTableRelay&) = delete;

    // Creates the player's control and starts its game at the seat; the others see it join.
    // False when the control cannot be made.
    bool Seat(uint32_t id, const std::string& name, int32_t seat);
    // The player leaves: the others see LeaveGroup, its own game ends and its control goes.
    void Leave(uint32_t id);
    // Delivers the queued sends in order, and those they bring, until none is left.
    void Deliver();
    // The ordering mode: each send is delivered inside the call that made it.
    void DeliverInsideCalls(bool on) { m_insideCalls = on; }
    // Windows of the size for the players seated from now on.
    void GiveWindows(win::SIZE size) { m_windowSize = size; }
    // The board the player's game attached; null when none.
    win::HWND BoardWindow(uint32_t id);
    // Runs after each send has reached all its members, with its sender, target and bytes (a
    // check that every member agrees).
    using DeliveryCheck = std::function<void(uint32_t senderId, uint32_t targetId, const std::string& data)>;
    void AfterEachDelivery(DeliveryCheck check) { m_afterEach = std::move(check); }

    CGameHost& Host(uint32_t id);
    uint32_t LeaderId() const;
    // What the hosts asked that the relay only notes ("AttachGameWindow 7", ...).
    const std::vector<std::string>& Noted() const { return m_noted; }

private:
    class Owner;
    struct Player
    {
        uint32_t id;
        std::string name;
        int32_t seat;
        std::unique_ptr<Owner> owner;
        std::unique_ptr<CGameHost> host;
        win::HWND window = nullptr;
        win::HWND board = nullptr;
    };
    struct Delivery
    {
        uint32_t senderId;
        uint32_t targetId;
        uint32_t sendCode;
        std::string text;
        std::string data;
    };

    Player* Find(uint32_t id);
    void DeliverOne(const Delivery& delivery);
    // The player's game ends and its control and window go.
    static void Close(Player& player);
    win::HWND MakeWindow();

    win::CLSID m_clsid;
    std::string m_testName;
    std::vector<std::unique_ptr<Player>> m_players;
    std::deque<Delivery> m_queue;
    std::vector<std::string> m_noted;
    bool m_insideCalls = false;
    bool m_delivering = false;
    win::SIZE m_windowSize{};
    int m_windowsMade = 0;
    DeliveryCheck m_afterEach;
};
