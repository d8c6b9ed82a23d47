#include "testing/games/GameTableRelay.h"

#include "client/core/games/IGameHostOwner.h"
#include "platform/com/Registration.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

class GameTableRelay::Owner final : public IGameHostOwner
{
public:
    Owner(GameTableRelay& relay, uint32_t id) : m_relay(relay), m_id(id) {}

    void CarryOutLeaveGroup() override { m_relay.m_noted.push_back("LeaveGroup " + std::to_string(m_id)); }
    void CarryOutSend(const std::string& text, const std::string& data, uint32_t targetId,
                      uint32_t sendCode) override
    {
        m_relay.m_queue.push_back({m_id, targetId, sendCode, text, data});
        if (m_relay.m_insideCalls)
            m_relay.Deliver();
    }
    void EnumGroupMembers(uint32_t groupId, uint16_t maxLevel) override
    {
        Player* self = m_relay.Find(m_id);
        if (!self || groupId != kTableId)
            return;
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
    win::HWND GameParentWindow() override
    {
        const Player* self = m_relay.Find(m_id);
        return self ? self->parent : nullptr;
    }
    void AttachGameWindow(win::HWND window) override
    {
        if (Player* self = m_relay.Find(m_id); self && self->parent) {
            self->board = window;
            win::ShowWindow(window, win::SW_SHOW);
        }
        m_relay.m_noted.push_back("AttachGameWindow " + std::to_string(m_id) + (window ? "" : " (none)"));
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
    // The hosts end their games before their controls go, as the program does.
    for (const std::unique_ptr<Player>& player : m_players)
        Dismiss(*player);
    m_players.clear();
    win::com::RemoveGameEntry(m_testName);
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
    return m_players.empty() ? 0 : m_players.front()->id;
}

void GameTableRelay::Dismiss(Player& player)
{
    player.host->EndGame();
    player.host->Release();
    if (player.parent)
        win::DestroyWindow(player.parent);
}

void GameTableRelay::GiveBoardWindows(int width, int height)
{
    m_windowWidth = width;
    m_windowHeight = height;
}

win::HWND GameTableRelay::GameWindow(uint32_t id)
{
    const Player* player = Find(id);
    return player ? player->board : nullptr;
}

CGameHost& GameTableRelay::Host(uint32_t id)
{
    return *Find(id)->host;
}

bool GameTableRelay::Seat(uint32_t id, const std::string& name, int32_t seat)
{
    auto player = std::make_unique<Player>();
    player->id = id;
    player->name = name;
    player->seat = m_players.empty() ? 1 : seat;
    player->owner = std::make_unique<Owner>(*this, id);
    player->host = std::make_unique<CGameHost>(*player->owner);
    if (!player->host->Create(m_clsid))
        return false;
    if (m_windowWidth > 0 && m_windowHeight > 0) {
        // Side by side, so that what one shows is not hidden by another (four fit the screen).
        const int at = int(m_players.size());
        win::WNDCLASS wc{};
        wc.lpfnWndProc = win::DefWindowProc;
        wc.lpszClassName = "GameTableRelayPlayer";
        win::RegisterClass(&wc);
        player->parent = win::CreateWindowEx(
            0, "GameTableRelayPlayer", name.c_str(), win::WS_POPUP | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
            at % 2 * m_windowWidth, at / 2 % 2 * m_windowHeight, m_windowWidth, m_windowHeight, nullptr,
            nullptr, nullptr, nullptr);
    }
    Player& seated = *player;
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
    Dismiss(*leaving);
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
        const Delivery delivery = m_queue.front();
        m_queue.pop_front();
        DeliverOne(delivery);
    }
    m_delivering = false;
}

void GameTableRelay::DeliverOne(const Delivery& delivery)
{
    const Player* sender = Find(delivery.senderId);
    const std::string senderName = sender ? sender->name : std::string();
    if (m_watcher)
        m_watcher(delivery.senderId, delivery.targetId, delivery.data);
    // Copied: a control may leave the table from inside its Send.
    std::vector<uint32_t> targets;
    for (const std::unique_ptr<Player>& player : m_players) {
        if (delivery.targetId == kTableId || delivery.targetId == player->id)
            targets.push_back(player->id);
    }
    for (uint32_t target : targets) {
        if (Player* player = Find(target))
            player->host->Send(delivery.senderId, senderName, 0, delivery.targetId,
                               int16_t(delivery.sendCode), delivery.text, delivery.data);
    }
}
