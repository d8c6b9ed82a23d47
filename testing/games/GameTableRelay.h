#pragma once
// A game table of real game hosts, one per player, with the relay as each host's owner. It seats
// a table as the automation owner raises a place's events: the first player seated is the owner
// at seat 1 and leads; StartGame when a player takes its seat, JoinGroup (X = the seat) at the
// players already there, LeaveGroup and EndGame when one leaves.
//
// A Send to the table's id reaches every seated player's control (the sender's too), one to a
// member id that member, with the sender's id as a server attests it. Sends are queued in the
// order they were made and delivered by Deliver, never inside the sending call; in the ordering
// mode they are delivered inside it, as a nested modal loop of the host would.
//
// The relay has no place: QueryService finds nothing and requests to services stay unsent. With
// board windows on, each player has a window of the board's size that its control builds its
// board in, and the board the control names is shown there, as the program's pane would.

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
    // Players seated from now on get a parent window of this size; 0 x 0: none.
    void GiveBoardWindows(int width, int height);
    // The board window the player's control named, or none.
    win::HWND GameWindow(uint32_t id);
    // Called with each send as it is delivered (sender, target, the text and the data).
    using Watcher = std::function<void(uint32_t senderId, uint32_t targetId, const std::string& data)>;
    void Watch(Watcher watcher) { m_watcher = std::move(watcher); }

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
        win::HWND parent = nullptr;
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
    // The player's control and its window go.
    static void Dismiss(Player& player);

    win::CLSID m_clsid;
    std::string m_testName;
    std::vector<std::unique_ptr<Player>> m_players;
    std::deque<Delivery> m_queue;
    std::vector<std::string> m_noted;
    bool m_insideCalls = false;
    bool m_delivering = false;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    Watcher m_watcher;
};
