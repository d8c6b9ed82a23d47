#pragma once
// One favourite place: its title and address, and the counts the server last reported for it. In
// the chat window's Favorite Places popup it is an owner-drawn item that shows its title (over 40
// bytes: its first 39, cut back to a character boundary, and "...") and, when the member points at
// it, selects its address.

#include "client/room/chatwnd/IPlaceMenuItem.h"

#include <cstdint>
#include <functional>
#include <string>

class CPlaceEntry : public IPlaceMenuItem
{
public:
    // Told the entry's address when its item is drawn selected.
    using SelectionSink = std::function<void(const std::string& address)>;

    static constexpr size_t kLongestTitle = 40;

    // An empty title is replaced by the address.
    CPlaceEntry(const std::string& title, const std::string& address, const SelectionSink& onSelected);

    // The text the popup shows.
    std::string ShownText() const;

    void MeasureItem(win::MEASUREITEMSTRUCT& item) override;
    void DrawItem(const win::DRAWITEMSTRUCT& item) override;

    std::string title;
    std::string address;
    uint32_t memberCount = 0;
    uint32_t audienceCount = 0;
    uint32_t capacity = 1;

private:
    const SelectionSink& m_onSelected;
};
