/*
 * Seats several hosts of one game control at a table within one process and carries what each
 * sends to the others. A host's send reaches its Owner, which queues it under the sender's id;
 * Deliver works the queue off in order and hands each entry to the targeted host or, for the
 * table's id, to every seated one, the sender included. Other calls from the hosts are noted as
 * text or answered from the list of players. That list is kept in the order of seating, which also
 * decides who leads.
 */
#include "testing/games/GameTableRelay.h"

#include "client/core/games/IGameHostOwner.h"
#include "platform/com/Registration.h"
#include "platform/media/NullAudio.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>

// One seat's end of the host interface. It holds the player's id instead of a pointer and looks
// the player up on use, because the host can call before its player is in the list, as during
// Create in Seat.
class GameTableRelay::Owner final : public IGameHostOwner
{
public:
    Owner(GameTableRelay& relay, uint32_t id) : m_relay(relay), m_id(id) {}

    void CarryOutLeaveGroup() override { m_relay.m_noted.push_back("LeaveGroup " + std::to_string(m_id)); }
    void CarryOutSend(const std::string& text, const std::string& data, uint32_t targetId,
                      uint32_t sendCode) override
    {
        m_relay.m_queue.push_back({m_id, targetId, sendCode, text, data});
        // With m_insideCalls set, the others receive the send before the sender's call returns,
        // unless a delivery is already running; otherwise it stays queued until Deliver is called.
        if (m_relay.m_insideCalls)
            m_relay.Deliver();
    }
    void EnumGroupMembers(uint32_t groupId, uint16_t maxLevel) override
    {
        Player* self = m_relay.Find(m_id);
        if (!self || groupId != kTableId)
            return;
        // The member asking is listed too, and the order is that of seating.
        for (const std::unique_ptr<Player>& member : m_relay.m_players)
            self->host->EnumMembers(0, int16_t(maxLevel), member->id, member->name, 0, member->seat, 0);
    }
    bool GetMemberPresence(uint32_t id, std::string& nickname, std::string& fullName, std::string& location,
                           std::string& email) override
    {
        const Player* member = m_relay.Find(id);
        if (!member)
            return false;
        nickname = member->name;
        fullName = member->name + " (full name)";
        location = kTableName;
        email = member->name + "@relay.example";
        return true;
    }
    void AttachGameWindow(win::HWND window) override
    {
        m_relay.m_noted.push_back("AttachGameWindow " + std::to_string(m_id) + (window ? "" : " (none)"));
        Player* self = m_relay.Find(m_id);
        // A seat made while no window size was set has no window, so the call is only noted and
        // BoardWindow stays null.
        if (!self || !self->window || !window)
            return;
        // As the program's page frame does: the board fills the window it was made in.
        self->board = window;
        win::RECT client{};
        win::GetClientRect(self->window, &client);
        win::MoveWindow(window, 0, 0, client.right, client.bottom, true);
        win::ShowWindow(window, win::SW_SHOW);
    }
    win::HWND BoardParent() override
    {
        const Player* self = m_relay.Find(m_id);
        return self ? self->window : nullptr;
    }
    int32_t DupAvatar(win::HWND, int32_t seat) override
    {
        m_relay.m_noted.push_back("DupAvatar " + std::to_string(m_id) + " " + std::to_string(seat));
        return 0;
    }
    int32_t SetAvatarPos(int32_t seat, int16_t left, int16_t top, int16_t width, int16_t height) override
    {
        m_relay.m_noted.push_back("SetAvatarPos " + std::to_string(m_id) + " " + std::to_string(seat) + " " +
                                  std::to_string(left) + " " + std::to_string(top) + " " +
                                  std::to_string(width) + " " + std::to_string(height));
        return 0;
    }

private:
    GameTableRelay& m_relay;
    uint32_t m_id;
};

GameTableRelay::GameTableRelay(const win::CLSID& clsid, const std::string& testName)
    : m_clsid(clsid), m_testName(testName)
{
    win::com::WriteGameEntry(m_testName, m_clsid);
}

GameTableRelay::~GameTableRelay()
{
    // Every game ends while all players are still in the list, so calls the hosts make back to
    // their owners can still find them.
    for (const std::unique_ptr<Player>& player : m_players)
        Close(*player);
    m_players.clear();
    win::com::RemoveGameEntry(m_testName);
}

// Leaves the player in the list and its Owner alive, since the host may call back while it ends;
// the caller removes the player afterwards.
void GameTableRelay::Close(Player& player)
{
    // The hosts end their games before their controls go, as the program does.
    player.host->EndGame();
    player.host->Release();
    if (player.window)
        win::DestroyWindow(player.window);
}

win::HWND GameTableRelay::MakeWindow()
{
    win::WNDCLASS wc{};
    wc.lpfnWndProc = win::DefWindowProc;
    wc.hbrBackground = static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH));
    wc.lpszClassName = "GameTableRelaySeat";
    win::RegisterClass(&wc);
    const int width = m_windowSize.cx, height = m_windowSize.cy;
    // At least one column, or a window wider than the screen would make the divisor below zero.
    // With a 1024 wide screen and 300 wide windows there are 3 columns, so the fifth window (place
    // 4) goes to column 1 of row 1.
    const int columns = std::max(1, win::GetSystemMetrics(win::SM_CXSCREEN) / width);
    const int place = m_windowsMade++;
    return win::CreateWindowEx(
        0, "GameTableRelaySeat", "", win::WS_POPUP | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
        place % columns * width, place / columns * height, width, height, nullptr, nullptr, nullptr, nullptr);
}

win::HWND GameTableRelay::BoardWindow(uint32_t id)
{
    const Player* player = Find(id);
    return player ? player->board : nullptr;
}

GameTableRelay::Player* GameTableRelay::Find(uint32_t id)
{
    for (const std::unique_ptr<Player>& player : m_players) {
        if (player->id == id)
            return player.get();
    }
    return nullptr;
}

uint32_t GameTableRelay::LeaderId() const
{
    // When the first player leaves, the next oldest one leads; an empty table gives 0.
    return m_players.empty() ? 0 : m_players.front()->id;
}

CGameHost& GameTableRelay::Host(uint32_t id)
{
    // The id must belong to a seated player, as the lookup's result is dereferenced unchecked.
    return *Find(id)->host;
}

bool GameTableRelay::Seat(uint32_t id, const std::string& name, int32_t seat)
{
    auto player = std::make_unique<Player>();
    player->id = id;
    player->name = name;
    // The first player gets seat 1 whatever seat was asked for.
    player->seat = m_players.empty() ? 1 : seat;
    player->owner = std::make_unique<Owner>(*this, id);
    player->host = std::make_unique<CGameHost>(*player->owner);
    // On failure the player was never listed, so the others hear nothing of it.
    if (!player->host->Create(m_clsid))
        return false;
    if (m_windowSize.cx > 0 && m_windowSize.cy > 0)
        player->window = MakeWindow();
    // The reference outlives the move below, which hands over the pointer and leaves the Player
    // where it is.
    Player& seated = *player;
    // Listed before StartGame, so that the game's calls from inside it find this player, and so
    // that the first one seated is named as its own leader.
    m_players.push_back(std::move(player));
    const uint32_t leader = LeaderId();
    seated.host->StartGame(id, name, kTableId, kTableName, leader, 8, uint32_t(seated.seat));
    for (const std::unique_ptr<Player>& other : m_players) {
        if (other->id != id)
            other->host->JoinGroup(id, name, seated.seat, 0, kTableId, kTableName);
    }
    return true;
}

void GameTableRelay::Leave(uint32_t id)
{
    Player* leaving = Find(id);
    if (!leaving)
        return;
    Close(*leaving);
    // Copied because the erase destroys the player, while the others still have to be told the
    // name.
    const std::string name = leaving->name;
    std::erase_if(m_players, [id](const std::unique_ptr<Player>& p) { return p->id == id; });
    for (const std::unique_ptr<Player>& other : m_players)
        other->host->LeaveGroup(id, name, kTableId, kTableName);
}

void GameTableRelay::Deliver()
{
    // A delivery that sends again adds to the queue this loop works off, in order.
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_queue.empty()) {
        // Copied out and popped first, as sends made during the delivery append to the same queue.
        const Delivery delivery = m_queue.front();
        m_queue.pop_front();
        DeliverOne(delivery);
        // Runs while m_delivering is still set: sends it causes join the queue and go out in this
        // same run.
        if (m_afterEach)
            m_afterEach(delivery.senderId, delivery.targetId, delivery.data);
    }
    m_delivering = false;
}

void GameTableRelay::DeliverOne(const Delivery& delivery)
{
    const Player* sender = Find(delivery.senderId);
    // A sender that left after queuing is still delivered, with an empty name.
    const std::string senderName = sender ? sender->name : std::string();
    // Copied: a control may leave the table from inside its Send.
    std::vector<uint32_t> targets;
    for (const std::unique_ptr<Player>& player : m_players) {
        // With players 1, 2 and 3 seated, target 2 gives only player 2, and kTableId gives all
        // three.
        if (delivery.targetId == kTableId || delivery.targetId == player->id)
            targets.push_back(player->id);
    }
    for (uint32_t target : targets) {
        // Looked up again for each target, so one that left during an earlier Send is skipped.
        if (Player* player = Find(target)) {
            // The sounds this member's control plays on taking the send are its own.
            const std::string before = win::media::SetNullAudioTag(std::to_string(target));
            player->host->Send(delivery.senderId, senderName, 0, delivery.targetId,
                               int16_t(delivery.sendCode), delivery.text, delivery.data);
            win::media::SetNullAudioTag(before);
        }
    }
}
