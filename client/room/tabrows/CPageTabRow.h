#pragma once
// A text tab row whose tabs stand for pages: each entry pairs a tab id with its page. A click
// on a tab only tells the subclass which page was chosen; double and right clicks name the entry.

#include "client/room/tabrows/CZxTabRow.h"

#include <cstdint>
#include <memory>
#include <vector>

class CChatTabPage;

class CPageTabRow : public CZxTabRow
{
public:
    using CZxTabRow::CZxTabRow;

    struct Entry
    {
        win::UINT tabId = 0;
        CChatTabPage* page = nullptr;
    };

    // The tab-id flags grow by this many ids at a time.
    static constexpr size_t kTabIdStep = 100;

    // ---- Operations that CChatTabHost replaces, in slot order ----
    virtual void OnPageSelected(CChatTabPage* /*page*/) {}
    virtual void OnTabDoubleClicked(int /*entryIndex*/) {}
    virtual void OnTabRightClicked(int /*entryIndex*/) {}
    virtual void OnRemovePage(CChatTabPage* /*page*/) {}

    void OnTabDoubleClick(CTabItem* item) override;
    void OnTabRButtonDown(CTabItem* item) override;
    // Answers 1: the row posts nothing and switches no page by itself.
    int OnTabClicked(win::UINT commandId) override;

    int IndexOfTabId(win::UINT tabId) const;

    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<uint8_t> tabIdFlags; // 1: the id is in use

protected:
    // The lowest free id, marked in use.
    win::UINT TakeTabId();
    void FreeTabId(win::UINT tabId);
};
