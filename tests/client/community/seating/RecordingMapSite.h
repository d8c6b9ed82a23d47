/*
 * Answers the map from public fields a test sets and gathers the map's requests in public vectors
 * and counters that the test reads afterwards. Nothing here empties them, so a site used for
 * several steps keeps the earlier entries until the test clears them.
 */
#pragma once
// A seat map site that records what the map asks of the program, over a place the test gives,
// with a status picture whose state the test sets.

#include "client/community/seating/IAuditoriumMapSite.h"
#include "client/room/chatwnd/IStatusPicture.h"
#include "lib/zx/place/ZxElementData.h"

#include <string>
#include <vector>

namespace seatmaptest {

class FakeStatusPicture : public IStatusPicture
{
public:
    void SetState(uint32_t s) override
    {
        // Keeps any value as it comes: after SetState(4) the state is 4 and IsActive is false.
        state = s;
        set.push_back(s);
    }
    uint32_t GetState() const override { return state; }
    bool IsActive() const override { return state == 1 || state == 2; }
    void ShowState(int) override {}

    uint32_t state = 2;
    std::vector<uint32_t> set;
};

class RecordingMapSite : public IAuditoriumMapSite
{
public:
    void AddWindow(win::CWnd*) override { ++windows; }
    // Adds and removals share one number, so it is back at 0 once every added window has been
    // removed.
    void RemoveWindow(win::CWnd*) override { --windows; }
    ZxClnPlc* Place() override { return place; }
    // The picture belongs to the site; with hasStatusPicture false the map gets null.
    IStatusPicture* StatusPicture() override { return hasStatusPicture ? &status : nullptr; }
    std::string GetUserInfoName(const ZxElementData& member) override { return "~" + member.name(); }
    void ShowTip(int, int, const std::string& text) override { tips.push_back(text); }
    void HideTip(bool) override {}
    void ShowMenuFor(const ZxElementData& member, bool otherRow, int, int) override
    {
        menus.push_back(member.name() + (otherRow ? " other row" : " own row"));
    }
    void PostToChatWindow(unsigned command) override { posted.push_back(command); }
    void RequestReposition() override { ++repositions; }

    ZxClnPlc* place = nullptr;
    bool hasStatusPicture = true;
    FakeStatusPicture status;
    int windows = 0;
    std::vector<std::string> tips;
    std::vector<std::string> menus;
    std::vector<unsigned> posted;
    int repositions = 0;
};

} // namespace seatmaptest
