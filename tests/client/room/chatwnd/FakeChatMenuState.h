#pragma once
// What the chat window's menu adaptation reads, as the tests set it: a member in an ordinary
// place, outside the room, of no special type, with the favourite places' calls recorded.

#include "client/room/chatwnd/IChatMenuState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FakeChatMenuState : IChatMenuState
{
    bool embeddedBrowser = false;
    bool auditorium = false;
    bool inRoom = false;
    std::optional<GroupKind> group;
    bool leads = false;
    uint32_t baseType = 0x100;
    bool avatarService = false;
    std::array<std::string, 4> moods; // Normal, Happy, Angry, Sad
    int mood = 1;
    std::vector<std::string> calls;

    bool IsEmbeddedBrowser() override { return embeddedBrowser; }
    bool IsAuditoriumPlace() override { return auditorium; }
    bool IsInRoom() override { return inRoom; }
    std::optional<GroupKind> GetParentGroupKind() override { return group; }
    bool LeadsParentGroup() override { return leads; }
    uint32_t GetBaseMemberType() override { return baseType; }
    bool UsesAvatarService() override { return avatarService; }
    std::string GetMoodPicture(int m) override
    {
        return m >= 1 && m <= 4 ? moods[size_t(m - 1)] : std::string();
    }
    int GetCurrentMood() override { return mood; }
    void DestroyPlacesWindow() override { calls.push_back("DestroyPlacesWindow"); }
    void FillFavouritesMenu(win::HMENU menu) override
    {
        calls.push_back("FillFavouritesMenu");
        filled = menu;
    }
    win::HMENU filled = nullptr;
};
