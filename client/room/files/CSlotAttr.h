#pragma once
// One seat of a game table: a rectangle on the table's board picture, with an optional name,
// parsed from one entry of the table's seat list (group attribute 3, sent by the server):
// "x,y,width,height[,name];". Board windows are drawn at 0.75 of the picture's size unless large
// avatars are on ("BigFaces"), and the getters and the hit test scale alike, so slots stay on
// the drawn board.

#include "platform/framework/CObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSlotAttr : public win::CObject
{
    DECLARE_DYNAMIC(CSlotAttr)

public:
    // Parses the entry at the start of text; what follows its ";" is not looked at. A number
    // the entry does not give, or one that does not fit in 32 bits, is 0.
    explicit CSlotAttr(std::string_view text);
    ~CSlotAttr() override;

    int32_t GetX(bool bigFaces) const { return Scaled(m_x, bigFaces); }
    int32_t GetY(bool bigFaces) const { return Scaled(m_y, bigFaces); }
    int32_t GetWidth(bool bigFaces) const { return Scaled(m_width, bigFaces); }
    int32_t GetHeight(bool bigFaces) const { return Scaled(m_height, bigFaces); }
    // The point (window pixels) lies strictly inside the slot; without large avatars the edges
    // are scaled without rounding.
    bool HitTest(int32_t x, int32_t y, bool bigFaces) const;
    const std::string& GetName() const { return m_name; }

private:
    void Parse(std::string_view text);
    static int32_t Scaled(int32_t value, bool bigFaces);

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::string m_name;
};

// The game table's attribute holding its seat list.
constexpr uint16_t kSeatSlotsAttribute = 3;

// The most seats a table keeps.
constexpr int kMaxSeatSlots = 20;

// A table's seats in order; seat numbers are 1-based indexes into it.
using SeatSlots = std::vector<std::unique_ptr<CSlotAttr>>;

// The seat list of a table whose member limit is memberLimit (at most kMaxSeatSlots): one slot
// per seat, each parsed from what is left of the text after the entries before it. A list with
// fewer entries than seats gives its last entry again for the seats it lacks.
SeatSlots ReadSeatSlots(std::string_view text, int memberLimit);
